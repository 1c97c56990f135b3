/*
 * Stops a database read midway through a SQLite progress handler on the reader's own connection.
 * The constructor installs the handler and the destructor removes it, each waiting for its job, so
 * the handler does not outlive the object it points to. In between, the handler marks m_inside for
 * the waiting test and blocks on a semaphore until release().
 */
#include "support/reader_hold.h"

#include <QTest>

#include <sqlite3.h>

#include "db/database_reader.h"
#include "db/sqlite_database.h"

ReaderHold::ReaderHold(DatabaseReader& reader, const QString& table)
    : m_reader(reader), m_table(table.toUtf8())
{
    m_reader
        .run([this] {
            m_connection = DatabaseReader::current()->handle();
            // The schema is read now, or its reading would be what stops.
            DatabaseReader::current()->executeScript(
                QStringLiteral("SELECT count(*) FROM sqlite_master"));
            // With a period of 1 SQLite calls the handler about once per virtual machine
            // instruction, often enough to catch a statement between its steps.
            sqlite3_progress_handler(m_connection, 1, &ReaderHold::onProgress, this);
            return 0;
        })
        .waitForFinished();
}

ReaderHold::~ReaderHold()
{
    // A read still blocked in the handler has to go on first, since the next lines wait for
    // another job on the same reader.
    release();
    m_reader
        .run([] {
            sqlite3_progress_handler(DatabaseReader::current()->handle(), 0, nullptr, nullptr);
            return 0;
        })
        .waitForFinished();
}

int ReaderHold::onProgress(void* data)
{
    auto* hold = static_cast<ReaderHold*>(data);
    if (hold->m_inside.load()) {
        return 0;
    }
    // Inside a read transaction, the snapshot is taken.
    if (sqlite3_txn_state(hold->m_connection, "main") != SQLITE_TXN_READ) {
        return 0;
    }
    for (sqlite3_stmt* statement = sqlite3_next_stmt(hold->m_connection, nullptr); statement;
         statement = sqlite3_next_stmt(hold->m_connection, statement)) {
        if (sqlite3_stmt_busy(statement) &&
            QByteArray(sqlite3_sql(statement)).contains(hold->m_table)) {
            hold->m_inside.store(true);
            hold->m_goOn.acquire();
            return 0;
        }
    }
    return 0;
}

bool ReaderHold::reached() const
{
    return QTest::qWaitFor([this] { return m_inside.load(); });
}

void ReaderHold::release()
{
    if (!m_released) {
        m_released = true;
        m_goOn.release();
    }
}
