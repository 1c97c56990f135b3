#pragma once

#include <QByteArray>
#include <QSemaphore>
#include <QString>

#include <atomic>

class DatabaseReader;
struct sqlite3;

// Stops a reading connection inside its next statement over `table`, once that read's snapshot
// is taken, until released: what this thread commits meanwhile lands after the read's snapshot
// and before the read ends. A progress handler on the connection decides the moment, not a
// timing. However the test ends, the read goes on and the handler is taken away.
class ReaderHold {
public:
    ReaderHold(DatabaseReader& reader, const QString& table);
    ~ReaderHold();
    ReaderHold(const ReaderHold&) = delete;
    ReaderHold& operator=(const ReaderHold&) = delete;

    // Waits (running this thread's events) until the read has stopped inside; false when it
    // never does.
    [[nodiscard]] bool reached() const;
    // Lets the read go on.
    void release();

private:
    static int onProgress(void* hold);

    DatabaseReader& m_reader;
    QByteArray m_table;
    sqlite3* m_connection = nullptr;
    std::atomic<bool> m_inside{false};
    QSemaphore m_goOn;
    bool m_released = false;
};
