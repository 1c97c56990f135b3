#pragma once

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class SqliteDatabase;

// Reads that take longer than a frame run here, beside the owner's connection: one thread
// with a read-only connection of its own to the same file (WAL lets it read while the owner
// writes). A read runs in one read transaction, so it sees one committed state. While it
// runs, DatabaseHelper::database() on that thread is this connection, so the query families
// work unchanged; a write there fails, since writes belong to the owner alone.
class DatabaseReader {
public:
    // Which file the owner has open and how many times it was opened: a read after the owner
    // opened the file again (a restore) opens it again too.
    struct Source {
        QString path;
        int openCount = 0;
    };
    explicit DatabaseReader(std::function<Source()> source);
    ~DatabaseReader();
    DatabaseReader(const DatabaseReader&) = delete;
    DatabaseReader& operator=(const DatabaseReader&) = delete;

    // Runs `read` on the reading thread; the future holds its result or its exception as
    // thrown. Call from the UI thread: the owner opens the file first, so a failed open is
    // reported as the owner's.
    template <class F>
    auto run(F read) -> QFuture<std::invoke_result_t<F&>>;

    // The reading connection while a read runs on this thread; null elsewhere.
    static SqliteDatabase* current();
    // Waits for the reads already asked for, then closes the connection; the next read opens
    // the file again (a restore swaps it).
    void close();
    // Waits for the reads already asked for; the connection stays open.
    void waitForReads();
    // Reads started so far; a test seam that tells a read went here.
    int readCount() const { return m_reads; }

private:
    void post(std::function<void()> job);
    // On the reading thread, with m_mutex held: opens the connection for `path` when needed,
    // begins the read transaction and makes it current.
    SqliteDatabase& enter(const Source& source);
    void leave();

    std::function<Source()> m_source;
    int m_openedFor = -1;
    QThreadPool m_pool;
    QMutex m_mutex;
    std::unique_ptr<SqliteDatabase> m_connection;
    int m_reads = 0;
};

template <class F>
auto DatabaseReader::run(F read) -> QFuture<std::invoke_result_t<F&>>
{
    using T = std::invoke_result_t<F&>;
    static_assert(!std::is_void_v<T>, "a read yields what it read");
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    const Source source = m_source();
    ++m_reads;
    post([this, promise, source, read = std::move(read)]() mutable {
        QMutexLocker lock(&m_mutex);
        try {
            enter(source);
            T result = read();
            leave();
            promise->addResult(std::move(result));
        } catch (...) {
            leave();
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}
