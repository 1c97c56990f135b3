// Writes the benchmarks' big firm as a program database file at the given path. With
// --older, the file is as the version before this one left it: a layout version back, without
// the stock balances that the last upgrade step keeps and without the secondary indexes, so
// that its first open upgrades it (bench/upgrade_start.sh).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

#include "big_firm.h"
#include "db/database_helper.h"
#include "db/schema_indexes.h"
#include "db/sqlite_database.h"
#include "db/stock_balances.h"

namespace {

void makeOlder(const QString& path)
{
    const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
    for (const SchemaIndexes::Index& index : SchemaIndexes::all()) {
        db->executeScript(QStringLiteral("DROP INDEX IF EXISTS ") + index.name);
    }
    StockBalances::dropTriggers(*db);
    db->executeScript(
        QStringLiteral("DROP TABLE IF EXISTS %1; DROP TABLE IF EXISTS %2")
            .arg(QLatin1String(StockBalances::kTable), QLatin1String(StockBalances::kClockTable)));
    db->setUserVersion(DatabaseHelper::kSchemaVersion - 1);
    db->executeScript(QStringLiteral("PRAGMA journal_mode = DELETE; VACUUM"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const bool older = arguments.contains(QStringLiteral("--older"));
    QStringList paths;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QStringLiteral("--"))) {
            paths.append(argument);
        }
    }
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: %s [--older] <database file>\n", argv[0]);
        return 2;
    }
    const QString target = paths.first();
    const QString source = BigFirm::instance().filePath();
    DatabaseHelper::instance().close();
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        return 1;
    }
    if (older) {
        makeOlder(target);
    }
    return 0;
}
