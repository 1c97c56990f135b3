#pragma once

#include <future>

// Reads the desktop's font configuration on its own thread while the program starts: the
// first text needs it, and reading it takes several milliseconds that need not be waited
// for. The owner waits for the thread when it ends.
class FontConfigWarmup {
public:
    FontConfigWarmup();

private:
    std::future<void> m_done;
};
