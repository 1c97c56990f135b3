/*
 * Decides whether a database file may be taken over, by reading it without writing and throwing at
 * the first thing that does not fit. The tests build on each other: soundness comes first, then
 * the schema version, then triggers and views, and last the tables and columns, because each later
 * step trusts what the earlier one settled. What a version must hold is not listed here but worked
 * out from the migration steps and the current table definitions, so both must stay in agreement.
 * The one-column query helper turns any SQLite error into an empty optional, which the callers
 * treat as a refusal.
 */
#include "services/restore/restored_database_check.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>

#include <optional>

#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/schema_migrations.h"
#include "db/schema_tables.h"
#include "db/stock_balances.h"
#include "services/restore/restore_messages.h"
#include "utils/app_error.h"

namespace {

using Kind = SchemaMigrations::Action::Kind;

// The rows of a one-column query as texts; none on any error.
std::optional<QStringList> column(sqlite3* db, const char* sql, const QString& argument = {})
{
    sqlite3_stmt* statement = nullptr;
    // Finalizing is harmless here even when the prepare left no statement, since SQLite ignores a
    // null one.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(statement); });
    const QByteArray bound = argument.toUtf8();
    // A null argument means that the query has no parameter, so nothing is bound. SQLITE_STATIC
    // makes SQLite read the bytes in place, which is why `bound` has to stay alive through the
    // stepping below.
    if (!argument.isNull() && sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()),
                                                SQLITE_STATIC) != SQLITE_OK) {
        return std::nullopt;
    }
    QStringList values;
    int stepped = 0;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        values.append(QString::fromUtf8(text ? text : ""));
    }
    // The loop also ends on an error in the middle of the rows. Returning the rows read so far
    // would pass off a partial answer as a full one.
    if (stepped != SQLITE_DONE) {
        return std::nullopt;
    }
    return values;
}

// The version whose upgrade keeps the balances.
int keptBalancesVersion()
{
    for (const SchemaMigrations::Step& step : SchemaMigrations::steps()) {
        for (const SchemaMigrations::Action& action : step.actions) {
            if (action.kind == Kind::KeepStockBalances) {
                return step.version;
            }
        }
    }
    // Without such a step the result lies above every version that passes the check, so
    // comparisons with it stay false and no trigger is accepted.
    return DatabaseHelper::kSchemaVersion + 1;
}

// `object` is a trigger's name and statement, one line each.
bool keptBalancesHave(int version, const QString& object)
{
    // A file from before that upgrade cannot have the triggers yet, so even an exact copy of one
    // is refused there.
    if (version < keptBalancesVersion()) {
        return false;
    }
    for (const StockBalances::Trigger& trigger : StockBalances::triggers()) {
        if (object == trigger.name + QLatin1Char('\n') + trigger.sql) {
            return true;
        }
    }
    return false;
}

// Does not return, so the code after a failed test can use the value just tested, such as
// `version->first()`.
[[noreturn]] void refuse(const QString& message)
{
    throw AppError(message);
}

}  // namespace

QMap<QString, QStringList> RestoredDatabaseCheck::expectedTables(int version)
{
    // Works backwards from today's tables: what steps after `version` create or add is taken away.
    // With version 5, a table created in step 7 is left out, and a column added in step 7 is
    // dropped from its table's list.
    QSet<QString> createdLater;
    QSet<QString> createdByNow;
    QMap<QString, QSet<QString>> addedLater;
    for (const SchemaMigrations::Step& step : SchemaMigrations::steps()) {
        for (const SchemaMigrations::Action& action : step.actions) {
            if (action.kind == Kind::CreateTable) {
                (step.version <= version ? createdByNow : createdLater).insert(action.table);
            } else if (action.kind == Kind::AddColumn && step.version > version) {
                // The text before the first space is the column's name: "note TEXT" gives "note".
                addedLater[action.table].insert(action.column.section(QLatin1Char(' '), 0, 0));
            }
        }
    }
    QMap<QString, QStringList> tables;
    for (const SchemaTables::Table& table : SchemaTables::all()) {
        // A table no step creates is one of the first layout's.
        if (createdLater.contains(table.name) && !createdByNow.contains(table.name)) {
            // A table created both by a later step and by one up to `version` is kept, since the
            // file should already have it.
            continue;
        }
        // Asked of each table in addition to the columns its definition lists.
        QStringList columns{QStringLiteral("id")};
        for (const SchemaTables::Column& column : table.columns) {
            const QString name = QLatin1String(column.name);
            if (!addedLater.value(table.name).contains(name)) {
                columns.append(name);
            }
        }
        tables.insert(table.name, columns);
    }
    return tables;
}

void RestoredDatabaseCheck::check(const QString& path)
{
    sqlite3* db = nullptr;
    // SQLite reads little at opening, so a file that is no database can get past this and fail at
    // the quick_check. NOMUTEX fits because the connection stays within this call.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // Set before the result is tested, because a failed open can still leave a handle that must be
    // closed.
    const auto close = qScopeGuard([&] { sqlite3_close_v2(db); });
    if (opened != SQLITE_OK) {
        refuse(RestoreMessages::kDamagedDatabase);
    }
    // Nothing the file's schema names may run while it is looked at.
    sqlite3_exec(db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
    // quick_check lists problems one a row; a sound file answers with the single row "ok".
    if (column(db, "PRAGMA quick_check(1)") != QStringList{QStringLiteral("ok")}) {
        refuse(RestoreMessages::kDamagedDatabase);
    }
    const std::optional<QStringList> version = column(db, "PRAGMA user_version");
    // An empty optional or an unexpected number of rows is refused before `first()` is called,
    // which needs an element.
    if (!version || version->size() != 1) {
        refuse(RestoreMessages::kDamagedDatabase);
    }
    const int schemaVersion = version->first().toInt();
    // Must come before the expected tables are worked out: the steps known here say nothing about
    // a newer layout.
    if (schemaVersion > DatabaseHelper::kSchemaVersion) {
        refuse(RestoreMessages::kNewerDatabase);
    }
    // SQLite gives 0 for a database whose user_version was never set, so another program's sound
    // file typically ends here.
    if (schemaVersion < 1) {
        refuse(RestoreMessages::kForeignDatabase);
    }
    // The kept balances' triggers are the program's own only word for word.
    const std::optional<QStringList> foreign =
        column(db,
               "SELECT name || char(10) || COALESCE(sql, '') FROM sqlite_schema "
               "WHERE type IN ('trigger', 'view')");
    if (!foreign) {
        refuse(RestoreMessages::kDamagedDatabase);
    }
    // A view is refused as well, since its name and statement are compared with triggers only.
    for (const QString& object : *foreign) {
        if (!keptBalancesHave(schemaVersion, object)) {
            refuse(RestoreMessages::kForeignSchemaObjects);
        }
    }
    QMap<QString, QStringList> expected = expectedTables(schemaVersion);
    // These tables are added separately, and from the upgrade's version on, with the columns the
    // balances' own definition names.
    if (schemaVersion >= keptBalancesVersion()) {
        for (const StockBalances::Table& table : StockBalances::tables()) {
            expected.insert(table.name, table.columns);
        }
    }
    for (auto table = expected.begin(); table != expected.end(); ++table) {
        const std::optional<QStringList> kind =
            column(db, "SELECT type FROM sqlite_schema WHERE name = ?", table.key());
        const std::optional<QStringList> columns =
            column(db, "SELECT name FROM pragma_table_info(?)", table.key());
        if (!kind || kind != QStringList{QStringLiteral("table")} || !columns) {
            refuse(RestoreMessages::kForeignDatabase);
        }
        // Only missing columns count; extra columns, like extra tables, do not lead to a refusal.
        for (const QString& name : table.value()) {
            if (!columns->contains(name)) {
                refuse(RestoreMessages::kForeignDatabase);
            }
        }
    }
}
