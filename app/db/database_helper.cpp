#include "db/database_helper.h"

#include <QDir>
#include <QFileInfo>

#include "db/schema_indexes.h"
#include "utils/app_paths.h"

DatabaseHelper::DatabaseHelper()
    : m_reader([this] { return readSource(); }),
      m_sideReader([this] { return readSource(); }),
      m_serverReader([this] { return readSource(); }),
      m_serverSmallReader([this] { return readSource(); }),
      m_documents(*this),
      m_activity(*this),
      m_persons(*this),
      m_tasks(*this),
      m_cash(*this),
      m_cari(*this),
      m_stock(*this),
      m_trade(*this),
      m_projects(*this),
      m_site(*this),
      m_approvals(*this),
      m_service(*this)
{}

DatabaseReader::Source DatabaseHelper::readSource()
{
    return DatabaseReader::Source{database().path(), m_openCount};
}

DatabaseHelper& DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}

SqliteDatabase& DatabaseHelper::database()
{
    if (SqliteDatabase* reading = DatabaseReader::current()) {
        return *reading;
    }
    if (m_db) {
        return *m_db;
    }
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    try {
        m_db = initDatabase();
        SchemaIndexes::createAll(*m_db);
        // Readers on the reader's connection then never wait for a write, nor a write for them.
        // Each commit is copied into the file at once (unless a read still needs the older
        // pages), so the file on the disk holds what was written, as before the log.
        m_db->executeScript(
            QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 1"));
    } catch (...) {
        m_failure = std::current_exception();
        throw;
    }
    // Creating or upgrading the schema is no change of the data.
    m_db->takeCommittedTables();
    m_db->setWriteListener([this] { m_changes.writeReturned(); });
    m_changes.attach(m_db.get());
    return *m_db;
}

QString DatabaseHelper::dbFilePath()
{
    return QDir(AppPaths::programDir()).filePath(QStringLiteral("mirvel.db"));
}

void DatabaseHelper::waitForReads()
{
    m_reader.waitForReads();
    m_sideReader.waitForReads();
    m_serverReader.waitForReads();
}

void DatabaseHelper::close()
{
    m_reader.close();
    m_sideReader.close();
    m_serverReader.close();
    m_serverSmallReader.close();
    m_changes.attach(nullptr);
    m_db.reset();
    m_failure = nullptr;
}

void DatabaseHelper::setActorSource(std::function<QString()> source)
{
    m_actorSource = std::move(source);
}

QString DatabaseHelper::actor() const
{
    return m_actorSource ? m_actorSource() : QStringLiteral("Sahip");
}

void DatabaseHelper::setSchemaStepsForTesting(CreateStep create, UpgradeStep upgrade)
{
    m_createStep = std::move(create);
    m_upgradeStep = std::move(upgrade);
}

bool DatabaseHelper::needsPreparation()
{
    try {
        const QString path = dbFilePath();
        if (!QFileInfo(path).isFile()) {
            return false;
        }
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
        const int version = db->userVersion();
        if (version > 0 && version < kSchemaVersion) {
            return true;
        }
        return version == kSchemaVersion && !SchemaIndexes::missing(*db).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

void DatabaseHelper::prepare(const QString& path, const Progress& progress)
{
    progress(0, 0);
    const std::unique_ptr<SqliteDatabase> db = openMigrated(path);
    // The layout is one step, each index another.
    progress(1, 1 + int(SchemaIndexes::missing(*db).size()));
    SchemaIndexes::createAll(*db,
                             [&progress](int done, int total) { progress(1 + done, 1 + total); });
}

std::unique_ptr<SqliteDatabase> DatabaseHelper::initDatabase()
{
    ++m_openCount;
    return openMigrated(dbFilePath());
}

std::unique_ptr<SqliteDatabase> DatabaseHelper::openMigrated(const QString& path) const
{
    auto db = SqliteDatabase::open(path);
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
