#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe in the place of a file: whoever opens it to read waits until the test lets its
// bytes through. Work that reads the file on the window's thread holds the window for as long;
// work off it leaves the window free meanwhile. Should the test never let the bytes through
// (the window held, say), they go after a long wait, so the test fails instead of hanging.
class PipeGate {
public:
    PipeGate(QString path, QByteArray bytes);
    ~PipeGate();
    PipeGate(const PipeGate&) = delete;
    PipeGate& operator=(const PipeGate&) = delete;

    bool made() const { return m_made; }
    // Whether a reader has opened the pipe and waits for the bytes.
    bool readerWaiting() const { return m_readerWaiting; }
    // Lets the bytes through to the reader, once one has opened the pipe.
    void release();
    // Whether a reader took the bytes.
    bool delivered() const { return m_delivered; }

private:
    void feed();

    QString m_path;
    QByteArray m_bytes;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    bool m_stopping = false;
    std::atomic<bool> m_readerWaiting{false};
    std::atomic<bool> m_delivered{false};
    std::thread m_feeder;
};
