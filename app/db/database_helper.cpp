#include "db/database_helper.h"

#include <QDir>

#include "db/schema_indexes.h"
#include "utils/app_paths.h"

DatabaseHelper& DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}

SqliteDatabase& DatabaseHelper::database()
{
    if (m_db) {
        return *m_db;
    }
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    try {
        m_db = initDatabase();
        SchemaIndexes::createAll(*m_db);
    } catch (...) {
        m_failure = std::current_exception();
        throw;
    }
    return *m_db;
}

QString DatabaseHelper::dbFilePath()
{
    return QDir(AppPaths::programDir()).filePath(QStringLiteral("mirvel.db"));
}

void DatabaseHelper::close()
{
    m_db.reset();
    m_failure = nullptr;
}

void DatabaseHelper::setSchemaStepsForTesting(CreateStep create, UpgradeStep upgrade)
{
    m_createStep = std::move(create);
    m_upgradeStep = std::move(upgrade);
}

std::unique_ptr<SqliteDatabase> DatabaseHelper::initDatabase()
{
    ++m_openCount;
    auto db = SqliteDatabase::open(dbFilePath());
    const int version = db->userVersion();
    if (version == kSchemaVersion) {
        return db;
    }
    // On failure the transaction rolls back and the connection closes with `db`.
    SqlTransaction transaction(*db, SqlTransaction::Mode::Exclusive);
    if (version == 0) {
        m_createStep ? m_createStep(*db, kSchemaVersion) : onCreate(*db, kSchemaVersion);
    } else if (version < kSchemaVersion) {
        m_upgradeStep ? m_upgradeStep(*db, version, kSchemaVersion)
                      : onUpgrade(*db, version, kSchemaVersion);
    }
    // A file from a newer program keeps its tables untouched; there is no downgrade step.
    db->setUserVersion(kSchemaVersion);
    transaction.commit();
    return db;
}
