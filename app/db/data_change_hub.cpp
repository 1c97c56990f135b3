/*
 * Counts the open scopes in m_depth and takes the committed tables from the database only at depth
 * 0, so that nested operations end in at most one signal however many statements they ran.
 */
#include "db/data_change_hub.h"

#include <QDebug>

#include <exception>

#include "db/sqlite_database.h"

DataChangeHub::DataChangeHub(QObject* parent) : QObject(parent) {}

DataChangeHub::Scope::Scope(DataChangeHub& hub) : m_hub(hub)
{
    ++m_hub.m_depth;
}

DataChangeHub::Scope::~Scope()
{
    if (--m_hub.m_depth == 0) {
        m_hub.announce();
    }
}

void DataChangeHub::attach(SqliteDatabase* database)
{
    m_database = database;
}

void DataChangeHub::writeReturned()
{
    if (m_depth == 0) {
        announce();
    }
}

void DataChangeHub::announce() noexcept
{
    try {
        // Inside a transaction nothing is taken, so the names stay with the database for a later
        // call.
        if (!m_database || m_database->inTransaction()) {
            return;
        }
        const QStringList tables = m_database->takeCommittedTables();
        if (!tables.isEmpty()) {
            emit changed(tables);
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Değişiklik bildirimi başarısız:")
                             << QString::fromUtf8(error.what());
    } catch (...) {
        qWarning("Değişiklik bildirimi başarısız.");
    }
}
