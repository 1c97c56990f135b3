/*
 * Checks the cash projection: from a starting balance, expected debts and papers are applied in
 * date order, and the first time the balance is below zero is reported as the crisis. The table
 * calls evaluate() with hand-made input and compares events, running balances, crisis date and
 * crisis balance. The load tests write books, entries and debts to the test database and let
 * load() collect the same input from there. A FakeClock set to kKrizNow must exist before
 * Clock::now() is read, since the due dates are offsets from that moment.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <QDateTime>

#include "db/database_helper.h"
#include "engine/nakit_kriz_service.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

// A case's name as gtest takes it: letters and digits, the rest as underscores.
std::string krizCaseName(const char* name)
{
    std::string out;
    for (const char* c = name; *c != 0; ++c) {
        // isalnum is undefined for a negative char, hence the cast. Names differing only in
        // punctuation would become the same test name, so keep them apart by their letters.
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return out;
}

constexpr qint64 kKrizDay = 86'400'000;
const QDateTime kKrizNow(QDate(2026, 4, 14), QTime(9, 30));

qint64 krizNow()
{
    return kKrizNow.toMSecsSinceEpoch();
}

// The direction of the money is not set here: it follows from the person's role, incoming for
// "musteri" and outgoing for "tedarikci". A note becomes the event's label; without one the event
// gets a general label.
CariHareket krizDebt(qint64 personId, double amount, std::optional<qint64> due,
                     const char* note = "")
{
    CariHareket h(personId, CariHareketTuru::borc, amount, QString::fromUtf8(note));
    h.dueDate = due;
    return h;
}

EmployeeRole krizPerson(qint64 id, const char* role)
{
    return {id, QString::fromLatin1(role)};
}

// crisisAfterDays counts from krizNow(), 0 meaning today. Without it no crisis is expected and
// crisisBalance is not read.
struct KrizCase {
    const char* name;
    double start;
    QList<CariHareket> hareketler;
    QList<CekSenet> papers;
    QStringList labels;
    QList<double> balances;  // the points after the start
    std::optional<qint64> crisisAfterDays;
    double crisisBalance = 0;
};

class NakitKrizEvaluate : public ::testing::TestWithParam<KrizCase> {};

TEST_P(NakitKrizEvaluate, Projection)
{
    FakeClock clock(kKrizNow);
    const QList<EmployeeRole> persons = {krizPerson(1, "musteri"), krizPerson(2, "tedarikci"),
                                         krizPerson(3, "calisan")};
    const KrizCase& c = GetParam();
    const CashCrisisResult result =
        NakitKrizService::evaluate(c.hareketler, c.papers, persons, c.start, Clock::now());
    QStringList labels;
    for (const CashFlowEvent& event : result.events) {
        labels.append(event.label);
    }
    EXPECT_EQ(labels, c.labels);
    // One point for the start and one after each event. The loop below relies on this when it
    // begins at index 1.
    ASSERT_EQ(result.points.size(), result.events.size() + 1);
    EXPECT_EQ(result.points.first().date, kKrizNow);
    EXPECT_DOUBLE_EQ(result.points.first().balance, c.start);
    QList<double> balances;
    for (qsizetype i = 1; i < result.points.size(); ++i) {
        balances.append(result.points[i].balance);
    }
    // An exact comparison of doubles: 0.3 - 0.1 has to come out as 0.2, not as the
    // 0.19999999999999998 that plain subtraction gives.
    EXPECT_EQ(balances, c.balances);
    // Stops on a mismatch, because both optionals are dereferenced below.
    ASSERT_EQ(result.crisisDate.has_value(), c.crisisAfterDays.has_value());
    if (c.crisisAfterDays) {
        EXPECT_EQ(result.crisisDate->toMSecsSinceEpoch(),
                  krizNow() + *c.crisisAfterDays * kKrizDay);
        EXPECT_DOUBLE_EQ(*result.crisisBalance, c.crisisBalance);
    } else {
        EXPECT_FALSE(result.crisisBalance.has_value());
    }
}

// Has to stay below kKrizNow: globals of one file are initialised in order, and krizNow() reads
// that object.
const qint64 kK = krizNow();

// Each paper is worth 100, so a received and a given one cancel out.
CekSenet krizPaper(CekSenetYon yon, CekSenetTuru tur, CekSenetDurumu status, int days)
{
    CekSenet paper(yon, tur, 1, 100, kK + days * kKrizDay, {}, {});
    paper.status = status;
    return paper;
}

// The first debts are listed out of order: by date, 1000 - 1500 = -500 on day 5 is the crisis, and
// + 2000 gives 1500 on day 6. A debt exactly at kHorizonMs counts; one a millisecond later, or due
// yesterday, does not. Of the papers only those in portfoyde count: + 100 on day 2, - 100 on day
// 3, and the resulting zero is no crisis. A start of -100 is a crisis on day 0 with that balance,
// even if a later item lifts it to 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, NakitKrizEvaluate,
    ::testing::Values(
        KrizCase{"nothing", 0, {}, {}, {}, {}, std::nullopt},
        KrizCase{"a supplier debt before a customer debt",
                 1000,
                 {krizDebt(1, 2000, kK + 6 * kKrizDay), krizDebt(2, 1500, kK + 5 * kKrizDay)},
                 {},
                 {"Beklenen ödeme", "Beklenen tahsilat"},
                 {-500, 1500},
                 5,
                 -500},
        KrizCase{"the horizon to the millisecond, a debt due yesterday",
                 0,
                 {krizDebt(1, 10, kK + NakitKrizService::kHorizonMs, "Hakediş"),
                  krizDebt(1, 20, kK + NakitKrizService::kHorizonMs + 1),
                  krizDebt(1, 30, kK - kKrizDay)},
                 {},
                 {"Hakediş"},
                 {10},
                 std::nullopt},
        KrizCase{
            "papers in the portfolio only",
            0,
            {},
            {krizPaper(CekSenetYon::alinan, CekSenetTuru::cek, CekSenetDurumu::portfoyde, 2),
             krizPaper(CekSenetYon::verilen, CekSenetTuru::senet, CekSenetDurumu::portfoyde, 3),
             krizPaper(CekSenetYon::alinan, CekSenetTuru::cek, CekSenetDurumu::tahsilEdildi, 1),
             krizPaper(CekSenetYon::alinan, CekSenetTuru::cek, CekSenetDurumu::karsiliksiz, 1),
             krizPaper(CekSenetYon::verilen, CekSenetTuru::cek, CekSenetDurumu::iadeEdildi, 1)},
            {"Tahsil edilecek çek", "Ödenecek senet"},
            {100, 0},
            std::nullopt},
        // Cash below zero is a crisis today, whatever comes later.
        KrizCase{"a negative start is a crisis today", -100, {}, {}, {}, {}, 0, -100},
        KrizCase{"an incoming item that leaves it negative",
                 -100,
                 {krizDebt(1, 50, kK + kKrizDay)},
                 {},
                 {"Beklenen tahsilat"},
                 {-50},
                 0,
                 -100},
        KrizCase{"an incoming item that ends it",
                 -100,
                 {krizDebt(1, 500, kK + kKrizDay)},
                 {},
                 {"Beklenen tahsilat"},
                 {400},
                 0,
                 -100},
        // In lira 0.3 - 0.1 - 0.2 comes out a hair below zero; in kuruş it is exactly zero.
        KrizCase{"a balance of exactly zero",
                 0.3,
                 {krizDebt(2, 0.1, kK + kKrizDay), krizDebt(2, 0.2, kK + 2 * kKrizDay)},
                 {},
                 {"Beklenen ödeme", "Beklenen ödeme"},
                 {0.2, 0},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<KrizCase>& info) { return krizCaseName(info.param.name); });

class NakitKrizLoadTest : public TestEnvironment {};

// Only existing books count: entries left under a deleted book's id are not cash.
TEST_F(NakitKrizLoadTest, StartsFromTheBalancesOfTheBooksThatExist)
{
    FakeClock clock(kKrizNow);
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 kasa = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 gone = db.cash().insertCashBook(CashBook(QStringLiteral("Kapanan")));
    db.cash().insertCash(CashEntry(kasa, 1000, true, {}));
    db.cash().insertCash(CashEntry(gone, 5000, true, {}));
    // Deletes the book's row directly, so that its entry of 5000 stays behind. Were it counted,
    // the start would be 6000 and the debt of 1500 would cause no crisis.
    db.database().execute(QStringLiteral("DELETE FROM cash_books WHERE id = ?"), {gone});
    // The role matters: as a "tedarikci" this person's debt is money going out, which takes 1000
    // down to -500.
    const qint64 supplier =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Bora Yapı"), QStringLiteral("tedarikci")))
             .id;
    db.cari().insertCariHareket(krizDebt(supplier, 1500, kK + 5 * kKrizDay));

    const CashCrisisResult result = NakitKrizService::load(Clock::now());
    EXPECT_DOUBLE_EQ(result.startBalance, 1000);
    ASSERT_TRUE(result.crisisDate);
    EXPECT_DOUBLE_EQ(*result.crisisBalance, -500);
    // The crisis lies five days ahead, so it exists without being today's.
    EXPECT_FALSE(result.isCrisisNow());
}

// A negative cash position is today's crisis, dated from the entry after which the books went
// below zero the last time (an earlier dip that was made good does not count).
TEST_F(NakitKrizLoadTest, CashBelowZeroIsACrisisSinceTheDayItWentThere)
{
    FakeClock clock(kKrizNow);
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 kasa = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 banka = db.cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    // The amount is passed as a positive number and the flag gives its direction. The time is set
    // by hand, since the crisis date is read from it.
    const auto entry = [&](qint64 book, double amount, bool income, int daysAgo) {
        CashEntry cash(book, amount, income, {});
        cash.ts = kK - daysAgo * kKrizDay;
        db.cash().insertCash(cash);
    };
    // The sum over both books runs 1000, -500, 1500, -1000, -800. It was below zero from day 15 to
    // day 12 before now, recovered, and fell again on day 6, which is the date expected. The
    // income three days ago reduces the shortfall without ending it, so the date stays. The banka
    // book taken alone has been negative since day 15.
    entry(kasa, 1000, true, 20);
    entry(banka, 1500, false, 15);
    entry(kasa, 2000, true, 12);
    entry(banka, 2500, false, 6);
    entry(kasa, 200, true, 3);
    EXPECT_EQ(db.cash().negativeSince(), kK - 6 * kKrizDay);

    const CashCrisisResult result = NakitKrizService::load(Clock::now());
    EXPECT_DOUBLE_EQ(result.startBalance, -800);
    EXPECT_TRUE(result.isCrisisNow());
    ASSERT_TRUE(result.crisisDate);
    // Here the crisis is dated in the past, from negativeSince(), whereas evaluate() called
    // without such a date puts it at the current moment.
    EXPECT_EQ(result.crisisDate->toMSecsSinceEpoch(), kK - 6 * kKrizDay);
    EXPECT_DOUBLE_EQ(*result.crisisBalance, -800);

    // Brings the sum from -800 to exactly zero, which is no longer negative.
    entry(kasa, 800, true, 1);
    EXPECT_EQ(db.cash().negativeSince(), std::nullopt);
    EXPECT_FALSE(NakitKrizService::load(Clock::now()).crisisDate);
}

}  // namespace
