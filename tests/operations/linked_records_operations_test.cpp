/*
 * Checks that a write naming a deleted record, or one of the wrong kind, is refused with an exact
 * sentence and leaves the database untouched. The fixture stores live records and ids of deleted
 * ones, and hands both to a table of writes, each run between two dumps of the database. Plain
 * tests on the same fixture then cover the other side: the same sort of write passing when its
 * records exist, and a link left behind by a deletion surviving an unrelated edit. A second,
 * separate table checks the bounds of the day keys that attendance and leave are stored under.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/task_result.h"
#include "db/linked_records.h"
#include "models/alis_faturasi.h"
#include "models/cek_senet.h"
#include "models/ekipman.h"
#include "models/fatura.h"
#include "models/hakedis.h"
#include "models/irsaliye.h"
#include "models/poz_kalemi.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "models/recurring_rule.h"
#include "models/site_report.h"
#include "models/vehicle.h"
#include "operations/approval_operations.h"
#include "operations/attendance_operations.h"
#include "operations/cari_import_operations.h"
#include "operations/cash_operations.h"
#include "operations/cek_senet_operations.h"
#include "operations/equipment_operations.h"
#include "operations/hakedis_operations.h"
#include "operations/leave_operations.h"
#include "operations/operations_fixture.h"
#include "operations/project_money_operations.h"
#include "operations/purchasing_operations.h"
#include "operations/recurring_rule_operations.h"
#include "operations/site_report_operations.h"
#include "operations/vehicle_operations.h"
#include "support/db_probe.h"
#include "utils/friendly_error.h"

namespace {

// Plain character constants, so they are ready when the table of cases is built before main; the
// test turns them into a QString from UTF-8.
const char* const kNoBook = "Kasa bulunamadı; silinmiş olabilir.";
const char* const kNoPerson = "Kişi bulunamadı; silinmiş olabilir.";

// What each case finds stored: a person, a cash box, a bank account and a paper of the
// person's in the portfolio, a pending expense request, a project and a waybill of goods sent
// to the person; and the ids of a person, a book, a vehicle, and a unit-price item and a
// progress payment of the project deleted since they were chosen.
struct Stored {
    // Ids stay 0 until SetUp fills them, afresh for each test.
    qint64 person = 0;
    qint64 cashBox = 0;
    qint64 bankBook = 0;
    qint64 paper = 0;
    qint64 request = 0;
    qint64 project = 0;
    qint64 salesWaybill = 0;
    // The gone ids belonged to real rows that SetUp inserted and then deleted, which is the state
    // a form is in when someone else deletes its choice.
    qint64 gonePerson = 0;
    qint64 goneBook = 0;
    qint64 goneVehicle = 0;
    qint64 gonePoz = 0;
    qint64 goneHakedis = 0;
    // A rule posting into the cash box, and a paper in the portfolio that holds a bank account
    // deleted since it was chosen for it.
    qint64 rule = 0;
    qint64 paperOfGoneBank = 0;
    qint64 goneBank = 0;
};

// A write on this machine that names a record it must refuse; yields the failure's sentence.
struct RefusedWrite {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Receives the ids as an argument because the table is built before any fixture exists; the
    // call happens only after SetUp.
    std::function<QString(const Stored&)> write;
    const char* error;
};

// The parameter comes in through an interface because the base is already a fixture. The TEST_F
// cases below share this class but run without a parameter, so they must not call GetParam().
class LinkedRecordsOperationsTest : public OperationsFixture,
                                    public ::testing::WithParamInterface<RefusedWrite> {
protected:
    // Everything is written through the database helper and not through the operations, so the
    // checks under test play no part in preparing their own data.
    void SetUp() override
    {
        OperationsFixture::SetUp();
        m_stored.person = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
        m_stored.cashBox = db().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
        CashBook bank(QStringLiteral("Banka"));
        // This flag is what sets a bank account apart from a cash box; a cheque may be collected
        // only into the former.
        bank.isBank = true;
        m_stored.bankBook = db().cash().insertCashBook(bank);
        m_stored.paper = *db().cari()
                              .insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek,
                                                       m_stored.person, 500, 0, {}, {}))
                              .id;
        // An expense request, still undecided; approving it is what would book its 250 into a cash
        // book.
        OnayTalebi talep(QStringLiteral("Yakıt"), m_stored.person, OnayTuru::harcama);
        talep.amount = 250;
        m_stored.request = *db().approvals().insertOnayTalebi(talep).id;
        m_stored.project = *db().projects().insertProject(Project(QStringLiteral("Köprü"), {})).id;
        // A waybill of the sales direction, so that it exists but is the wrong kind for a purchase
        // invoice.
        m_stored.salesWaybill =
            *db().trade().insertIrsaliye(Irsaliye(IrsaliyeYon::satis, m_stored.person, 1000)).id;

        m_stored.gonePerson = person(QStringLiteral("Giden"), QStringLiteral("musteri"));
        db().persons().deleteEmployee(m_stored.gonePerson);
        m_stored.goneBook = db().cash().insertCashBook(CashBook(QStringLiteral("Eski")));
        db().cash().deleteCashBook(m_stored.goneBook);
        m_stored.goneVehicle = *db().service().insertVehicle(Vehicle(QStringLiteral("34 X"))).id;
        db().service().deleteVehicle(m_stored.goneVehicle);
        // Only the item is deleted and its project stays, so a refusal can come only from the
        // item. The progress payment below is prepared the same way.
        m_stored.gonePoz =
            *db().projects()
                 .insertPozKalemi(PozKalemi(m_stored.project, 1, QStringLiteral("Kazı"),
                                            QStringLiteral("m3"), 10, 50))
                 .id;
        db().projects().deletePozKalemi(m_stored.gonePoz);
        m_stored.goneHakedis =
            *db().projects().insertHakedis(Hakedis(m_stored.project, 1000, 100)).id;
        db().projects().deleteHakedis(m_stored.goneHakedis);

        // Posts into the live cash box, so the edit case that moves it names just one missing
        // record.
        m_stored.rule =
            *db().cari()
                 .insertRecurringRule(RecurringRule(QStringLiteral("Kira"), 100, false,
                                                    m_stored.cashBox, {}, 1, 0, std::nullopt, {}))
                 .id;
        CashBook oldBank(QStringLiteral("Eski Banka"));
        oldBank.isBank = true;
        // The order matters from here on: the account must exist while the paper is given it, and
        // is deleted last, so that the paper ends up holding the id of an account that is gone.
        m_stored.goneBank = db().cash().insertCashBook(oldBank);
        m_stored.paperOfGoneBank =
            *db().cari()
                 .insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::senet, m_stored.person,
                                          700, 0, {}, {}))
                 .id;
        // A status change is what puts the account on the paper; this one leaves the paper
        // uncollected, so a later case can still try to collect it.
        db().cari().changeCekSenetStatus(m_stored.paperOfGoneBank, CekSenetDurumu::karsiliksiz,
                                         m_stored.goneBank);
        db().cash().deleteCashBook(m_stored.goneBank);
    }

    Stored m_stored;
};

TEST_P(LinkedRecordsOperationsTest, TheWriteIsRefusedWithNothingWritten)
{
    const RefusedWrite& c = GetParam();
    // The dump is taken after SetUp and compared as a whole, so a row left by a half-done write in
    // any dumped table fails the test, not just one in the table the write was meant for.
    const QString before = DbProbe::dump();
    // The exact sentence is compared, so a write refused for some other reason does not pass.
    EXPECT_EQ(c.write(m_stored), QString::fromUtf8(c.error));
    EXPECT_EQ(DbProbe::dump(), before);
}

// The name is the same whoever the row is for; targetId is what ties it to a person. The passing
// test below uses it for Ali Usta under this same name.
ParsedCariRow rowFor(qint64 personId)
{
    ParsedCariRow row;
    row.name = QStringLiteral("Giden");
    row.amount = 100;
    row.targetId = personId;
    return row;
}

// A full day without overtime. The key is taken as given, so callers can pass impossible dates.
AttendanceEntry dayOf(qint64 personId, qint64 ymd)
{
    return AttendanceEntry(personId, ymd, AttendanceStatus::tamGun, 0);
}

// Links the invoice to the waybill without looking at its direction; refusing a wrong one is left
// to the operation.
AlisFaturasi invoiceWith(qint64 supplier, qint64 waybill)
{
    AlisFaturasi invoice(supplier, 300, 1000);
    invoice.irsaliyeId = waybill;
    return invoice;
}

// The lambdas capture nothing and read the ids from the Stored they are given, so the cases can be
// registered long before any record exists.
INSTANTIATE_TEST_SUITE_P(
    Operations, LinkedRecordsOperationsTest,
    ::testing::Values(
        RefusedWrite{"chequeCollectedIntoACashBox",
                     [](const Stored& s) {
                         // The cash box exists, so this is refused for its kind and gets a
                         // different sentence from the missing book in the next case.
                         return failureOf(CekSenetOperations::changeStatus(
                             s.paper, CekSenetDurumu::tahsilEdildi, s.cashBox));
                     },
                     "Çek/senet için bir banka hesabı seçilmeli."},
        RefusedWrite{"chequeCollectedIntoADeletedBook",
                     [](const Stored& s) {
                         return failureOf(CekSenetOperations::changeStatus(
                             s.paper, CekSenetDurumu::tahsilEdildi, s.goneBook));
                     },
                     kNoBook},
        RefusedWrite{"maintenanceOfADeletedVehicle",
                     [](const Stored& s) {
                         return failureOf(VehicleOperations::addBakim(
                             AracBakim(s.goneVehicle, 1000, QStringLiteral("Yağ"), 100)));
                     },
                     "Araç bulunamadı; silinmiş olabilir."},
        RefusedWrite{"importRowOfAPersonDeletedAfterTheReview",
                     [](const Stored& s) {
                         // The import reports through an outcome with a count and a failure, not
                         // through a failing task, so failureOf does not fit here.
                         const CariImportOperations::StoreOutcome outcome = QCoro::waitFor(
                             CariImportOperations::store({rowFor(s.gonePerson)}, {}));
                         // If the row were stored after all, this text would stand in for the
                         // failure and make the mismatch plain in the test output.
                         return outcome.stored == 0 ? friendlyError(outcome.failure)
                                                    : QStringLiteral("stored");
                     },
                     kNoPerson},
        RefusedWrite{"entryIntoADeletedBook",
                     [](const Stored& s) {
                         return failureOf(
                             CashOperations::saveEntry(CashEntry(s.goneBook, 10, true, {})));
                     },
                     kNoBook},
        // The person chosen was deleted before the save: no entry without its movement.
        RefusedWrite{"entryLinkedToADeletedPerson",
                     [](const Stored& s) {
                         // The cash box is fine and only the linked person is gone.
                         return failureOf(CashOperations::saveEntry(
                             CashEntry(s.cashBox, 10, true, {}), s.gonePerson));
                     },
                     kNoPerson},
        RefusedWrite{"transferIntoADeletedBook",
                     [](const Stored& s) {
                         // The source box is live and only the target is gone, so money taken from
                         // the source and not put back would show in the dump.
                         return failureOf(
                             CashOperations::transfer(s.cashBox, s.goneBook, 10, {}, 1000));
                     },
                     kNoBook},
        RefusedWrite{"recurringRuleOfADeletedBook",
                     [](const Stored& s) {
                         return failureOf(RecurringRuleOperations::add(
                             RecurringRule(QStringLiteral("Kira"), 100, false, s.goneBook, {}, 1, 0,
                                           std::nullopt, {})));
                     },
                     kNoBook},
        RefusedWrite{"recurringRuleMovedToADeletedBook",
                     [](const Stored& s) {
                         // The same fields as the stored rule apart from the book, so the move is
                         // the only change there is to refuse.
                         RecurringRule moved(QStringLiteral("Kira"), 100, false, s.goneBook, {}, 1,
                                             0, std::nullopt, {});
                         // The id is what makes this an edit of the stored rule and not a new one.
                         moved.id = s.rule;
                         return failureOf(RecurringRuleOperations::edit(moved));
                     },
                     kNoBook},
        // The paper keeps the bank account it held, but money is booked only into one there.
        RefusedWrite{"chequeCollectedIntoTheDeletedBookItHolds",
                     [](const Stored& s) {
                         // The paper already holds this account, so an unchanged link alone is not
                         // enough when the change books money. The test of a returned paper below
                         // makes the same call with a status that books nothing, and it passes.
                         return failureOf(CekSenetOperations::changeStatus(
                             s.paperOfGoneBank, CekSenetDurumu::tahsilEdildi, s.goneBank));
                     },
                     kNoBook},
        RefusedWrite{"expenseApprovedIntoADeletedBook",
                     [](const Stored& s) {
                         // The request itself is live. The dump also proves that it stays
                         // undecided when its cash entry cannot be made.
                         return failureOf(ApprovalOperations::decide(
                             s.request, OnayDurumu::onaylandi, s.goneBook, std::nullopt));
                     },
                     kNoBook},
        RefusedWrite{"attendanceOnMonthThirteen",
                     [](const Stored& s) {
                         // The person exists, so only the date can be at fault: 20261399 reads as
                         // month 13, day 99.
                         return failureOf(AttendanceOperations::setDay(
                             AttendanceOperations::currentStore(), dayOf(s.person, 20261399)));
                     },
                     "Geçersiz tarih"},
        RefusedWrite{"attendanceOfADeletedPerson",
                     [](const Stored& s) {
                         return failureOf(AttendanceOperations::setDay(
                             AttendanceOperations::currentStore(), dayOf(s.gonePerson, 20260105)));
                     },
                     kNoPerson},
        RefusedWrite{"severalDaysOneOfThemOfADeletedPerson",
                     [](const Stored& s) {
                         // The first entry is good on its own. It must not stay behind when the
                         // second one is refused, so the list is written whole or not at all.
                         return failureOf(AttendanceOperations::setDays(
                             AttendanceOperations::currentStore(),
                             {dayOf(s.person, 20260105), dayOf(s.gonePerson, 20260105)}));
                     },
                     kNoPerson},
        RefusedWrite{"advanceOfADeletedPerson",
                     [](const Stored& s) {
                         return failureOf(AttendanceOperations::addAdvance(
                             AttendanceOperations::currentStore(),
                             Advance(s.gonePerson, 20260105, 100, {})));
                     },
                     kNoPerson},
        RefusedWrite{"leaveOfADeletedPerson",
                     [](const Stored& s) {
                         // Three days, 5 to 7 January; neither the leave record nor any of its
                         // days may remain.
                         return failureOf(LeaveOperations::add(
                             LeaveRecord(s.gonePerson, LeaveType::yillik, 20260105, 20260107)));
                     },
                     kNoPerson},
        // The day-end marks its crew inside its own transaction: one person gone takes back
        // the others' days and the report.
        RefusedWrite{"dayEndWithADeletedPerson",
                     [](const Stored& s) {
                         // The first of the crew exists and the second does not.
                         return failureOf(SiteReportOperations::recordDayEnd(
                             {s.person, s.gonePerson}, 20260105, SiteReport()));
                     },
                     kNoPerson},
        RefusedWrite{"equipmentOfADeletedCustomer",
                     [](const Stored& s) {
                         return failureOf(EquipmentOperations::save(
                             Ekipman(s.gonePerson, QStringLiteral("Kombi"))));
                     },
                     kNoPerson},
        RefusedWrite{"purchaseInvoiceOfASalesWaybill",
                     [](const Stored& s) {
                         // Supplier and waybill both exist; the refusal comes from the waybill
                         // being a sales one.
                         return failureOf(
                             AlisFaturasiOperations::save(invoiceWith(s.person, s.salesWaybill)));
                     },
                     "Alış faturasına yalnız bir alış irsaliyesi bağlanabilir."},
        // The survey's rows are written with the payment: an item gone takes back both.
        RefusedWrite{"surveyOfADeletedItem",
                     [](const Stored& s) {
                         // Rebuilt by hand with the values the deleted item had, as a form opened
                         // before the deletion would still hold it.
                         PozKalemi item(s.project, 1, QStringLiteral("Kazı"), QStringLiteral("m3"),
                                        10, 50);
                         item.id = s.gonePoz;
                         // The quantity 4 is given under the deleted item's id, while the project
                         // of the payment is live.
                         return failureOf(HakedisOperations::addMetrajHakedis(
                             Hakedis(s.project, 1000, 0), {item}, {}, {{s.gonePoz, 4}}));
                     },
                     "Poz kalemi bulunamadı; silinmiş olabilir."},
        RefusedWrite{"invoiceOfADeletedPayment",
                     [](const Stored& s) {
                         // The project is live, so the refusal can come only from the progress
                         // payment set on the next line.
                         Fatura invoice(s.project, 500, 1000);
                         invoice.hakedisId = s.goneHakedis;
                         return failureOf(ProjectMoneyOperations::addFatura(invoice));
                     },
                     "Hakediş bulunamadı; silinmiş olabilir."}),
    [](const auto& info) { return std::string(info.param.name); });

// The same writes go through when what they name is there.
TEST_F(LinkedRecordsOperationsTest, TheWritesGoThroughWhenTheirRecordsAreThere)
{
    // The same change as the first refused case, this time into a bank account; the cash entry id
    // shows that the money was booked.
    const CekSenet collected = valueOf(CekSenetOperations::changeStatus(
        m_stored.paper, CekSenetDurumu::tahsilEdildi, m_stored.bankBook));
    EXPECT_TRUE(collected.cashEntryId.has_value());
    // 29 February 2024 is a real day of a leap year, so the date check has to let it through.
    valueOf(AttendanceOperations::setDays(
        AttendanceOperations::currentStore(),
        {dayOf(m_stored.person, 20260105), dayOf(m_stored.person, 20240229)}));
    EXPECT_EQ(count(QStringLiteral("attendance")), 2);
    const CariImportOperations::StoreOutcome outcome =
        QCoro::waitFor(CariImportOperations::store({rowFor(m_stored.person)}, {}));
    EXPECT_EQ(outcome.stored, 1);
    EXPECT_FALSE(outcome.failure);
    // The fixture holds only a sales waybill, so one of the purchase direction is made here.
    const qint64 incoming =
        *db().trade().insertIrsaliye(Irsaliye(IrsaliyeYon::alis, m_stored.person, 1000)).id;
    EXPECT_EQ(
        valueOf(AlisFaturasiOperations::save(invoiceWith(m_stored.person, incoming))).irsaliyeId,
        incoming);
}

// A project deleted after a vehicle was put on it leaves the link behind: the vehicle can still
// be edited, while a project named anew must be there.
TEST_F(LinkedRecordsOperationsTest, AnEditKeepsALinkADeletionLeftAndChecksOnlyANewOne)
{
    // A project of this test's own, apart from the fixture's one of the same name.
    const qint64 project = *db().projects().insertProject(Project(QStringLiteral("Köprü"), {})).id;
    Vehicle truck(QStringLiteral("34 ABC 123"));
    truck.assignedProjectId = project;
    // The stored copy replaces the local one because it carries the id; the saves below are edits
    // only because of that.
    truck = valueOf(VehicleOperations::save(truck));
    db().projects().deleteProject(project);

    truck.brandModel = QStringLiteral("Ford");
    // The project id is the same as the stored one, so it is not checked again although its
    // project is gone.
    valueOf(VehicleOperations::save(truck));
    EXPECT_EQ(valueOf(VehicleOperations::vehicle(*truck.id))->brandModel, QStringLiteral("Ford"));

    // No project was ever given this id, and it differs from the stored one, so it counts as a new
    // choice and is looked up.
    truck.assignedProjectId = 987654321;
    EXPECT_EQ(failureOf(VehicleOperations::save(truck)),
              QStringLiteral("Proje bulunamadı; silinmiş olabilir."));
    // The refused save changed nothing: the vehicle still holds the id of its deleted project.
    EXPECT_EQ(valueOf(VehicleOperations::vehicle(*truck.id))->assignedProjectId, project);
}

// A rule whose book was deleted since keeps it through an edit of its other fields.
TEST_F(LinkedRecordsOperationsTest, AnEditKeepsTheBookItHoldsEvenOneDeletedSince)
{
    // value(0) gives a default rule when the list is empty where first() would be invalid; the
    // check on the next line then stops the test.
    RecurringRule rule = db().cari().getRecurringRules().value(0);
    ASSERT_EQ(rule.id, m_stored.rule);
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Kira Kasası")));
    rule.bookId = book;
    // The move has to be saved while the new book still exists, since a changed book is checked.
    // Only after that is the book deleted.
    valueOf(RecurringRuleOperations::edit(rule));
    db().cash().deleteCashBook(book);

    rule.description = QStringLiteral("Dükkan kirası");
    rule.amount = 150;
    // The book id is the one already stored, so this edit passes although the book is gone.
    valueOf(RecurringRuleOperations::edit(rule));
    const RecurringRule stored = db().cari().getRecurringRules().value(0);
    EXPECT_EQ(stored.description, QStringLiteral("Dükkan kirası"));
    EXPECT_EQ(stored.amount, 150);
    EXPECT_EQ(stored.bookId, book);
}

// A paper keeps the bank account it holds, deleted since, through a change that books nothing.
TEST_F(LinkedRecordsOperationsTest, AChangeThatBooksNothingKeepsTheBankAccountItHolds)
{
    // The paper's own account is passed again. Returning a paper moves no money, so the account
    // does not have to exist.
    const CekSenet returned = valueOf(CekSenetOperations::changeStatus(
        m_stored.paperOfGoneBank, CekSenetDurumu::iadeEdildi, m_stored.goneBank));
    EXPECT_EQ(returned.status, CekSenetDurumu::iadeEdildi);
    EXPECT_EQ(returned.bookId, m_stored.goneBank);
    // The table is counted as a whole, and SetUp puts no cash entry in it.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
}

// A day key and whether it should be accepted.
struct DayCase {
    qint64 ymd;
    bool valid;
};

// Needs no database fixture, since the check looks at the number alone.
class DayKeyBoundsTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayKeyBoundsTest, OnlyACalendarDayOfTheKeptYearsPasses)
{
    const DayCase& c = GetParam();
    // Stays without text when nothing is thrown, which is what a valid key is compared with.
    QString failure;
    try {
        // Reports a bad key by throwing AppError and returns nothing, so the sentence has to be
        // caught here. Any other exception escapes and fails the test.
        LinkedRecords::requireDay(c.ymd);
    } catch (const AppError& error) {
        failure = error.message();
    }
    EXPECT_EQ(failure, c.valid ? QString() : QStringLiteral("Geçersiz tarih")) << c.ymd;
}

// The kept years run from 1900 to 2999, and both edges are tried from inside and outside. 29
// February passes in 2024 and fails in 2023; month 13, day 0, zero and a negative key fail too. In
// the last key the year part is 4294969322, which is 2026 more than 4294967296 (2 to the 32nd), so
// a year cut down to 32 bits would look like 5 January 2026.
INSTANTIATE_TEST_SUITE_P(Operations, DayKeyBoundsTest,
                         ::testing::Values(DayCase{20240229, true}, DayCase{19000101, true},
                                           DayCase{29991231, true}, DayCase{20230229, false},
                                           DayCase{20261399, false}, DayCase{20260100, false},
                                           DayCase{18991231, false}, DayCase{30000101, false},
                                           DayCase{0, false}, DayCase{-20260105, false},
                                           // Past an int's range the year would wrap to 2026.
                                           DayCase{42949693220105, false}));

}  // namespace
