/*
 * Saves the tables of one module to a JSON file and restores them from such a file. A fixed map
 * from module id to tables drives both directions, and a module without an entry there cannot be
 * backed up. exportModule() writes the module id, the time and the rows of each table.
 * importModule() checks the file's form and module first, then replaces the tables' whole content
 * inside one transaction, so a restore overwrites and does not merge.
 */
#include "services/module_backup_service.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <utility>

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "db/stock_balances.h"
#include "modules/feature_registry.h"
#include "services/backup_service.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/ordered_json.h"

namespace {

using ModuleTables = std::pair<const char*, QStringList>;

// Module id → the tables that hold its data, in the order they are written and restored.
const QList<ModuleTables>& moduleTables()
{
    // The table names are put straight into SQL text by export and import, so they must stay fixed
    // names from this list. A table added here is also emptied by the next import of its module,
    // even from an older file that lacks it.
    static const QList<ModuleTables> map = {
        {"kasa",
         {QStringLiteral("cash_books"), QStringLiteral("cash_entries"),
          QStringLiteral("receipts")}},
        {"cari", {QStringLiteral("cari_hareketleri")}},
        {"ceksenet", {QStringLiteral("cek_senet")}},
        {"izin", {QStringLiteral("leave_records")}},
        {"performans", {QStringLiteral("performance_reviews")}},
        {"proje", {QStringLiteral("projects")}},
        {"teklif",
         {QStringLiteral("teklifler"), QStringLiteral("hakedisler"), QStringLiteral("faturalar")}},
        {"zimmet", {QStringLiteral("zimmet_kayitlari")}},
        {"filo", {QStringLiteral("vehicles")}},
        {"stok", {QStringLiteral("stok_malzemeleri"), QStringLiteral("stok_hareketleri")}},
        {"onay", {QStringLiteral("onay_talepleri")}},
        {"taseron", {QStringLiteral("taseron_calisanlari")}},
        {"sozlesme", {QStringLiteral("sozlesmeler")}},
        {"irsaliye", {QStringLiteral("irsaliyeler")}},
        {"alisfatura", {QStringLiteral("alis_faturalari")}},
        {"satinalma", {QStringLiteral("satin_alma_talepleri")}},
    };
    return map;
}

QStringList requireTables(const QString& moduleId)
{
    // An empty list means an unknown id or a module without tables; both end in the same error
    // before any file or database work.
    const QStringList tables = ModuleBackupService::tablesOf(moduleId);
    if (tables.isEmpty()) {
        throw AppError(QStringLiteral("Bilinmeyen veya yedeklenemez modül: ") + moduleId);
    }
    return tables;
}

QByteArray rowJson(const RecordMap& row)
{
    // The fields go into a list in the order the row gives its columns, where a QJsonObject would
    // sort them by name.
    QList<OrderedJson::Field> fields;
    for (const auto& [column, value] : row.entries()) {
        fields.append({column, OrderedJson::value(QJsonValue::fromVariant(value))});
    }
    return OrderedJson::object(fields);
}

QJsonObject readBackupFile(const QString& path)
{
    // A file that cannot be opened, does not parse or holds something other than an object at the
    // top gets the same message.
    const QString unreadable =
        QStringLiteral("Dosya okunamadı — geçerli bir Orvanta modül yedeği değil.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppError(unreadable);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw AppError(unreadable);
    }
    return document.object();
}

QSet<QString> columnsOf(SqliteDatabase& db, const QString& table)
{
    QSet<QString> columns;
    for (const RecordMap& column :
         db.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
        columns.insert(column.value("name").toString());
    }
    return columns;
}

// One row object of the file, inserted with "replace" as the conflict rule so ids are kept.
void insertRow(SqliteDatabase& db, const QString& table, const QSet<QString>& columns,
               const QJsonValue& row)
{
    if (!row.isObject()) {
        throw AppError(
            QStringLiteral("Dosya bozuk — \"%1\" tablosunda geçersiz bir satır var.").arg(table));
    }
    const QJsonObject object = row.toObject();
    QStringList names;
    QVariantList values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Column names cannot be bound as SQL parameters, so a key from the file enters the
        // statement only if the table really has that column.
        if (!columns.contains(it.key())) {
            throw AppError(QStringLiteral("Dosya bozuk — \"%1\" tablosunda \"%2\" sütunu yok.")
                               .arg(table, it.key()));
        }
        // A column holds a single value, so nested JSON has no place in a row.
        if (it.value().isArray() || it.value().isObject()) {
            throw AppError(QStringLiteral("Dosya bozuk — \"%1\" tablosunda geçersiz bir değer var.")
                               .arg(table));
        }
        names.append(QLatin1Char('"') + it.key() + QLatin1Char('"'));
        values.append(it.value().toVariant());
    }
    // An object without keys would give an empty column list, which SQLite does not accept; this
    // form inserts a row of defaults.
    if (names.isEmpty()) {
        db.execute(QStringLiteral("INSERT OR REPLACE INTO %1 DEFAULT VALUES").arg(table));
        return;
    }
    // Three columns give "?,?,?", one placeholder for each bound value. Columns the file leaves
    // out get their defaults.
    const QString placeholders =
        QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','));
    db.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QLatin1Char(',')), placeholders),
               values);
}

}  // namespace

QList<FeatureModule> ModuleBackupService::backupableModules()
{
    QList<FeatureModule> modules;
    for (const FeatureModule& module : FeatureRegistry::modules()) {
        // The registry decides the order of the modules and the table map decides which of them
        // appear.
        if (!tablesOf(module.id).isEmpty()) {
            modules.append(module);
        }
    }
    return modules;
}

QStringList ModuleBackupService::tablesOf(const QString& moduleId)
{
    for (const auto& [id, tables] : moduleTables()) {
        if (moduleId == QLatin1String(id)) {
            return tables;
        }
    }
    return {};
}

QString ModuleBackupService::exportModule(const QString& moduleId)
{
    const QStringList tables = requireTables(moduleId);
    SqliteDatabase& db = DatabaseHelper::instance().database();
    QList<OrderedJson::Field> tableFields;
    for (const QString& table : tables) {
        QList<QByteArray> rows;
        for (const RecordMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
            rows.append(rowJson(row));
        }
        // A table without rows still gets its field, so the file names each of the module's
        // tables.
        tableFields.append({table, OrderedJson::array(rows)});
    }
    const QByteArray json = OrderedJson::object({
        {QStringLiteral("module"), OrderedJson::value(moduleId)},
        {QStringLiteral("exportedAt"),
         OrderedJson::value(Clock::now().toString(Qt::ISODateWithMs))},
        {QStringLiteral("tables"), OrderedJson::object(tableFields)},
    });

    const QString path =
        QDir(AppPaths::privateTempDir())
            .filePath(QStringLiteral("Orvanta_") + fileLabel(moduleId) + QStringLiteral("_Yedek_") +
                      BackupService::stamp() + QStringLiteral(".json"));
    QSaveFile file(path);
    // The steps run left to right and stop at the first failure. QSaveFile writes to a temporary
    // file and puts it at the path only in commit(), so a failed write leaves no half-written
    // backup there.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        throw AppError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString()));
    }
    return path;
}

int ModuleBackupService::importModule(const QString& moduleId, const QString& path)
{
    const QStringList tables = requireTables(moduleId);
    const QJsonObject backup = readBackupFile(path);
    const QString fileModule = backup.value(QStringLiteral("module")).toString();
    // A file without a module name reads as an empty string, which differs from any id that passed
    // requireTables(), so it is refused here too.
    if (fileModule != moduleId) {
        throw AppError(QStringLiteral("Bu dosya \"%1\" değil, \"%2\" modülüne ait.")
                           .arg(moduleId, fileModule));
    }
    const QJsonValue tablesValue = backup.value(QStringLiteral("tables"));
    if (!tablesValue.isObject()) {
        throw AppError(QStringLiteral("Dosya bozuk — tablo verisi bulunamadı."));
    }
    const QJsonObject fileTables = tablesValue.toObject();

    SqliteDatabase& db = DatabaseHelper::instance().database();
    // The checks above leave the database untouched. From here on a throw skips commit(), so
    // deletes and inserts do not become final separately.
    SqlTransaction transaction(db);
    // One refill at the end costs far less than the kept balances' triggers on every row, and
    // a movement the file holds twice replaces the first in place, which no trigger sees.
    const bool movements = tables.contains(QLatin1String("stok_hareketleri"));
    if (movements) {
        // SQLite treats dropping a trigger as part of the transaction, so this becomes final
        // together with the rows.
        StockBalances::dropTriggers(db);
    }
    int inserted = 0;
    for (const QString& table : tables) {
        // Read once per table and reused for its rows, since the schema does not change during the
        // import.
        const QSet<QString> columns = columnsOf(db, table);
        db.execute(QStringLiteral("DELETE FROM %1").arg(table));
        const QJsonValue rows = fileTables.value(table);
        // A table that is missing or null in the file is valid and stays empty after the delete.
        // With only "cash_books" in a "kasa" file, "cash_entries" and "receipts" end up empty. Any
        // other type that is not an array stops the import.
        if (!rows.isArray() && !rows.isNull() && !rows.isUndefined()) {
            throw AppError(
                QStringLiteral("Dosya bozuk — \"%1\" tablosunun satırları okunamadı.").arg(table));
        }
        for (const QJsonValue& row : rows.toArray()) {
            insertRow(db, table, columns, row);
            // Counts rows read from the file, so two rows with the same key count as 2 although
            // the second replaces the first.
            ++inserted;
        }
    }
    // The triggers must be back and the balances refilled before the commit, or the stored
    // balances would not match the restored movements.
    if (movements) {
        StockBalances::createTriggers(db);
        StockBalances::refill(db);
    }
    transaction.commit();
    return inserted;
}

QString ModuleBackupService::fileLabel(const QString& moduleId)
{
    const std::optional<FeatureModule> module = FeatureRegistry::byId(moduleId);
    // An id the registry does not know is used as the label itself.
    QString label = module ? module->label : moduleId;
    for (QChar& c : label) {
        // These characters are not allowed in Windows file names, and a slash would also split the
        // path. "A/B: C" becomes "A-B- C".
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) {
            c = QLatin1Char('-');
        }
    }
    return label;
}
