#include "db/database_reader.h"

#include "db/sqlite_database.h"

namespace {

thread_local SqliteDatabase* t_reading = nullptr;

}  // namespace

DatabaseReader::DatabaseReader(std::function<Source()> source) : m_source(std::move(source))
{
    // One connection, so one thread: reads queue behind each other.
    m_pool.setMaxThreadCount(1);
    m_pool.setObjectName(QStringLiteral("DatabaseReader"));
}

DatabaseReader::~DatabaseReader()
{
    m_pool.waitForDone();
    close();
}

SqliteDatabase* DatabaseReader::current()
{
    return t_reading;
}

void DatabaseReader::post(std::function<void()> job)
{
    m_pool.start(std::move(job));
}

SqliteDatabase& DatabaseReader::enter(const Source& source)
{
    if (m_connection && (m_connection->path() != source.path || m_openedFor != source.openCount)) {
        m_connection.reset();
    }
    if (!m_connection) {
        m_connection = SqliteDatabase::openForReading(source.path);
        m_openedFor = source.openCount;
    }
    m_connection->executeScript(QStringLiteral("BEGIN"));
    t_reading = m_connection.get();
    return *m_connection;
}

void DatabaseReader::leave()
{
    t_reading = nullptr;
    if (m_connection && m_connection->inTransaction()) {
        try {
            m_connection->executeScript(QStringLiteral("COMMIT"));
        } catch (...) {
            // A read transaction has nothing to keep; a connection that cannot end one is
            // opened afresh by the next read.
            m_connection.reset();
        }
    }
}

void DatabaseReader::waitForReads()
{
    m_pool.waitForDone();
}

void DatabaseReader::close()
{
    // Reads asked for before the close belong to the file being closed: they end first.
    m_pool.waitForDone();
    QMutexLocker lock(&m_mutex);
    m_connection.reset();
}
