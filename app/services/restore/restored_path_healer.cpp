#include "services/restore/restored_path_healer.h"

#include <QDir>
#include <QFileInfo>

#include "db/sql_transaction.h"
#include "db/sqlite_database.h"

namespace {

const QString kProgramFolderStep = QStringLiteral("/mirvel/");
const QChar kLineBreak = QLatin1Char('\n');

// Every row's `column` of `table` whose path resolves, written back by id.
void healColumn(SqliteDatabase& db, const QString& programDir, const QString& table,
                const QString& column)
{
    const QList<RecordMap> rows =
        db.rows(QStringLiteral("SELECT id, %1 FROM %2 WHERE %1 IS NOT NULL").arg(column, table));
    for (const RecordMap& row : rows) {
        const auto healed = RestoredPathHealer::resolve(row.value(column).toString(), programDir);
        if (healed) {
            db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(table, column),
                       {*healed, row.value(QStringLiteral("id"))});
        }
    }
}

void healSitePhotos(SqliteDatabase& db, const QString& programDir)
{
    const QList<RecordMap> rows =
        db.rows(QStringLiteral("SELECT id, photos FROM site_reports WHERE photos <> ''"));
    for (const RecordMap& row : rows) {
        QStringList lines = row.value(QStringLiteral("photos")).toString().split(kLineBreak);
        bool changed = false;
        for (QString& line : lines) {
            if (const auto healed = RestoredPathHealer::resolve(line, programDir)) {
                line = *healed;
                changed = true;
            }
        }
        if (changed) {
            db.execute(QStringLiteral("UPDATE site_reports SET photos = ? WHERE id = ?"),
                       {lines.join(kLineBreak), row.value(QStringLiteral("id"))});
        }
    }
}

}  // namespace

void RestoredPathHealer::heal(SqliteDatabase& db, const QString& programDir)
{
    SqlTransaction transaction(db);
    healColumn(db, programDir, QStringLiteral("documents"), QStringLiteral("filePath"));
    healColumn(db, programDir, QStringLiteral("receipts"), QStringLiteral("photoPath"));
    healSitePhotos(db, programDir);
    transaction.commit();
}

std::optional<QString> RestoredPathHealer::resolve(const QString& storedPath,
                                                   const QString& programDir)
{
    if (storedPath.isEmpty() || QFileInfo::exists(storedPath)) {
        return std::nullopt;
    }
    const QString slashed = QString(storedPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype step = slashed.indexOf(kProgramFolderStep);
    if (step < 0) {
        return std::nullopt;
    }
    const QString root = QDir::cleanPath(programDir);
    const QString candidate =
        QDir::cleanPath(root + QLatin1Char('/') + slashed.mid(step + kProgramFolderStep.size()));
    if (!candidate.startsWith(root + QLatin1Char('/')) || !QFileInfo(candidate).isFile()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(candidate);
}
