/*
 * Holds the expected database layout as data and builds, fills and reads databases from it. One
 * table of columns, each marked with the schema version that brought it, serves both to write the
 * layout of an older version and to check what a database holds. A typical path writes an old
 * layout, fills it with sample rows, lets an upgrade run and then compares columns and dumped
 * rows. The functions that fill and dump take their table names from the database itself, so they
 * work on a layout of whichever version is present.
 */
#include "support/schema_golden.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "db/sqlite_database.h"

namespace SchemaGolden {

// A column row reads name, type, NOT NULL, default as SQL text, and the version it came with; the
// number beside a table's name is the version that created the table. So "actor" in activity_log,
// marked 55 in a table marked 5, is missing from the created table and added at step 55. A
// column's version must not be below its table's, or writeLayoutOfVersion() would write it in
// neither place. A NOT NULL column younger than its table needs a default, because SQLite refuses
// to add one without it.
const std::vector<Table>& tables()
{
    // clang-format off
    static const std::vector<Table> all = {
        {"employees", 1, {
            {"fullName", kText, true, nullptr, 1},
            {"role", kText, true, "'calisan'", 11},
            {"phone", kText, true, "''", 11},
            {"email", kText, true, "''", 52},
            {"iban", kText, true, "''", 11},
            {"bankName", kText, true, "''", 16},
            {"invoiceAddress", kText, true, "''", 16},
            {"photoPath", kText, true, "''", 16},
            {"note", kText, true, "''", 11},
            {"idNumber", kText, true, "''", 1},
            {"aliases", kText, true, "''", 1},
            {"color", kInteger, true, "4279592384", 1},
            {"dailyWage", kReal, true, "0", 3},
            {"overtimeHourlyRate", kReal, true, "0", 4},
            {"monthlySalary", kReal, true, "0", 6},
            {"startDate", kInteger, false, nullptr, 7},
            {"endDate", kInteger, false, nullptr, 7},
            {"isSubcontractor", kInteger, true, "0", 31},
            {"createdAt", kInteger, true, nullptr, 1},
        }},
        {"documents", 1, {
            {"employeeId", kInteger, false, nullptr, 1},
            {"title", kText, true, "''", 1},
            {"filePath", kText, true, "''", 1},
            {"docType", kText, true, "'Belirsiz'", 1},
            {"sourceFile", kText, true, "''", 1},
            {"pageCount", kInteger, true, "1", 1},
            {"textContent", kText, true, "''", 1},
            {"documentDate", kInteger, false, nullptr, 1},
            {"expiryDate", kInteger, false, nullptr, 1},
            {"groupId", kText, false, nullptr, 5},
            {"version", kInteger, true, "1", 5},
            {"createdAt", kInteger, true, nullptr, 1},
            {"isDeleted", kInteger, true, "0", 2},
            {"deletedAt", kInteger, false, nullptr, 2},
        }},
        {"attendance", 3, {
            {"employeeId", kInteger, true, nullptr, 3},
            {"ymd", kInteger, true, nullptr, 3},
            {"status", kInteger, true, "0", 3},
            {"overtime", kReal, true, "0", 3},
        }},
        {"advances", 4, {
            {"employeeId", kInteger, true, nullptr, 4},
            {"ymd", kInteger, true, nullptr, 4},
            {"amount", kReal, true, "0", 4},
            {"note", kText, true, "''", 4},
        }},
        {"activity_log", 5, {
            {"ts", kInteger, true, nullptr, 5},
            {"action", kText, true, nullptr, 5},
            {"detail", kText, true, "''", 5},
            {"actor", kText, true, "'Sahip'", 55},
        }},
        {"cash_entries", 8, {
            {"bookId", kInteger, true, "0", 9},
            {"ts", kInteger, true, nullptr, 8},
            {"amount", kReal, true, "0", 8},
            {"isIncome", kInteger, true, "0", 8},
            {"note", kText, true, "''", 8},
            {"category", kText, true, "''", 10},
            {"photoPath", kText, false, nullptr, 10},
            {"projectId", kInteger, false, nullptr, 22},
            {"linkedTransferId", kInteger, false, nullptr, 36},
            {"satisId", kInteger, false, nullptr, 43},
            {"servisTalebiId", kInteger, false, nullptr, 44},
        }},
        {"cash_books", 9, {
            {"name", kText, true, nullptr, 9},
            {"isBank", kInteger, true, "0", 28},
            {"iban", kText, true, "''", 28},
            {"bankName", kText, true, "''", 28},
            {"createdAt", kInteger, true, nullptr, 9},
        }},
        {"recurring_rules", 58, {
            {"description", kText, true, "''", 58},
            {"amount", kReal, true, "0", 58},
            {"isIncome", kInteger, true, "0", 58},
            {"bookId", kInteger, true, "0", 58},
            {"category", kText, true, "''", 58},
            {"dayOfMonth", kInteger, true, "1", 58},
            {"startDate", kInteger, true, nullptr, 58},
            {"endDate", kInteger, false, nullptr, 58},
            {"lastGeneratedMonth", kInteger, false, nullptr, 58},
            {"active", kInteger, true, "1", 58},
            {"note", kText, true, "''", 58},
            {"createdAt", kInteger, true, nullptr, 58},
        }},
        {"salary_payments", 12, {
            {"employeeId", kInteger, true, nullptr, 12},
            {"ym", kInteger, true, nullptr, 12},
            {"amount", kReal, true, "0", 12},
            {"bookId", kInteger, true, "0", 12},
            {"cashEntryId", kInteger, false, nullptr, 12},
            {"ts", kInteger, true, nullptr, 12},
            {"note", kText, true, "''", 12},
        }},
        {"tasks", 13, {
            {"title", kText, true, "''", 13},
            {"due", kInteger, true, nullptr, 13},
            {"allDay", kInteger, true, "1", 13},
            {"done", kInteger, true, "0", 13},
            {"doneAt", kInteger, false, nullptr, 13},
            {"remind", kInteger, true, "1", 13},
            {"note", kText, true, "''", 13},
            {"createdAt", kInteger, true, nullptr, 13},
            {"assignedTo", kInteger, false, nullptr, 19},
        }},
        {"site_reports", 14, {
            {"siteName", kText, true, "''", 14},
            {"date", kInteger, true, nullptr, 14},
            {"weather", kText, true, "''", 14},
            {"crew", kText, true, "''", 14},
            {"workDone", kText, true, "''", 14},
            {"note", kText, true, "''", 14},
            {"photos", kText, true, "''", 14},
            {"createdAt", kInteger, true, nullptr, 14},
            {"projectId", kInteger, false, nullptr, 21},
            {"latitude", kReal, false, nullptr, 34},
            {"longitude", kReal, false, nullptr, 34},
        }},
        {"receipts", 15, {
            {"bookId", kInteger, true, nullptr, 15},
            {"photoPath", kText, true, "''", 15},
            {"capturedAt", kInteger, true, nullptr, 15},
            {"note", kText, true, "''", 15},
        }},
        {"app_users", 17, {
            {"username", kText, true, nullptr, 17},
            {"pinHash", kText, true, nullptr, 17},
            {"role", kText, true, "'personel'", 17},
            {"employeeId", kInteger, false, nullptr, 29},
            {"department", kText, false, nullptr, 33},
            {"active", kInteger, true, "1", 55},
            {"createdAt", kInteger, true, nullptr, 17},
        }},
        {"cari_hareketleri", 18, {
            {"employeeId", kInteger, true, nullptr, 18},
            {"ts", kInteger, true, nullptr, 18},
            {"tur", kInteger, true, nullptr, 18},
            {"amount", kReal, true, nullptr, 18},
            {"note", kText, true, "''", 18},
            {"dueDate", kInteger, false, nullptr, 18},
            {"documentId", kInteger, false, nullptr, 18},
            {"cashEntryId", kInteger, false, nullptr, 18},
            {"projectId", kInteger, false, nullptr, 22},
            {"faturaId", kInteger, false, nullptr, 25},
            {"satisId", kInteger, false, nullptr, 43},
            {"servisTalebiId", kInteger, false, nullptr, 44},
            {"createdAt", kInteger, true, nullptr, 18},
        }},
        {"leave_records", 19, {
            {"employeeId", kInteger, true, nullptr, 19},
            {"type", kInteger, true, nullptr, 19},
            {"startYmd", kInteger, true, nullptr, 19},
            {"endYmd", kInteger, true, nullptr, 19},
            {"note", kText, true, "''", 19},
            {"createdAt", kInteger, true, nullptr, 19},
        }},
        {"performance_reviews", 20, {
            {"employeeId", kInteger, true, nullptr, 20},
            {"year", kInteger, true, nullptr, 20},
            {"quarter", kInteger, true, nullptr, 20},
            {"score", kInteger, true, nullptr, 20},
            {"note", kText, true, "''", 20},
            {"createdAt", kInteger, true, nullptr, 20},
        }},
        {"projects", 21, {
            {"name", kText, true, "''", 21},
            {"customerId", kInteger, false, nullptr, 21},
            {"status", kInteger, true, "0", 21},
            {"startDate", kInteger, false, nullptr, 21},
            {"endDate", kInteger, false, nullptr, 21},
            {"note", kText, true, "''", 21},
            {"managerId", kInteger, false, nullptr, 42},
            {"sefId", kInteger, false, nullptr, 42},
            {"karMarjiYuzde", kReal, false, nullptr, 53},
            {"kdvYuzde", kReal, false, nullptr, 53},
            {"hatirlatmaGunOnce", kInteger, false, nullptr, 53},
            {"tahsilatUyariGunEsigi", kInteger, false, nullptr, 53},
            {"createdAt", kInteger, true, nullptr, 21},
        }},
        {"vehicles", 23, {
            {"name", kText, true, "''", 23},
            {"type", kInteger, true, "0", 23},
            {"brandModel", kText, true, "''", 23},
            {"assignedDriverId", kInteger, false, nullptr, 23},
            {"assignedProjectId", kInteger, false, nullptr, 23},
            {"inspectionExpiry", kInteger, false, nullptr, 23},
            {"insuranceExpiry", kInteger, false, nullptr, 23},
            {"note", kText, true, "''", 23},
            {"createdAt", kInteger, true, nullptr, 23},
        }},
        {"arac_bakimlari", 40, {
            {"vehicleId", kInteger, true, nullptr, 40},
            {"date", kInteger, true, nullptr, 40},
            {"type", kText, true, "''", 40},
            {"cost", kReal, true, "0", 40},
            {"km", kReal, false, nullptr, 40},
            {"note", kText, true, "''", 40},
            {"createdAt", kInteger, true, nullptr, 40},
        }},
        {"sticky_notes", 41, {
            {"text", kText, true, "''", 41},
            {"color", kInteger, true, "0", 41},
            {"reminderAt", kInteger, false, nullptr, 41},
            {"reminderAcknowledged", kInteger, true, "0", 41},
            {"createdAt", kInteger, true, nullptr, 41},
        }},
        {"zimmet_kayitlari", 24, {
            {"employeeId", kInteger, true, nullptr, 24},
            {"itemName", kText, true, "''", 24},
            {"quantity", kInteger, true, "1", 24},
            {"status", kInteger, true, "0", 24},
            {"assignedDate", kInteger, true, nullptr, 24},
            {"returnDate", kInteger, false, nullptr, 24},
            {"note", kText, true, "''", 24},
            {"createdAt", kInteger, true, nullptr, 24},
        }},
        {"teklifler", 25, {
            {"customerId", kInteger, true, nullptr, 25},
            {"projectId", kInteger, false, nullptr, 25},
            {"amount", kReal, true, nullptr, 25},
            {"date", kInteger, true, nullptr, 25},
            {"validUntil", kInteger, false, nullptr, 25},
            {"status", kInteger, true, "0", 25},
            {"note", kText, true, "''", 25},
            {"createdAt", kInteger, true, nullptr, 25},
        }},
        {"teklif_kalemleri", 39, {
            {"teklifId", kInteger, true, nullptr, 39},
            {"sira", kInteger, true, "0", 39},
            {"description", kText, true, "''", 39},
            {"unit", kText, true, "''", 39},
            {"quantity", kReal, true, "0", 39},
            {"unitPrice", kReal, true, "0", 39},
            {"createdAt", kInteger, true, nullptr, 39},
        }},
        {"hakedisler", 25, {
            {"projectId", kInteger, true, nullptr, 25},
            {"date", kInteger, true, nullptr, 25},
            {"amount", kReal, true, nullptr, 25},
            {"note", kText, true, "''", 25},
            {"createdAt", kInteger, true, nullptr, 25},
        }},
        {"poz_kalemleri", 35, {
            {"projectId", kInteger, true, nullptr, 35},
            {"sira", kInteger, true, "0", 35},
            {"kod", kText, true, "''", 60},
            {"description", kText, true, "''", 35},
            {"unit", kText, true, "''", 35},
            {"contractQuantity", kReal, true, "0", 35},
            {"unitPrice", kReal, true, "0", 35},
            {"createdAt", kInteger, true, nullptr, 35},
        }},
        {"proje_butce_kalemleri", 53, {
            {"projectId", kInteger, true, nullptr, 53},
            {"stokMalzemeId", kInteger, false, nullptr, 53},
            {"description", kText, true, "''", 53},
            {"unit", kText, true, "''", 53},
            {"miktar", kReal, true, "0", 53},
            {"birimMaliyet", kReal, true, "0", 53},
            {"createdAt", kInteger, true, nullptr, 53},
        }},
        {"proje_sablonlari", 54, {
            {"ad", kText, true, "''", 54},
            {"businessType", kText, true, "'insaat'", 54},
            {"note", kText, true, "''", 54},
            {"createdAt", kInteger, true, nullptr, 54},
        }},
        {"proje_sablon_kalemleri", 54, {
            {"sablonId", kInteger, true, nullptr, 54},
            {"stokMalzemeId", kInteger, false, nullptr, 54},
            {"description", kText, true, "''", 54},
            {"unit", kText, true, "''", 54},
            {"miktar", kReal, true, "0", 54},
            {"birimMaliyet", kReal, true, "0", 54},
            {"createdAt", kInteger, true, nullptr, 54},
        }},
        {"proje_sablon_poz_kalemleri", 57, {
            {"sablonId", kInteger, true, nullptr, 57},
            {"sira", kInteger, true, "0", 57},
            {"kod", kText, true, "''", 60},
            {"description", kText, true, "''", 57},
            {"unit", kText, true, "''", 57},
            {"contractQuantity", kReal, true, "0", 57},
            {"unitPrice", kReal, true, "0", 57},
            {"createdAt", kInteger, true, nullptr, 57},
        }},
        {"metraj_girisleri", 35, {
            {"hakedisId", kInteger, true, nullptr, 35},
            {"pozKalemiId", kInteger, true, nullptr, 35},
            {"cumulativeQuantity", kReal, true, "0", 35},
        }},
        {"cari_mutabakat", 38, {
            {"employeeId", kInteger, true, nullptr, 38},
            {"date", kInteger, true, nullptr, 38},
            {"balance", kReal, true, nullptr, 38},
            {"method", kInteger, true, "0", 38},
            {"note", kText, true, "''", 38},
            {"createdAt", kInteger, true, nullptr, 38},
        }},
        {"faturalar", 25, {
            {"projectId", kInteger, true, nullptr, 25},
            {"hakedisId", kInteger, false, nullptr, 25},
            {"amount", kReal, true, nullptr, 25},
            {"date", kInteger, true, nullptr, 25},
            {"documentId", kInteger, false, nullptr, 25},
            {"note", kText, true, "''", 25},
            {"createdAt", kInteger, true, nullptr, 25},
        }},
        {"stok_malzemeleri", 27, {
            {"name", kText, true, "''", 27},
            {"unit", kText, true, "''", 27},
            {"criticalLevel", kReal, true, "0", 27},
            {"note", kText, true, "''", 27},
            {"salePrice", kReal, true, "0", 43},
            {"costPrice", kReal, true, "0", 53},
            {"barkod", kText, true, "''", 59},
            {"createdAt", kInteger, true, nullptr, 27},
        }},
        {"stok_hareketleri", 27, {
            {"malzemeId", kInteger, true, nullptr, 27},
            {"ts", kInteger, true, nullptr, 27},
            {"tur", kInteger, true, "0", 27},
            {"miktar", kReal, true, "0", 27},
            {"projectId", kInteger, false, nullptr, 27},
            {"note", kText, true, "''", 27},
            {"createdAt", kInteger, true, nullptr, 27},
            {"unitCost", kReal, false, nullptr, 37},
            {"satisId", kInteger, false, nullptr, 43},
            {"servisTalebiId", kInteger, false, nullptr, 44},
        }},
        {"cek_senet", 28, {
            {"yon", kInteger, true, nullptr, 28},
            {"tur", kInteger, true, "0", 28},
            {"employeeId", kInteger, true, nullptr, 28},
            {"amount", kReal, true, "0", 28},
            {"dueDate", kInteger, true, nullptr, 28},
            {"status", kInteger, true, "0", 28},
            {"bookId", kInteger, false, nullptr, 28},
            {"cashEntryId", kInteger, false, nullptr, 28},
            {"bankInfo", kText, true, "''", 28},
            {"note", kText, true, "''", 28},
            {"createdAt", kInteger, true, nullptr, 28},
        }},
        {"onay_talepleri", 29, {
            {"employeeId", kInteger, true, nullptr, 29},
            {"tur", kInteger, true, nullptr, 29},
            {"amount", kReal, true, "0", 29},
            {"aciklama", kText, true, "''", 29},
            {"durum", kInteger, true, "0", 29},
            {"category", kText, true, "''", 30},
            {"projectId", kInteger, false, nullptr, 30},
            {"leaveTypeIndex", kInteger, false, nullptr, 30},
            {"leaveStartYmd", kInteger, false, nullptr, 30},
            {"leaveEndYmd", kInteger, false, nullptr, 30},
            {"requestedAt", kInteger, true, nullptr, 29},
            {"decidedAt", kInteger, false, nullptr, 29},
            {"decidedBy", kText, false, nullptr, 29},
            {"redNotu", kText, false, nullptr, 29},
            {"bookId", kInteger, false, nullptr, 29},
            {"linkedRecordId", kInteger, false, nullptr, 29},
            {"createdAt", kInteger, true, nullptr, 29},
        }},
        {"taseron_calisanlari", 31, {
            {"taseronEmployeeId", kInteger, true, nullptr, 31},
            {"fullName", kText, true, nullptr, 31},
            {"gorev", kText, true, "''", 31},
            {"belgelerTam", kInteger, true, "0", 31},
            {"note", kText, true, "''", 31},
            {"createdAt", kInteger, true, nullptr, 31},
        }},
        {"sozlesmeler", 31, {
            {"title", kText, true, nullptr, 31},
            {"tur", kInteger, true, nullptr, 31},
            {"employeeId", kInteger, false, nullptr, 31},
            {"projectId", kInteger, false, nullptr, 31},
            {"amount", kReal, true, "0", 31},
            {"increaseRate", kReal, true, "0", 31},
            {"startDate", kInteger, true, nullptr, 31},
            {"endDate", kInteger, false, nullptr, 31},
            {"renewalDate", kInteger, false, nullptr, 31},
            {"responsiblePerson", kText, true, "''", 31},
            {"documentId", kInteger, false, nullptr, 31},
            {"note", kText, true, "''", 31},
            {"createdAt", kInteger, true, nullptr, 31},
        }},
        {"irsaliyeler", 31, {
            {"yon", kInteger, true, nullptr, 31},
            {"employeeId", kInteger, true, nullptr, 31},
            {"projectId", kInteger, false, nullptr, 31},
            {"irsaliyeNo", kText, true, "''", 31},
            {"date", kInteger, true, nullptr, 31},
            {"icerik", kText, true, "''", 31},
            {"faturalandi", kInteger, true, "0", 31},
            {"note", kText, true, "''", 31},
            {"createdAt", kInteger, true, nullptr, 31},
        }},
        {"alis_faturalari", 31, {
            {"employeeId", kInteger, true, nullptr, 31},
            {"projectId", kInteger, false, nullptr, 31},
            {"irsaliyeId", kInteger, false, nullptr, 31},
            {"faturaNo", kText, true, "''", 31},
            {"amount", kReal, true, "0", 31},
            {"date", kInteger, true, nullptr, 31},
            {"dueDate", kInteger, false, nullptr, 31},
            {"documentId", kInteger, false, nullptr, 31},
            {"cariHareketId", kInteger, false, nullptr, 31},
            {"note", kText, true, "''", 31},
            {"createdAt", kInteger, true, nullptr, 31},
        }},
        {"alis_faturasi_kalemleri", 56, {
            {"alisFaturasiId", kInteger, true, nullptr, 56},
            {"stokMalzemeId", kInteger, false, nullptr, 56},
            {"description", kText, true, "''", 56},
            {"unit", kText, true, "''", 56},
            {"miktar", kReal, true, "0", 56},
            {"birimFiyat", kReal, true, "0", 56},
            {"createdAt", kInteger, true, nullptr, 56},
        }},
        {"satin_alma_talepleri", 32, {
            {"malzemeAdi", kText, true, nullptr, 32},
            {"malzemeId", kInteger, false, nullptr, 32},
            {"miktar", kReal, true, "0", 32},
            {"birim", kText, true, "''", 32},
            {"projectId", kInteger, false, nullptr, 32},
            {"durum", kInteger, true, "0", 32},
            {"supplierId", kInteger, false, nullptr, 32},
            {"unitPrice", kReal, false, nullptr, 32},
            {"expectedDeliveryDate", kInteger, false, nullptr, 32},
            {"alisFaturasiId", kInteger, false, nullptr, 32},
            {"requestedBy", kText, true, "''", 32},
            {"note", kText, true, "''", 32},
            {"createdAt", kInteger, true, nullptr, 32},
        }},
        {"satislar", 43, {
            {"cashBookId", kInteger, false, nullptr, 43},
            {"customerId", kInteger, false, nullptr, 43},
            {"ts", kInteger, true, nullptr, 43},
            {"odemeTuru", kInteger, true, "0", 43},
            {"totalAmount", kReal, true, "0", 43},
            {"note", kText, true, "''", 43},
            {"cashEntryId", kInteger, false, nullptr, 43},
            {"cariHareketId", kInteger, false, nullptr, 43},
            {"createdAt", kInteger, true, nullptr, 43},
        }},
        {"satis_kalemleri", 43, {
            {"satisId", kInteger, true, nullptr, 43},
            {"malzemeId", kInteger, true, nullptr, 43},
            {"miktar", kReal, true, "0", 43},
            {"birimFiyat", kReal, true, "0", 43},
            {"createdAt", kInteger, true, nullptr, 43},
        }},
        {"ekipmanlar", 44, {
            {"customerId", kInteger, true, nullptr, 44},
            {"name", kText, true, "''", 44},
            {"serialNo", kText, true, "''", 44},
            {"kurulumTarihi", kInteger, false, nullptr, 44},
            {"garantiBitis", kInteger, false, nullptr, 44},
            {"bakimPeriyoduGun", kInteger, false, nullptr, 45},
            {"note", kText, true, "''", 44},
            {"createdAt", kInteger, true, nullptr, 44},
        }},
        {"servis_talepleri", 44, {
            {"customerId", kInteger, true, nullptr, 44},
            {"ekipmanId", kInteger, false, nullptr, 44},
            {"cihazAciklama", kText, true, "''", 44},
            {"sikayet", kText, true, "''", 44},
            {"durum", kInteger, true, "0", 44},
            {"oncelik", kInteger, true, "0", 45},
            {"photos", kText, true, "''", 45},
            {"checklist", kText, true, "''", 46},
            {"teklifTutari", kReal, false, nullptr, 45},
            {"onayDurumu", kInteger, false, nullptr, 45},
            {"teknisyenId", kInteger, false, nullptr, 44},
            {"olusturmaTs", kInteger, true, nullptr, 44},
            {"tamamlanmaTs", kInteger, false, nullptr, 44},
            {"iscilikUcreti", kReal, true, "0", 44},
            {"odemeTuru", kInteger, false, nullptr, 44},
            {"cashBookId", kInteger, false, nullptr, 44},
            {"cashEntryId", kInteger, false, nullptr, 44},
            {"cariHareketId", kInteger, false, nullptr, 44},
            {"imzaPath", kText, false, nullptr, 47},
            {"imzaTs", kInteger, false, nullptr, 47},
            {"memnuniyetPuani", kInteger, false, nullptr, 49},
            {"etiketler", kText, true, "''", 50},
            {"planlanmaTs", kInteger, false, nullptr, 51},
            {"note", kText, true, "''", 44},
            {"createdAt", kInteger, true, nullptr, 44},
        }},
        {"servis_parca_kullanimlari", 44, {
            {"servisTalebiId", kInteger, true, nullptr, 44},
            {"malzemeId", kInteger, true, nullptr, 44},
            {"miktar", kReal, true, "0", 44},
            {"birimFiyat", kReal, true, "0", 44},
            {"createdAt", kInteger, true, nullptr, 44},
        }},
        {"servis_checklist_sablonlari", 46, {
            {"ad", kText, true, "''", 46},
            {"maddeler", kText, true, "''", 46},
            {"tahminiSureDk", kInteger, false, nullptr, 48},
            {"onerilenFiyat", kReal, false, nullptr, 48},
            {"createdAt", kInteger, true, nullptr, 46},
        }},
    };
    // clang-format on
    return all;
}

// Looks a table up by its exact name, upper and lower case counting. The reference points into the
// static list of tables(), so it stays valid for the rest of the program and callers may keep
// pointers to its columns, as fillRows() does.
const Table& table(const QString& name)
{
    for (const Table& candidate : tables()) {
        if (name == QLatin1String(candidate.name)) {
            return candidate;
        }
    }
    // Marks the test as failed without stopping it. The function has to return a reference to
    // something, so the caller goes on with the first table, employees, and further failures that
    // follow from the mismatch may be reported after this one.
    ADD_FAILURE() << "no such table in the golden layout: " << name.toStdString();
    return tables().front();
}

QString typeName(Type type)
{
    switch (type) {
    case kInteger:
        return QStringLiteral("INTEGER");
    case kReal:
        return QStringLiteral("REAL");
    case kText:
        return QStringLiteral("TEXT");
    }
    return {};
}

// Gives the form a column has in a database that started at fromVersion, where that differs from
// the list. The one difference is cash_entries.category: from version 8 on it allows NULL and has
// no default, while a start at version 7 or below gives the listed NOT NULL column with its
// default. Comparing an upgraded database with the plain list would report that column as wrong,
// so expectations have to pass through here.
Column upgradedColumn(const Table& table, const Column& column, int fromVersion)
{
    if (QLatin1String(table.name) == QLatin1String("cash_entries") &&
        QLatin1String(column.name) == QLatin1String("category") && fromVersion >= 8) {
        // Only the NULL rule and the default change. The version stays 10, so
        // writeLayoutOfVersion() still adds the column at the same step and in the same place
        // among the others.
        return {column.name, kText, false, nullptr, column.since};
    }
    return column;
}

// Turns the SQL text of a default into the value a row would hold when the column is left out of
// an insert. An invalid QVariant means that the column has no default, which is different from a
// default of 0 or of empty text.
QVariant defaultValue(const Column& column)
{
    if (column.defaultValue == nullptr) {
        return {};
    }
    const QString text = QString::fromUtf8(column.defaultValue);
    switch (column.type) {
    case kInteger:
        // Read as 64 bits because a default can be larger than an int: the colour of employees is
        // 4279592384, above the int limit of 2147483647, and toInt() would fail on it and give 0.
        return text.toLongLong();
    case kReal:
        return text.toDouble();
    case kText:
        // A text default is kept with its SQL quotes: 'calisan' is 9 characters long, so mid(1, 7)
        // leaves calisan. Quotes doubled inside the text would stay doubled, so this fits only
        // defaults without a quote in them.
        return text.mid(1, text.size() - 2);  // drop the quotes
    }
    return {};
}

namespace {

// Writes one column as SQL, in the form that both CREATE TABLE and ALTER TABLE ADD COLUMN accept.
// The actor column of activity_log becomes: actor TEXT NOT NULL DEFAULT 'Sahip'. Names and
// defaults are pasted in without escaping, which works because they come from the fixed list
// above.
QString definition(const Table& table, const Column& column, int fromVersion)
{
    // The rest of the function must read c and not the column passed in, or the form for older
    // databases would be lost. As writeLayoutOfVersion() writes cash_entries only from version 8
    // on, its category column gets the nullable form there each time.
    const Column c = upgradedColumn(table, column, fromVersion);
    QString text = QLatin1String(c.name) + QLatin1Char(' ') + typeName(c.type);
    if (c.notNull) {
        text += QStringLiteral(" NOT NULL");
    }
    // The column list has no field for uniqueness, so this one is named here. It works because
    // username is as old as its table and lands in CREATE TABLE; SQLite does not allow a UNIQUE
    // column to be added by ALTER TABLE.
    if (QLatin1String(table.name) == QLatin1String("app_users") &&
        QLatin1String(c.name) == QLatin1String("username")) {
        text += QStringLiteral(" UNIQUE");
    }
    // A null pointer means no DEFAULT clause at all. The text is already an SQL literal with
    // quotes where it needs them, so it is added as it stands; quoting it again would change the
    // default.
    if (c.defaultValue != nullptr) {
        text += QStringLiteral(" DEFAULT ") + QString::fromUtf8(c.defaultValue);
    }
    return text;
}

// Makes a value from the table, the column and the row number alone, so the same call gives the
// same value within a run and a value that ends up in the wrong column or row can be noticed.
// Columns with a UNIQUE rule rely on it too: username and the pair employeeId and ymd differ from
// row to row.
QVariant sampleValue(const Table& table, const Column& column, int row)
{
    switch (column.type) {
    case kInteger:
        // The hash part lies between 0 and 996, so rows keep to separate ranges: row 1 gives 1000
        // to 1996 and row 2 gives 2000 to 2996. Columns of the same name in different tables get
        // the same number. The sum is formed as an int before it is widened, which limits row to
        // about two million.
        return qint64(1000 * row + int(std::hash<std::string>{}(column.name) % 997));
    case kReal:
        // A quarter is exact in binary, so 3.25 for row 3 comes back from a REAL column equal to
        // what was written and can be compared without a tolerance.
        return row + 0.25;
    case kText:
        // Row 3 of tasks.title reads "tasks.title #3 çğıöşü". The letters outside ASCII make a
        // wrong text encoding show up as a changed value, and the table and column names tell
        // where a stray text came from.
        return QStringLiteral("%1.%2 #%3 çğıöşü")
            .arg(QLatin1String(table.name), QLatin1String(column.name))
            .arg(row);
    }
    return {};
}

}  // namespace

// Expects a database without these tables, since CREATE TABLE fails on a name already taken. At
// version 10, cash_entries is created with its four columns of version 8 (ts, amount, isIncome,
// note), then gets bookId at step 9 and category and photoPath at step 10. The columns therefore
// stand in another order than in the list, as they do in a database that grew through those
// versions.
void writeLayoutOfVersion(SqliteDatabase& db, int version)
{
    // Each table as the program that created it wrote it, then the columns of later versions
    // added at the end, one version after the other.
    for (const Table& table : tables()) {
        // At version 7, for example, cash_entries (8) is left out. This check also covers the
        // second loop below, which relies on the tables it alters having been created here.
        if (table.since > version) {
            continue;
        }
        // The id is not in the column lists, so it is added here for each table, and columnsOf()
        // leaves it out again when reading. AUTOINCREMENT makes SQLite keep a table of its own,
        // sqlite_sequence, which is why tableNames() has to filter names.
        QStringList parts{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")};
        for (const Column& column : table.columns) {
            // Younger columns wait for the loop below. Writing them here as well would make the
            // later ALTER TABLE fail on a duplicate name.
            if (column.since == table.since) {
                parts.append(definition(table, column, version));
            }
        }
        // A rule over two columns belongs to the table and not to a column, and SQL wants it after
        // the last column definition. Both columns are as old as attendance itself, so they are
        // present whenever the table is.
        if (QLatin1String(table.name) == QLatin1String("attendance")) {
            parts.append(QStringLiteral("UNIQUE (employeeId, ymd)"));
        }
        db.executeScript(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(QLatin1String(table.name), parts.join(QStringLiteral(", "))));
    }
    // Starts at 2 because columns of version 1 can only belong to tables created with them. The
    // version is the outer loop so that a table's columns are added by age and not by their place
    // in the list: servis_talepleri lists checklist (46) before teklifTutari (45), yet
    // teklifTutari is added first.
    for (int step = 2; step <= version; ++step) {
        for (const Table& table : tables()) {
            // A table created at this very step already has the step's columns, and a younger one
            // has none this old. What passes is older than the step, and the step is at most the
            // version asked for, so the table was created above.
            if (table.since >= step) {
                continue;
            }
            for (const Column& column : table.columns) {
                if (column.since == step) {
                    db.executeScript(
                        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(QLatin1String(table.name), definition(table, column, version)));
                }
            }
        }
    }
    // Written last, when the tables and columns match the number. It is the mark of which layout
    // the database has, so it should not stand over a half-written one.
    db.setUserVersion(version);
}

// Lists the tables the database really has, not those of the golden list, so a table too many or
// too few shows when the two are compared. The order is that of the schema's own rows, which for
// newly written tables is the order of creation.
QStringList tableNames(SqliteDatabase& db)
{
    QStringList names;
    // The first filter hides SQLite's own tables such as sqlite_sequence. The second hides names
    // beginning with stok_bakiyeleri, which the golden list does not have; fillRows() would
    // otherwise look them up in table() and fail the test.
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                "name NOT LIKE 'sqlite%' AND name NOT LIKE 'stok_bakiyeleri%' "
                                "ORDER BY rowid"))) {
        names.append(row.value(u"name").toString());
    }
    return names;
}

QList<ColumnInfo> columnsOf(SqliteDatabase& db, const QString& table)
{
    QList<ColumnInfo> columns;
    for (const RecordMap& row : db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        const QString name = row.value(u"name").toString();
        // The golden columns leave the id out, so it is skipped to keep the two lists comparable.
        // It also keeps the id out of the inserts of fillRows(), where SQLite assigns it.
        if (name == QLatin1String("id")) {
            continue;
        }
        // The default comes as SQL text, quotes included, just as the golden list writes it, and
        // is null for a column without one. To compare values instead of text, the golden side
        // goes through defaultValue().
        columns.append({name, row.value(u"type").toString(), row.value(u"notnull").toInt() == 1,
                        row.value(u"dflt_value")});
    }
    return columns;
}

// Adds count rows to each table, numbered from firstRow: a count of 2 from row 5 writes rows 5 and
// 6. A second call has to start beyond the rows of the first, or the repeated usernames and
// attendance days break their UNIQUE rules. With a count of 0 nothing is inserted and the columns
// are not checked, though the table names still are.
void fillRows(SqliteDatabase& db, int count, int firstRow)
{
    for (const QString& name : tableNames(db)) {
        const Table& golden = table(name);
        QStringList names;
        // Takes the columns present now, so a database of an older version is filled without
        // naming columns it does not have yet. Each of them gets a value, including those that
        // allow NULL or have a default.
        for (const ColumnInfo& info : columnsOf(db, name)) {
            names.append(info.name);
        }
        for (int row = firstRow; row < firstRow + count; ++row) {
            QStringList marks;
            QVariantList values;
            for (const QString& column : names) {
                // Reset for each column, so a match found for the one before cannot be taken over.
                // The pointer refers to the static golden list and stays valid while the values
                // are gathered.
                const Column* match = nullptr;
                for (const Column& candidate : golden.columns) {
                    if (column == QLatin1String(candidate.name)) {
                        match = &candidate;
                    }
                }
                // ADD_FAILURE only records the failure, so the return is needed before match is
                // dereferenced below. It ends the whole filling: rows inserted so far remain and
                // the tables still to come get none.
                if (match == nullptr) {
                    ADD_FAILURE() << name.toStdString()
                                  << " has a column outside the layout: " << column.toStdString();
                    return;
                }
                // Marks and values grow together in the order of names, so the third mark, for
                // instance, belongs to the third name and the third value. Skipping a column in
                // one list alone would shift the values into the wrong columns.
                marks.append(QStringLiteral("?"));
                values.append(sampleValue(golden, *match, row));
            }
            // The names are pasted in, as SQL cannot bind them, while the values are bound and
            // need no quoting. Passing the three texts in one arg() call replaces the marks at
            // once, so a percent sign in one text is not taken for a place to fill.
            db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       values);
        }
    }
}

// Takes a picture of the contents that can be compared before and after an upgrade. Each row
// becomes a map by column name, so a change in column order makes no difference, while a column
// added meanwhile appears as one more key. The id is part of each row, so a renumbered row counts
// as changed.
QList<TableRows> dumpRows(SqliteDatabase& db)
{
    QList<TableRows> result;
    for (const QString& name : tableNames(db)) {
        // Added to the result even when the table has no rows, so an empty table can be told from
        // a missing one.
        TableRows rows{name, {}};
        // SQL promises no order without ORDER BY, and the rows are held in a list; sorting by id
        // keeps two pictures of the same data equal.
        for (const RecordMap& row :
             db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(name))) {
            rows.rows.append(row.toVariantMap());
        }
        result.append(rows);
    }
    return result;
}

}  // namespace SchemaGolden
