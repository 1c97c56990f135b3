/*
 * Checks the money snapshot in two ways: a table of cases passes lists held in memory to
 * ParaNeredeService::evaluate, and one test stores records through DatabaseHelper and has
 * ParaNeredeService::load sum them. The builders make movements, papers and books whose due dates
 * are offsets from one fixed moment, and a FakeClock set to that moment supplies the time handed
 * to the service. Expected snapshots start from the defaults, so a case names just the figures it
 * changes. A separate test works on the snapshot's derived sums without the service.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <QDateTime>

#include <ostream>

#include "db/database_helper.h"
#include "engine/para_nerede_service.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

// Lets a failed comparison show both snapshots.
void PrintTo(const ParaNeredeSnapshot& s, std::ostream* out)
{
    *out << "{cash " << s.cashTotal << ", bank " << s.bankTotal << ", received "
         << s.chequesReceived << ", given " << s.chequesGiven << ", receivables " << s.receivables
         << ", payables " << s.payables << ", in7 " << s.dueIn7d << ", out7 " << s.dueOut7d
         << ", in30 " << s.dueIn30d << ", out30 " << s.dueOut30d << "}";
}

namespace {

// A case's name as gtest takes it: letters and digits, the rest as underscores.
std::string paraCaseName(const char* name)
{
    std::string out;
    for (const char* c = name; *c != 0; ++c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // outside ASCII can hold. Bytes are replaced one by one, so a letter of two bytes gives
        // two underscores.
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return out;
}

// Milliseconds in 24 hours; due dates are written as now plus a number of these.
constexpr qint64 kParaDay = 86'400'000;
// No time zone is given, so this is local time. Its millisecond value differs between machines,
// but the cases depend only on distances from it.
const QDateTime kParaNow(QDate(2026, 4, 14), QTime(9, 30));
// The ids carry no role themselves: the persons list in the Snapshot test assigns it, so a new id
// needs an entry there to count as a customer or supplier.
constexpr qint64 kCustomer = 1;
constexpr qint64 kSupplier = 2;
constexpr qint64 kWorker = 3;
// No stored person has it: a person deleted after its movements.
constexpr qint64 kGone = 99;

qint64 paraNow()
{
    return kParaNow.toMSecsSinceEpoch();
}

EmployeeRole paraPerson(qint64 id, const char* role)
{
    return {id, QString::fromLatin1(role)};
}

// A movement without a due date counts in the balance but in neither window, as the undated debt
// of 25 shows below.
CariHareket paraMove(qint64 personId, CariHareketTuru tur, double amount,
                     std::optional<qint64> due = std::nullopt)
{
    CariHareket h(personId, tur, amount, QString());
    h.dueDate = due;
    return h;
}

CariHareket paraDebt(qint64 personId, double amount, std::optional<qint64> due = std::nullopt)
{
    return paraMove(personId, CariHareketTuru::borc, amount, due);
}

// The due date lies 400 days ahead, outside both windows, so papers that still count prove that
// their date plays no part. The default status is the one the paper case expects to be counted.
CekSenet paraPaper(CekSenetYon yon, CekSenetTuru tur, double amount,
                   CekSenetDurumu status = CekSenetDurumu::portfoyde)
{
    CekSenet paper(yon, tur, kCustomer, amount, paraNow() + 400 * kParaDay, {}, {});
    paper.status = status;
    return paper;
}

// The id is set by hand because evaluate has to match a book with its entry in the balances map.
CashBook paraBook(qint64 id, bool bank)
{
    CashBook book(QStringLiteral("Kasa %1").arg(id));
    book.id = id;
    book.isBank = bank;
    return book;
}

// Cases are filled by position, so the order of the fields matters. The balances are keyed by book
// id, and a key with no book in the list must add nothing.
struct ParaCase {
    const char* name;
    QList<CariHareket> hareketler;
    QMap<qint64, double> balances;
    QList<CashBook> books;
    QList<CekSenet> papers;
    ParaNeredeSnapshot expected;
};

// The parameter is a plain function pointer, so only lambdas without captures convert to it.
// Figures that fill leaves alone keep their defaults.
ParaNeredeSnapshot with(void (*fill)(ParaNeredeSnapshot&))
{
    ParaNeredeSnapshot s;
    fill(s);
    return s;
}

class ParaNeredeEvaluate : public ::testing::TestWithParam<ParaCase> {};

TEST_P(ParaNeredeEvaluate, Snapshot)
{
    // Has to exist before Clock::nowMs() is read below, or the due dates would be measured from
    // the real time.
    FakeClock clock(kParaNow);
    const QList<EmployeeRole> persons = {paraPerson(kCustomer, "musteri"),
                                         paraPerson(kSupplier, "tedarikci"),
                                         paraPerson(kWorker, "calisan")};
    const ParaCase& c = GetParam();
    // The whole snapshot is compared, so a figure the case does not mention is checked too.
    EXPECT_EQ(ParaNeredeService::evaluate(c.hareketler, c.balances, c.books, c.papers, persons,
                                          Clock::nowMs()),
              c.expected);
}

// Initialised at run time from kParaNow, which therefore has to be defined above it in the same
// file.
const qint64 kT = paraNow();

// gtest refuses duplicate names, so case names must still differ once paraCaseName has replaced
// their spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParaNeredeEvaluate,
    ::testing::Values(
        ParaCase{"nothing", {}, {}, {}, {}, {}},
        // More paid than owed: the account counts nowhere.
        ParaCase{"overpaid customer",
                 {paraDebt(kCustomer, 1000), paraMove(kCustomer, CariHareketTuru::odeme, 1200)},
                 {},
                 {},
                 {},
                 {}},
        ParaCase{"overpaid supplier",
                 {paraDebt(kSupplier, 1000), paraMove(kSupplier, CariHareketTuru::odeme, 1200)},
                 {},
                 {},
                 {},
                 {}},
        ParaCase{
            "customer debt in 3 days, in 10 days and yesterday",
            {paraDebt(kCustomer, 500, kT + 3 * kParaDay),
             paraDebt(kCustomer, 200, kT + 10 * kParaDay), paraDebt(kCustomer, 70, kT - kParaDay)},
            {},
            {},
            {},
            with([](ParaNeredeSnapshot& s) {
                // 500 + 200 + 70: yesterday's debt stays in the balance but enters neither window.
                // The 30-day sum includes the 7-day one, 500 + 200.
                s.receivables = 770;
                s.dueIn7d = 500;
                s.dueIn30d = 700;
            })},
        ParaCase{"supplier debts on the limits",
                 {paraDebt(kSupplier, 10, kT), paraDebt(kSupplier, 20, kT + 7 * kParaDay - 1),
                  paraDebt(kSupplier, 40, kT + 7 * kParaDay),
                  paraDebt(kSupplier, 80, kT + 30 * kParaDay - 1),
                  paraDebt(kSupplier, 160, kT + 30 * kParaDay)},
                 {},
                 {},
                 {},
                 with([](ParaNeredeSnapshot& s) {
                     // Each window includes its start and excludes its end. The debt due right now
                     // counts, so 7 days hold 10 + 20; the one due at exactly 7 days moves to the
                     // longer window, 30 + 40 + 80; the 160 at exactly 30 days is in the balance
                     // only. The amounts double, so a wrong sum tells which debt slipped in or
                     // out.
                     s.payables = 310;
                     s.dueOut7d = 30;
                     s.dueOut30d = 150;
                 })},
        // A payment is set against neither the due sums nor counted there itself.
        ParaCase{"payments leave the due sums whole",
                 {paraDebt(kCustomer, 500, kT + 2 * kParaDay),
                  paraMove(kCustomer, CariHareketTuru::odeme, 300, kT + kParaDay)},
                 {},
                 {},
                 {},
                 with([](ParaNeredeSnapshot& s) {
                     // 500 − 300, so a due sum may be larger than the balance it belongs to.
                     s.receivables = 200;
                     s.dueIn7d = 500;
                     s.dueIn30d = 500;
                 })},
        ParaCase{"workers, deleted persons and undated debts",
                 {paraDebt(kWorker, 900, kT + kParaDay), paraDebt(kGone, 800, kT + kParaDay),
                  paraDebt(kCustomer, 25)},
                 {},
                 {},
                 {},
                 with([](ParaNeredeSnapshot& s) { s.receivables = 25; })},
        ParaCase{"books by kind, a deleted book left out, the 30-day estimate",
                 {paraDebt(kCustomer, 1500, kT + 20 * kParaDay),
                  paraDebt(kSupplier, 4000, kT + 25 * kParaDay)},
                 {{1, 1200}, {2, 800}, {3, 3000}, {77, 999}},
                 {paraBook(1, false), paraBook(2, false), paraBook(3, true)},
                 {},
                 with([](ParaNeredeSnapshot& s) {
                     // 1200 + 800; the 999 under key 77 has no book and is dropped.
                     s.cashTotal = 2000;
                     s.bankTotal = 3000;
                     s.receivables = 1500;
                     s.payables = 4000;
                     s.dueIn30d = 1500;
                     s.dueOut30d = 4000;
                 })},
        ParaCase{
            "papers by direction, whatever their kind and due date",
            {},
            {},
            {},
            {paraPaper(CekSenetYon::alinan, CekSenetTuru::senet, 300),
             paraPaper(CekSenetYon::alinan, CekSenetTuru::cek, 100),
             paraPaper(CekSenetYon::verilen, CekSenetTuru::cek, 250),
             paraPaper(CekSenetYon::alinan, CekSenetTuru::cek, 1000, CekSenetDurumu::tahsilEdildi),
             paraPaper(CekSenetYon::alinan, CekSenetTuru::cek, 2000, CekSenetDurumu::karsiliksiz),
             paraPaper(CekSenetYon::verilen, CekSenetTuru::senet, 4000,
                       CekSenetDurumu::iadeEdildi)},
            with([](ParaNeredeSnapshot& s) {
                // 300 + 100, a senet and a cek alike. The papers of 1000, 2000 and 4000 have left
                // the portfolio status and are not counted.
                s.chequesReceived = 400;
                s.chequesGiven = 250;
            })},
        // Summed in kuruş: 0.1 + 0.2 is 0.30, and the estimate is exactly 0.
        ParaCase{"kuruş sums",
                 {paraDebt(kSupplier, 0.1, kT + kParaDay), paraDebt(kSupplier, 0.2, kT + kParaDay)},
                 {{1, 0.3}},
                 {paraBook(1, false)},
                 {},
                 with([](ParaNeredeSnapshot& s) {
                     s.cashTotal = 0.3;
                     s.payables = 0.3;
                     s.dueOut7d = 0.3;
                     s.dueOut30d = 0.3;
                 })}),
    [](const ::testing::TestParamInfo<ParaCase>& info) { return paraCaseName(info.param.name); });

TEST(ParaNeredeSnapshotTest, TheEstimateIsTheBooksAndTheThirtyDayBalanceOfDueDebts)
{
    ParaNeredeSnapshot s;
    s.cashTotal = 2000;
    s.bankTotal = 3000;
    s.dueIn30d = 1500;
    s.dueOut30d = 4000;
    // Neither papers nor the 7-day sums nor the balances enter it.
    s.chequesReceived = 10'000;
    s.receivables = 7'000;
    // Already part of the 1500 due in 30 days; adding it again would give 4000 instead of 2000 +
    // 3000 + 1500 − 4000 = 2500.
    s.dueIn7d = 1500;
    EXPECT_DOUBLE_EQ(s.estimated30dCash(), 2500);
    EXPECT_DOUBLE_EQ(s.availableToday(), 5000);

    ParaNeredeSnapshot cents;
    cents.cashTotal = 0.3;
    cents.dueOut30d = 0.3;
    // Demands exactly zero, where EXPECT_DOUBLE_EQ would allow a small rounding difference.
    EXPECT_EQ(cents.estimated30dCash(), 0.0);
}

// The whole road on a real file: what is stored is read back and summed.
class ParaNeredeLoadTest : public TestEnvironment {};

TEST_F(ParaNeredeLoadTest, ReadsTheBooksPapersAndAccountsOfThisMachine)
{
    FakeClock clock(kParaNow);
    DatabaseHelper& db = DatabaseHelper::instance();
    // The star applies to the id of the insert result, which must hold a value. Persons and books
    // go in first because the later records refer to their ids.
    const qint64 customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")))
             .id;
    const qint64 supplier =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Bora Yapı"), QStringLiteral("tedarikci")))
             .id;
    const qint64 kasa = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    CashBook ziraat(QStringLiteral("Ziraat"));
    ziraat.isBank = true;
    const qint64 bank = db.cash().insertCashBook(ziraat);
    const qint64 gone = db.cash().insertCashBook(CashBook(QStringLiteral("Kapanan")));
    db.cash().insertCash(CashEntry(kasa, 2500, true, {}));
    // The false flag makes this money going out, so the book ends at 2500 − 500 = 2000.
    db.cash().insertCash(CashEntry(kasa, 500, false, {}));
    db.cash().insertCash(CashEntry(bank, 3000, true, {}));
    db.cash().insertCash(CashEntry(gone, 700, true, {}));
    // The entries of a book deleted by hand, as an older program left them.
    db.database().execute(QStringLiteral("DELETE FROM cash_books WHERE id = ?"), {gone});
    // Due in 5 days, so it enters both incoming windows; the supplier's debt in 20 days enters
    // only the longer one.
    db.cari().insertCariHareket(paraDebt(customer, 1500, paraNow() + 5 * kParaDay));
    db.cari().insertCariHareket(paraDebt(supplier, 4000, paraNow() + 20 * kParaDay));
    CekSenet paper = paraPaper(CekSenetYon::alinan, CekSenetTuru::senet, 600);
    // paraPaper fills in the fixed kCustomer, which need not be the id the database gave this
    // customer.
    paper.employeeId = customer;
    db.cari().insertCekSenet(paper);

    const ParaNeredeSnapshot s = ParaNeredeService::load(Clock::nowMs());
    EXPECT_DOUBLE_EQ(s.cashTotal, 2000);
    EXPECT_DOUBLE_EQ(s.bankTotal, 3000);
    EXPECT_DOUBLE_EQ(s.chequesReceived, 600);
    EXPECT_DOUBLE_EQ(s.receivables, 1500);
    EXPECT_DOUBLE_EQ(s.payables, 4000);
    EXPECT_DOUBLE_EQ(s.dueIn7d, 1500);
    EXPECT_DOUBLE_EQ(s.dueOut7d, 0);
    // 2000 + 3000 + 1500 − 4000; the paper of 600 is left out, as are the 700 of the deleted book.
    EXPECT_DOUBLE_EQ(s.estimated30dCash(), 2500);
}

}  // namespace
