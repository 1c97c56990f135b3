/*
 * Runs two tables of database writes against records that are gone. In the first, the write is
 * aimed at a missing id and must throw RecordGoneError with the expected sentence, leaving
 * contents, transaction state and change hub as they were. In the second, a row that another
 * record links to has disappeared, or a movement was deleted before its repair, and the write must
 * finish without an error. Both tables feed parameterised tests, so an entry becomes a test of its
 * own, named after its name field. To cover another write, add an entry to the fitting table.
 */
#include <QStringList>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/record_table.h"
#include "services/servis_talebi_writes.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

// Every write that changes or deletes one record by its id, or stores a row under a record
// (a line under its template, a part under its request), given an id that no row has: it fails
// with the sentence, and the file, the change hub and the activity log stay as they were.
// Rows of other tables that point at the missing id (as an older file may hold) prove that a
// cascade ran inside the failed transaction is taken back.

namespace {

// Must stay above the ids the tests create. They store a handful of rows per table, so the numbers
// SQLite assigns stay far below it.
constexpr qint64 kGone = 4242;

// A record of the type that names the missing row; every other field as a new record has it.
template <class R>
R gone()
{
    // Setting the id makes the record look like one that was loaded earlier and has since been
    // deleted by someone else.
    R record;
    record.id = kGone;
    return record;
}

struct GoneCase {
    // Becomes part of the test name, so it must be unique in its table and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    std::function<void(DatabaseHelper&)> write;
    // The exact message the error must carry. Entries that leave it out expect the general text;
    // writes that look up their parent record first give their own sentence.
    QString sentence = RecordGoneError::kText;
};

const GoneCase kCases[] = {
    // Persons
    {"updateEmployee", [](DatabaseHelper& db) { db.persons().updateEmployee(gone<Employee>()); }},
    {"deleteEmployee", [](DatabaseHelper& db) { db.persons().deleteEmployee(kGone); }},
    {"deleteAdvance", [](DatabaseHelper& db) { db.persons().deleteAdvance(kGone); }},
    {"deleteLeaveRecord", [](DatabaseHelper& db) { db.persons().deleteLeaveRecord(kGone); }},
    {"deleteLeaveRecordAndDays",
     [](DatabaseHelper& db) {
         // This deletion takes the whole record, not just an id, because it also needs the person
         // and the days. The dates are numbers in year, month, day form: 20250310 to 20250311
         // covers two days.
         LeaveRecord leave = gone<LeaveRecord>();
         leave.employeeId = kGone;
         leave.startYmd = 20250310;
         leave.endYmd = 20250311;
         db.persons().deleteLeaveRecordAndDays(leave);
     }},
    {"deletePerformanceReview",
     [](DatabaseHelper& db) { db.persons().deletePerformanceReview(kGone); }},
    // Tasks, notes, assignments, crews
    {"updateTask", [](DatabaseHelper& db) { db.tasks().updateTask(gone<TaskItem>()); }},
    {"deleteTask", [](DatabaseHelper& db) { db.tasks().deleteTask(kGone); }},
    {"updateStickyNote",
     [](DatabaseHelper& db) { db.tasks().updateStickyNote(gone<StickyNote>()); }},
    {"deleteStickyNote", [](DatabaseHelper& db) { db.tasks().deleteStickyNote(kGone); }},
    {"updateZimmetKaydi",
     [](DatabaseHelper& db) { db.tasks().updateZimmetKaydi(gone<ZimmetKaydi>()); }},
    {"deleteZimmetKaydi", [](DatabaseHelper& db) { db.tasks().deleteZimmetKaydi(kGone); }},
    {"updateTaseronCalisani",
     [](DatabaseHelper& db) { db.tasks().updateTaseronCalisani(gone<TaseronCalisani>()); }},
    {"deleteTaseronCalisani", [](DatabaseHelper& db) { db.tasks().deleteTaseronCalisani(kGone); }},
    // Accounts
    {"updateUser", [](DatabaseHelper& db) { db.activity().updateUser(gone<AppUser>()); }},
    {"deleteUser", [](DatabaseHelper& db) { db.activity().deleteUser(kGone); }},
    // Cash
    {"updateCashBook", [](DatabaseHelper& db) { db.cash().updateCashBook(gone<CashBook>()); }},
    {"deleteCashBook", [](DatabaseHelper& db) { db.cash().deleteCashBook(kGone); }},
    {"updateCash", [](DatabaseHelper& db) { db.cash().updateCash(gone<CashEntry>()); }},
    {"updateCashWithCariLink",
     [](DatabaseHelper& db) { db.cash().updateCashWithCariLink(gone<CashEntry>()); }},
    {"deleteCash", [](DatabaseHelper& db) { db.cash().deleteCash(kGone); }},
    {"deleteCashWithCariLink", [](DatabaseHelper& db) { db.cash().deleteCashWithCariLink(kGone); }},
    {"updateReceipt", [](DatabaseHelper& db) { db.cash().updateReceipt(gone<Receipt>()); }},
    {"deleteReceipt", [](DatabaseHelper& db) { db.cash().deleteReceipt(kGone); }},
    // Current accounts, papers, recurring rules
    {"updateCariHareket",
     [](DatabaseHelper& db) { db.cari().updateCariHareket(gone<CariHareket>()); }},
    {"deleteCariHareket", [](DatabaseHelper& db) { db.cari().deleteCariHareket(kGone); }},
    {"deleteMutabakat", [](DatabaseHelper& db) { db.cari().deleteMutabakat(kGone); }},
    {"updateCekSenet", [](DatabaseHelper& db) { db.cari().updateCekSenet(gone<CekSenet>()); }},
    {"changeCekSenetStatus",
     [](DatabaseHelper& db) {
         // No account is passed although the status means the paper was cashed. The expected
         // sentence is about the missing paper, so that has to be what gets reported.
         db.cari().changeCekSenetStatus(kGone, CekSenetDurumu::tahsilEdildi, std::nullopt);
     },
     QStringLiteral("Çek/senet bulunamadı; silinmiş olabilir.")},
    {"deleteCekSenet", [](DatabaseHelper& db) { db.cari().deleteCekSenet(kGone); }},
    {"updateRecurringRule",
     [](DatabaseHelper& db) { db.cari().updateRecurringRule(gone<RecurringRule>()); }},
    {"editRecurringRule",
     [](DatabaseHelper& db) { db.cari().editRecurringRule(gone<RecurringRule>()); }},
    {"setRecurringRuleActive",
     [](DatabaseHelper& db) { db.cari().setRecurringRuleActive(kGone, false); }},
    {"deleteRecurringRule", [](DatabaseHelper& db) { db.cari().deleteRecurringRule(kGone); }},
    // Quotes, invoices, waybills, sales
    {"updateTeklif", [](DatabaseHelper& db) { db.trade().updateTeklif(gone<Teklif>()); }},
    {"deleteTeklif", [](DatabaseHelper& db) { db.trade().deleteTeklif(kGone); }},
    {"updateTeklifKalemi",
     [](DatabaseHelper& db) { db.trade().updateTeklifKalemi(gone<TeklifKalemi>()); }},
    {"deleteTeklifKalemi", [](DatabaseHelper& db) { db.trade().deleteTeklifKalemi(kGone); }},
    {"convertTeklifToProject",
     [](DatabaseHelper& db) {
         // A conversion creates a project, so comparing the contents afterwards also proves that
         // no project was left behind for the missing quote.
         Teklif teklif = gone<Teklif>();
         db.trade().convertTeklifToProject(QStringLiteral("Villa"), teklif);
     },
     QStringLiteral("Teklif bulunamadı; silinmiş olabilir.")},
    {"deleteFatura", [](DatabaseHelper& db) { db.trade().deleteFatura(kGone); }},
    {"deleteAlisFaturasi", [](DatabaseHelper& db) { db.trade().deleteAlisFaturasi(kGone); }},
    {"updateAlisFaturasiKalemi",
     [](DatabaseHelper& db) { db.trade().updateAlisFaturasiKalemi(gone<AlisFaturasiKalemi>()); }},
    {"deleteAlisFaturasiKalemi",
     [](DatabaseHelper& db) { db.trade().deleteAlisFaturasiKalemi(kGone); }},
    {"updateIrsaliye", [](DatabaseHelper& db) { db.trade().updateIrsaliye(gone<Irsaliye>()); }},
    {"purchaseInvoiceOfAMissingWaybill",
     [](DatabaseHelper& db) {
         // The supplier is a real row, the employee that seed() stores, so the waybill is the one
         // thing missing here. Without seed() first() would be called on an empty list.
         AlisFaturasi invoice(*db.persons().getEmployees().first().id, 300, 1000);
         invoice.irsaliyeId = kGone;
         db.trade().insertAlisFaturasi(invoice);
     },
     QStringLiteral("İrsaliye bulunamadı; silinmiş olabilir.")},
    {"deleteIrsaliye", [](DatabaseHelper& db) { db.trade().deleteIrsaliye(kGone); }},
    {"deleteSatis", [](DatabaseHelper& db) { db.trade().deleteSatis(kGone); }},
    // Stock
    {"updateStokMalzeme",
     [](DatabaseHelper& db) { db.stock().updateStokMalzeme(gone<StokMalzeme>()); }},
    {"deleteStokMalzeme", [](DatabaseHelper& db) { db.stock().deleteStokMalzeme(kGone); }},
    {"deleteStokHareket", [](DatabaseHelper& db) { db.stock().deleteStokHareket(kGone); }},
    // Documents
    {"updateDocument",
     [](DatabaseHelper& db) { db.documents().updateDocument(gone<DocumentRecord>()); }},
    {"updateDocumentSummary",
     [](DatabaseHelper& db) {
         // Covers the updateDocument overload that takes a summary; the summary is built from the
         // record and so names the same missing id.
         DocumentSummary summary = DocumentSummary::of(gone<DocumentRecord>());
         db.documents().updateDocument(summary);
     }},
    {"deleteDocument", [](DatabaseHelper& db) { db.documents().deleteDocument(kGone); }},
    {"moveToTrash", [](DatabaseHelper& db) { db.documents().moveToTrash(kGone); }},
    {"restoreFromTrash", [](DatabaseHelper& db) { db.documents().restoreFromTrash(kGone); }},
    // Projects, their plans and templates
    {"updateProject", [](DatabaseHelper& db) { db.projects().updateProject(gone<Project>()); }},
    {"deleteProject", [](DatabaseHelper& db) { db.projects().deleteProject(kGone); }},
    {"updateProjeButceKalemi",
     [](DatabaseHelper& db) { db.projects().updateProjeButceKalemi(gone<ProjeButceKalemi>()); }},
    {"deleteProjeButceKalemi",
     [](DatabaseHelper& db) { db.projects().deleteProjeButceKalemi(kGone); }},
    {"updatePozKalemi",
     [](DatabaseHelper& db) { db.projects().updatePozKalemi(gone<PozKalemi>()); }},
    {"deletePozKalemi", [](DatabaseHelper& db) { db.projects().deletePozKalemi(kGone); }},
    {"deleteHakedis", [](DatabaseHelper& db) { db.projects().deleteHakedis(kGone); }},
    {"replaceMetrajGirisleri",
     [](DatabaseHelper& db) { db.projects().replaceMetrajGirisleri(kGone, {}); },
     QStringLiteral("Hakediş bulunamadı; silinmiş olabilir.")},
    {"updateProjeSablonu",
     [](DatabaseHelper& db) { db.projects().updateProjeSablonu(gone<ProjeSablonu>()); }},
    {"deleteProjeSablonu", [](DatabaseHelper& db) { db.projects().deleteProjeSablonu(kGone); }},
    {"updateProjeSablonKalemi",
     [](DatabaseHelper& db) { db.projects().updateProjeSablonKalemi(gone<ProjeSablonKalemi>()); }},
    {"templateLineOfAMissingTemplate",
     [](DatabaseHelper& db) {
         // The optional material is left empty, so the template is the one missing record this
         // line names.
         db.projects().insertProjeSablonKalemi(
             ProjeSablonKalemi(kGone, std::nullopt, QStringLiteral("Beton"), {}, 1, 10));
     },
     QStringLiteral("Şablon bulunamadı; silinmiş olabilir.")},
    {"templatePozLineOfAMissingTemplate",
     [](DatabaseHelper& db) {
         // Starts from a default line and sets just the template, since the failure must not
         // depend on the line's other values.
         ProjeSablonPozKalemi line;
         line.sablonId = kGone;
         db.projects().insertProjeSablonPozKalemi(line);
     },
     QStringLiteral("Şablon bulunamadı; silinmiş olabilir.")},
    {"deleteProjeSablonKalemi",
     [](DatabaseHelper& db) { db.projects().deleteProjeSablonKalemi(kGone); }},
    {"updateProjeSablonPozKalemi",
     [](DatabaseHelper& db) {
         db.projects().updateProjeSablonPozKalemi(gone<ProjeSablonPozKalemi>());
     }},
    {"deleteProjeSablonPozKalemi",
     [](DatabaseHelper& db) { db.projects().deleteProjeSablonPozKalemi(kGone); }},
    // Technical service, equipment, fleet
    {"updateServisTalebi",
     [](DatabaseHelper& db) { db.service().updateServisTalebi(gone<ServisTalebi>()); }},
    {"tamamlaServisTalebi",
     [](DatabaseHelper& db) {
         db.service().tamamlaServisTalebi(kGone, std::nullopt, SatisOdemeTuru::veresiye, 100);
     }},
    {"servisTeklifGonder", [](DatabaseHelper& db) { db.service().servisTeklifGonder(kGone, 500); }},
    {"servisTeklifKarariAccepted",
     [](DatabaseHelper& db) { db.service().servisTeklifKarari(kGone, true); }},
    {"servisTeklifKarariRefused",
     [](DatabaseHelper& db) { db.service().servisTeklifKarari(kGone, false); }},
    {"partOfAMissingRequest",
     [](DatabaseHelper& db) {
         // The request and the part are both missing here. The sentence expected is the one about
         // the request, so the request has to be reported and not the part.
         db.service().insertServisParcaKullanimi(ServisParcaKullanimi(kGone, kGone, 1, 10));
     },
     QStringLiteral("Servis talebi bulunamadı; silinmiş olabilir.")},
    {"deleteServisParcaKullanimi",
     [](DatabaseHelper& db) { db.service().deleteServisParcaKullanimi(kGone); }},
    {"updateServisChecklistSablonu",
     [](DatabaseHelper& db) {
         db.service().updateServisChecklistSablonu(gone<ServisChecklistSablonu>());
     }},
    {"deleteServisChecklistSablonu",
     [](DatabaseHelper& db) { db.service().deleteServisChecklistSablonu(kGone); }},
    {"updateEkipman", [](DatabaseHelper& db) { db.service().updateEkipman(gone<Ekipman>()); }},
    {"deleteEkipman", [](DatabaseHelper& db) { db.service().deleteEkipman(kGone); }},
    {"updateVehicle", [](DatabaseHelper& db) { db.service().updateVehicle(gone<Vehicle>()); }},
    {"deleteVehicle", [](DatabaseHelper& db) { db.service().deleteVehicle(kGone); }},
    {"deleteAracBakim", [](DatabaseHelper& db) { db.service().deleteAracBakim(kGone); }},
    {"serviceDetailChange", [](DatabaseHelper&) { ServisTalebiWrites::setMemnuniyet(kGone, 5); },
     QStringLiteral("Servis talebi bulunamadı.")},
    {"serviceEditorSave",
     [](DatabaseHelper&) {
         // These functions take no DatabaseHelper, so the lambda leaves its parameter unnamed. The
         // two records passed are equal, and the missing row must be reported even though there is
         // no difference to save.
         ServisTalebiWrites::saveEdited(gone<ServisTalebi>(), gone<ServisTalebi>());
     },
     QStringLiteral("Servis talebi bulunamadı.")},
    // Site diary, contracts, purchase requests, approvals
    {"updateSiteReport",
     [](DatabaseHelper& db) { db.site().updateSiteReport(gone<SiteReport>()); }},
    {"deleteSiteReport", [](DatabaseHelper& db) { db.site().deleteSiteReport(kGone); }},
    {"updateSozlesme", [](DatabaseHelper& db) { db.site().updateSozlesme(gone<Sozlesme>()); }},
    {"deleteSozlesme", [](DatabaseHelper& db) { db.site().deleteSozlesme(kGone); }},
    {"updateSatinAlmaTalebi",
     [](DatabaseHelper& db) { db.site().updateSatinAlmaTalebi(gone<SatinAlmaTalebi>()); }},
    {"deleteSatinAlmaTalebi", [](DatabaseHelper& db) { db.site().deleteSatinAlmaTalebi(kGone); }},
    {"decideOnayTalebi",
     [](DatabaseHelper& db) {
         db.approvals().decideOnayTalebi(kGone, OnayDurumu::reddedildi, std::nullopt,
                                         QStringLiteral("Hayır"));
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoneCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already has its own base class, and
// GetParam() then returns the current entry of kCases.
class RecordGoneTest : public TestEnvironment, public testing::WithParamInterface<GoneCase> {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    // A row of `R` whose `column` names the missing id.
    template <class R, class M>
    static void pointing(M R::*column)
    {
        // The id stays unset, so the database gives the row one of its own. The member pointer
        // picks the column to fill, and its type M is deduced, so plain and optional id fields
        // both work. insertRecord is called directly instead of an area's insert method, which
        // might refuse a link to a missing record.
        R record;
        record.*column = kGone;
        insertRecord(DatabaseHelper::instance().database(), record);
    }

    // Rows that point at the missing id, of the tables the deletions by id clear with their
    // record, beside real rows of other records.
    void seed()
    {
        // An example of the use: deleteCashBook(kGone) finds this entry through its bookId. If the
        // deletion removed it and was not rolled back, the contents compared in the test would
        // differ.
        pointing(&CashEntry::bookId);
        pointing(&Receipt::bookId);
        pointing(&CariHareket::cashEntryId);
        pointing(&CariHareket::faturaId);
        pointing(&TeklifKalemi::teklifId);
        pointing(&AlisFaturasiKalemi::alisFaturasiId);
        pointing(&StokHareket::malzemeId);
        pointing(&AracBakim::vehicleId);
        // Two separate survey rows, one for each parent, because deleting a payment and deleting a
        // work item reach this table through different columns.
        pointing(&MetrajGirisi::hakedisId);
        pointing(&MetrajGirisi::pozKalemiId);
        pointing(&PozKalemi::projectId);
        pointing(&Fatura::hakedisId);
        pointing(&SiteReport::projectId);
        pointing(&ProjeSablonKalemi::sablonId);
        pointing(&ProjeSablonPozKalemi::sablonId);
        pointing(&Advance::employeeId);
        pointing(&AttendanceEntry::employeeId);
        pointing(&DocumentRecord::employeeId);
        // Real rows that must survive as well. The employee also serves as the supplier in the
        // case of the purchase invoice with a missing waybill.
        db().persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")));
        db().tasks().insertTask(TaskItem(QStringLiteral("Sayım"), 1000));
        db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    }
};

TEST_P(RecordGoneTest, AWriteByAMissingIdFailsAndWritesNothing)
{
    // The order matters: seed first, then take the snapshot, then start recording. Otherwise the
    // seeded rows would count as changes made by the tested write.
    seed();
    const QStringList before = DbProbe::contents();
    // Guards the comparison below: if the probe returned nothing, two empty lists would be equal
    // and the test would pass without proving anything.
    ASSERT_TRUE(before.size() > 10);
    ChangeRecorder changes;
    // A try block instead of EXPECT_THROW, because the message is checked too. An exception of
    // another type is not caught here and fails the test through GoogleTest.
    try {
        GetParam().write(db());
        // Reached when the write returns normally. ADD_FAILURE does not end the test, so the
        // checks below still report what the write changed.
        ADD_FAILURE() << "no failure";
    } catch (const RecordGoneError& error) {
        EXPECT_EQ(error.message(), GetParam().sentence);
    }
    // The failed write must close its transaction as well. One left open would hold the writes
    // that follow inside it, uncommitted.
    EXPECT_FALSE(db().database().inTransaction());
    // Compares the whole contents and not just the table aimed at, so leftovers of a cascade and
    // stray log rows are caught too.
    EXPECT_EQ(DbProbe::contents(), before);
    // No table may be announced as changed, since listeners would reload for a write that did not
    // happen.
    EXPECT_TRUE(changes.tables().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryArea, RecordGoneTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GoneCase>& info) {
                             // Uses the entry's name in place of the default index, so a failure
                             // reads
                             // "EveryArea/RecordGoneTest.AWriteByAMissingIdFailsAndWritesNothing/updateTask".
                             return std::string(info.param.name);
                         });

// Where a row may rightly be gone already, the write goes on without it.
struct TolerantCase {
    // Follows the same naming rules as in GoneCase, since it also ends up in a test name.
    const char* name;
    // Stores the record, removes the linked row that may be gone, then deletes the record.
    std::function<void(DatabaseHelper&)> run;
    // Left empty by the deletion.
    const char* table;
};

// In the first four cases the linked row is removed with deleteById on the raw database, which
// bypasses the area methods that would handle the record on the other side. The last case deletes
// the record itself and then tries to repair it.
const TolerantCase kTolerantCases[] = {
    {"aTransferHalfWhoseOtherHalfIsGone",
     [](DatabaseHelper& db) {
         const qint64 merkez = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
         const qint64 banka = db.cash().insertCashBook(CashBook(QStringLiteral("Banka")));
         // A transfer stores one entry in each of the two books. Both lists are read before
         // anything is removed, because the ids are needed for the two deletions.
         db.cash().insertVirman(merkez, QString(), banka, 1000, 250);
         const QList<CashEntry> out = db.cash().getCashEntries(merkez);
         const QList<CashEntry> in = db.cash().getCashEntries(banka);
         db.database().deleteById(QStringLiteral("cash_entries"), *in.first().id);
         // Deleting the remaining half would normally take its partner along. Here the partner is
         // gone already, and cash_entries must still end up empty.
         db.cash().deleteCash(*out.first().id);
     },
     "cash_entries"},
    {"aPaperWhoseBookedEntryIsGone",
     [](DatabaseHelper& db) {
         CashBook bank(QStringLiteral("Ziraat"));
         // The account that the cheque is cashed into is marked as a bank, unlike the plain cash
         // books of the other cases.
         bank.isBank = true;
         const qint64 book = db.cash().insertCashBook(bank);
         CekSenet paper;
         paper.employeeId =
             *db.persons()
                  .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")))
                  .id;
         paper.amount = 100;
         // The returned copy carries the id that the status change and the deletion need.
         paper = db.cari().insertCekSenet(paper);
         // Marking the paper as cashed with an account given also books a cash entry, and the
         // result hands that entry back in booked. The next step relies on it being set.
         const auto change =
             db.cari().changeCekSenetStatus(*paper.id, CekSenetDurumu::tahsilEdildi, book);
         db.database().deleteById(QStringLiteral("cash_entries"), *change.booked->id);
         db.cari().deleteCekSenet(*paper.id);
     },
     "cek_senet"},
    {"aPurchaseInvoiceWhoseDebtIsGone",
     [](DatabaseHelper& db) {
         AlisFaturasi invoice;
         invoice.employeeId =
             *db.persons()
                  .insertEmployee(Employee(QStringLiteral("Demir"), QStringLiteral("tedarikci")))
                  .id;
         invoice.amount = 300;
         // Storing the invoice also stores its debt. The returned copy holds both the invoice id
         // and cariHareketId, which the local record did not have before.
         invoice = db.trade().insertAlisFaturasi(invoice);
         db.database().deleteById(QStringLiteral("cari_hareketleri"), *invoice.cariHareketId);
         db.trade().deleteAlisFaturasi(*invoice.id);
     },
     "alis_faturalari"},
    {"aSaleWhoseIncomeIsGone",
     [](DatabaseHelper& db) {
         Satis sale;
         sale.odemeTuru = SatisOdemeTuru::nakit;
         // A cash sale with a book given also stores its income there, and the returned sale names
         // that entry in cashEntryId. The sale has no lines, so there is no stock involved.
         sale.cashBookId = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
         sale.totalAmount = 40;
         sale = db.trade().insertSatis(sale, {});
         db.database().deleteById(QStringLiteral("cash_entries"), *sale.cashEntryId);
         db.trade().deleteSatis(*sale.id);
     },
     "satislar"},
    {"aRepairOfAMovementDeletedSinceTheScan",
     [](DatabaseHelper& db) {
         const qint64 person =
             *db.persons()
                  .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")))
                  .id;
         CariHareket movement(person, CariHareketTuru::borc, 10, QString());
         // The movement is stored and deleted again before the repair, which stands for a scan
         // that found an id whose row has vanished since.
         const qint64 id = db.cari().insertCariHareket(movement);
         db.cari().deleteCariHareket(id);
         // A missing row is an answer here and not an error: the repair returns false. The table
         // must also stay empty, so it may not bring the movement back with the new amount of 20.
         EXPECT_FALSE(db.cari().repairCariHareketAmount(id, 20, std::nullopt));
     },
     "cari_hareketleri"},
};

// Prints the name for the same reason as the overload for GoneCase.
void PrintTo(const TolerantCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no helpers of its own, because a case creates the rows it uses inside run.
class RecordGoneTolerantTest : public TestEnvironment,
                               public testing::WithParamInterface<TolerantCase> {};

TEST_P(RecordGoneTolerantTest, ARowThatMayBeGoneDoesNotHoldTheWriteBack)
{
    // There is no check for exceptions around this call: one that escapes fails the test, which is
    // the outcome this test is there to catch.
    GetParam().run(DatabaseHelper::instance());
    // Counts the whole table, so a case may not leave other rows in it. For the transfer that
    // means both halves are gone, not just the one deleted last.
    EXPECT_EQ(DbProbe::count(QString::fromLatin1(GetParam().table)), 0);
}

INSTANTIATE_TEST_SUITE_P(LinkedRows, RecordGoneTolerantTest, testing::ValuesIn(kTolerantCases),
                         [](const testing::TestParamInfo<TolerantCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
