/*
 * Checks that a module's tables go out to a JSON file and come back unchanged, and that a file
 * which does not fit changes nothing. The tests fill the tables with SQL, run exportModule or hand
 * importModule a file written by the test, then compare whole rows. Import replaces the module's
 * tables inside one transaction and returns the number of rows it put in.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "services/module_backup_service.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"

namespace {

class ModuleBackupTest : public TestEnvironment {
protected:
    SqliteDatabase& db() { return DatabaseHelper::instance().database(); }

    // Sorted by id, so lists read before and after an import can be compared directly.
    QList<RecordMap> rows(const QString& table)
    {
        return db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    }

    // Five rows in the module's three tables. The ids have gaps, so a restore that numbered rows
    // afresh would be noticed; the quotes, the non-ASCII note, the NULL and a time too large for
    // 32 bits test the way through JSON.
    void fillKasa()
    {
        db().executeScript(QStringLiteral(
            "INSERT INTO cash_books (id, name, isBank, iban, createdAt) VALUES "
            "(3, 'Merkez', 0, '', 100), (8, 'Banka \"A\"', 1, 'TR12 0001', 200);"
            "INSERT INTO cash_entries (id, bookId, ts, amount, isIncome, note, projectId) VALUES "
            "(5, 3, 1767225600123, 1500.25, 1, 'ilk', NULL), (9, 8, 1, 0.1, 0, 'çay', 4);"
            "INSERT INTO receipts (id, bookId, photoPath, capturedAt) VALUES "
            "(2, 3, '/fis/1.jpg', 7);"));
    }

    // Reuses one name in the fixture's temporary folder, so a second call replaces the first file.
    // The folder is removed along with the fixture.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_work.filePath(QStringLiteral("yedek.json"));
        FileFixture::write(path, bytes);
        return path;
    }

    // Turns the outcome into text: the refusal's message, or a fixed word when the import goes
    // through, so an unexpected success reads clearly in the failure. Exceptions other than
    // AppError pass on to the test.
    QString importError(const QString& moduleId, const QString& path)
    {
        try {
            ModuleBackupService::importModule(moduleId, path);
        } catch (const AppError& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    QTemporaryDir m_work;
};

TEST_F(ModuleBackupTest, KasaExportNamesTheFileAndKeepsKeysInOrder)
{
    fillKasa();
    // Fixed before the export, since both the file name and exportedAt are taken from the clock.
    // The name stops at the second and has dashes in place of the colons, while the JSON keeps the
    // 123 milliseconds.
    Clock::setSourceForTesting(
        [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123)).toMSecsSinceEpoch(); });

    const QString path = ModuleBackupService::exportModule(QStringLiteral("kasa"));

    EXPECT_EQ(path, QDir(AppPaths::privateTempDir())
                        .filePath(QStringLiteral("Orvanta_Kasa_Yedek_2026-03-05T14-07-09.json")));
    const QByteArray json = FileFixture::read(path);
    EXPECT_TRUE(json.startsWith(
        R"({"module":"kasa","exportedAt":"2026-03-05T14:07:09.123","tables":{"cash_books":[{"id":3,"name":"Merkez","isBank":0,"iban":"","bankName":"","createdAt":100},)"))
        << json.toStdString();
    // Tables follow a fixed order, entries before receipts, and a row's fields follow the columns.
    EXPECT_LT(json.indexOf("\"cash_entries\":[{\"id\":5,\"bookId\":3,\"ts\":1767225600123,"
                           "\"amount\":1500.25,"),
              json.indexOf("\"receipts\":[{\"id\":2,"));
    // A NULL is written out as null and not dropped, so the key is still there for the import.
    EXPECT_TRUE(json.contains("\"projectId\":null"));
}

// A full round trip. The rows are read before the export and compared, ids included, after the
// import.
TEST_F(ModuleBackupTest, ImportIntoAnEmptiedDatabaseRestoresRowsWithTheirIds)
{
    fillKasa();
    const QList<RecordMap> books = rows(QStringLiteral("cash_books"));
    const QList<RecordMap> entries = rows(QStringLiteral("cash_entries"));
    const QList<RecordMap> receipts = rows(QStringLiteral("receipts"));
    const QString path = ModuleBackupService::exportModule(QStringLiteral("kasa"));
    // The added book was not in the backup. It has to disappear, because an import replaces the
    // tables and does not merge into them.
    db().executeScript(
        QStringLiteral("DELETE FROM cash_books; DELETE FROM cash_entries;"
                       "DELETE FROM receipts;"
                       "INSERT INTO cash_books (name, createdAt) VALUES ('Sonra', 1);"));

    // 2 books, 2 entries and 1 receipt make 5.
    EXPECT_EQ(ModuleBackupService::importModule(QStringLiteral("kasa"), path), 5);

    EXPECT_EQ(rows(QStringLiteral("cash_books")), books);
    EXPECT_EQ(rows(QStringLiteral("cash_entries")), entries);
    EXPECT_EQ(rows(QStringLiteral("receipts")), receipts);
}

// Empty tables are still listed, and importing them is a valid import of 0 rows, not a refusal.
TEST_F(ModuleBackupTest, EmptyKasaExportsThreeEmptyListsAndImportsNothing)
{
    const QString path = ModuleBackupService::exportModule(QStringLiteral("kasa"));
    EXPECT_TRUE(FileFixture::read(path).endsWith(
        R"("tables":{"cash_books":[],"cash_entries":[],"receipts":[]}})"));
    EXPECT_EQ(ModuleBackupService::importModule(QStringLiteral("kasa"), path), 0);
}

// One table is absent from the file and another is null; both are treated as empty, so their old
// rows go. The file also has no exportedAt, which the import does without.
TEST_F(ModuleBackupTest, ATableMissingFromTheFileIsEmptied)
{
    db().executeScript(QStringLiteral(
        "INSERT INTO faturalar (id, projectId, amount, date, createdAt) VALUES (1, 1, 10, 1, 1);"
        "INSERT INTO hakedisler (id, projectId, date, amount, createdAt) VALUES (6, 1, 1, 5, 1);"));
    const QString path = writeFile(
        R"({"module":"teklif","tables":{"teklifler":[{"id":4,"customerId":2,"amount":99.5,)"
        R"("date":1,"createdAt":1}],"hakedisler":null}})");

    // Just the one quote is counted; the rows deleted from the other two tables do not enter the
    // number.
    EXPECT_EQ(ModuleBackupService::importModule(QStringLiteral("teklif"), path), 1);

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM faturalar")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM hakedisler")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT amount FROM teklifler WHERE id = 4")).toDouble(),
              99.5);
}

// A file that must be refused, and the text of the refusal; the module's rows stay.
struct RefusedFile {
    const char* label;
    const char* moduleId;
    const char* json;  // null: no file at all
    const char* message;
};

// Takes over fillKasa, writeFile and importError from the other fixture and adds the parameter
// beside it.
class ModuleImportRefused : public ModuleBackupTest,
                            public ::testing::WithParamInterface<RefusedFile> {};

// The tables are filled first so that there is something to lose; the text alone would not show
// that a half-done import was undone.
TEST_P(ModuleImportRefused, GivesTheTextAndKeepsEveryRow)
{
    fillKasa();
    const QList<RecordMap> books = rows(QStringLiteral("cash_books"));
    const QList<RecordMap> receipts = rows(QStringLiteral("receipts"));
    const RefusedFile& c = GetParam();
    // The second name is not written by this fixture, so the path leads to no file.
    const QString path = c.json ? writeFile(c.json) : m_work.filePath(QStringLiteral("yok.json"));

    EXPECT_EQ(importError(QString::fromUtf8(c.moduleId), path), QString::fromUtf8(c.message));

    EXPECT_EQ(rows(QStringLiteral("cash_books")), books);
    EXPECT_EQ(rows(QStringLiteral("receipts")), receipts);
}

// The cases follow the checks from the outside in: the module, the file and its JSON, the tables,
// then columns and rows. Valid JSON that is not an object gets the same text as no JSON at all. In
// the last case the row before the 7 is good, so it too must be taken back. The odd column name
// must come back whole in the message, with its quote, as it is compared with the table's columns.
INSTANTIATE_TEST_SUITE_P(
    Files, ModuleImportRefused,
    ::testing::Values(
        RefusedFile{"AnotherModule", "cari", R"({"module":"kasa","tables":{}})",
                    "Bu dosya \"cari\" değil, \"kasa\" modülüne ait."},
        RefusedFile{"UnknownModule", "satis", R"({"module":"satis","tables":{}})",
                    "Bilinmeyen veya yedeklenemez modül: satis"},
        RefusedFile{"NoFile", "kasa", nullptr,
                    "Dosya okunamadı — geçerli bir Orvanta modül yedeği değil."},
        RefusedFile{"NotJson", "kasa", "kasa,defteri",
                    "Dosya okunamadı — geçerli bir Orvanta modül yedeği değil."},
        RefusedFile{"NotAnObject", "kasa", "[1, 2]",
                    "Dosya okunamadı — geçerli bir Orvanta modül yedeği değil."},
        RefusedFile{"NoTables", "kasa", R"({"module":"kasa"})",
                    "Dosya bozuk — tablo verisi bulunamadı."},
        RefusedFile{"NullTables", "kasa", R"({"module":"kasa","tables":null})",
                    "Dosya bozuk — tablo verisi bulunamadı."},
        // The first table is already emptied and refilled when the unknown column comes:
        // the whole transaction goes back.
        RefusedFile{"UnknownColumn", "kasa",
                    R"({"module":"kasa","tables":{"cash_books":[{"id":1,"name":"Yeni",)"
                    R"("createdAt":1}],"receipts":[{"id":1,"bookId":1,"capturedAt":1,)"
                    R"("x\"; DROP TABLE receipts; --":1}]}})",
                    "Dosya bozuk — \"receipts\" tablosunda \"x\"; DROP TABLE receipts; --\" "
                    "sütunu yok."},
        RefusedFile{"RowNotAnObject", "kasa",
                    R"({"module":"kasa","tables":{"cash_books":[{"id":1,"name":"Yeni",)"
                    R"("createdAt":1}, 7]}})",
                    "Dosya bozuk — \"cash_books\" tablosunda geçersiz bir satır var."}),
    [](const auto& info) { return std::string(info.param.label); });

// Needs no database, hence no fixture. The list is compared in order, so adding a module with
// tables or moving one in the registry means changing it here as well.
TEST(ModuleBackupModules, OnlyModulesWithTablesAreListedInRegistryOrder)
{
    QStringList ids;
    for (const FeatureModule& module : ModuleBackupService::backupableModules()) {
        ids.append(module.id);
    }
    EXPECT_EQ(ids, (QStringList{"kasa", "cari", "ceksenet", "izin", "performans", "proje", "teklif",
                                "zimmet", "filo", "stok", "onay", "taseron", "sozlesme", "irsaliye",
                                "alisfatura", "satinalma"}));
    EXPECT_EQ(ModuleBackupService::fileLabel(QStringLiteral("ceksenet")),
              QStringLiteral("Çek-Senet"));
    EXPECT_EQ(ModuleBackupService::fileLabel(QStringLiteral("filo")),
              QStringLiteral("Araç-Makine (Filo)"));
    // An id without a module is its own label, so a caller gets a usable text and no exception.
    EXPECT_EQ(ModuleBackupService::fileLabel(QStringLiteral("bilinmez")),
              QStringLiteral("bilinmez"));
}

}  // namespace
