/*
 * Stores a small firm in the test database and computes two cash views from it twice, once through
 * each service's load and once through evaluate over full rows read by the test. The two results
 * must agree with each other and with figures written into the case, so an error shared by both
 * paths is caught too. Persons are stored first because movements and papers refer to their ids;
 * papers and cash follow, and the reads come after the last write. Both paths use the same fixed
 * moment.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <QDateTime>

#include "db/database_helper.h"
#include "engine/nakit_kriz_service.h"
#include "engine/para_nerede_service.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

// The two cash views read only the columns their sums need (the persons' ids and roles, the
// movements without their links); on a stored firm they must come to what the same sums give
// over whole rows.
namespace {

// Turns a readable case name into one GoogleTest accepts, for example "an empty firm" into
// "an_empty_firm". The cast keeps isalnum defined for bytes that are negative as char.
std::string leanCaseName(const char* name)
{
    std::string out;
    for (const char* c = name; *c != 0; ++c) {
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return out;
}

// Milliseconds in a day: 24 * 60 * 60 * 1000.
constexpr qint64 kLeanDay = 86'400'000;
const QDateTime kLeanNow(QDate(2026, 4, 14), QTime(9, 30));
// A person id no stored person has: movements left by a person deleted by hand.
constexpr int kGonePerson = -1;

// Days count from kLeanNow, so a negative number is a due date already past, and an empty one
// leaves the movement without a due date.
struct LeanMove {
    int person;  // index into the case's roles, or kGonePerson
    CariHareketTuru tur;
    double amount;
    std::optional<int> dueInDays;
    const char* note = "";
};

// Has no person of its own: the test gives every paper to the first person of the case.
struct LeanPaper {
    CekSenetYon yon;
    CekSenetTuru tur;
    double amount;
    int dueInDays;
    CekSenetDurumu status = CekSenetDurumu::portfoyde;
};

// The cases fill this by position, so the last four numbers are cash, receivables, payables and
// events, in that order. A new field in the middle would shift them silently.
struct LeanCase {
    const char* name;
    QStringList roles;
    QList<LeanMove> moves;
    QList<LeanPaper> papers;
    double cashIn = 0;  // one cash box's income
    // What the lean reads must give, beside agreeing with the whole rows.
    double receivables = 0;
    double payables = 0;
    qsizetype events = 0;
};

class CashViewsLeanRead : public TestEnvironment, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(CashViewsLeanRead, SameFiguresAsOverWholeRows)
{
    FakeClock clock(kLeanNow);
    const qint64 now = kLeanNow.toMSecsSinceEpoch();
    const LeanCase& c = GetParam();
    DatabaseHelper& db = DatabaseHelper::instance();
    // Position i holds the database id of the person made from role i, which is how a move's index
    // finds its person.
    QList<qint64> ids;
    for (const QString& role : c.roles) {
        ids.append(*db.persons()
                        .insertEmployee(Employee(QStringLiteral("Kişi %1").arg(ids.size()), role))
                        .id);
    }
    // Puts project 3 in place before the movements below name it as their project.
    DbProbe::addRows(QStringLiteral("projects"), {3});
    for (const LeanMove& move : c.moves) {
        // The id 9999 stands for a person who was never stored; using the marker -1 as an index
        // into ids would be out of range.
        const qint64 person = move.person == kGonePerson ? 9999 : ids[move.person];
        CariHareket h(person, move.tur, move.amount, QString::fromUtf8(move.note));
        if (move.dueInDays) {
            h.dueDate = now + *move.dueInDays * kLeanDay;
        }
        // Both links are filled in on every movement, so the whole rows really carry data that the
        // lean read leaves out, and the figures must not depend on it.
        h.documentId = 7;
        h.projectId = 3;
        if (move.person == kGonePerson) {
            // Left from before writes checked their person: stored as it was.
            db.database().insert(QStringLiteral("cari_hareketleri"), h.toMap());
        } else {
            db.cari().insertCariHareket(h);
        }
    }
    for (const LeanPaper& p : c.papers) {
        // Falls back to person id 1 when the case has no roles, so that the paper still names
        // someone.
        CekSenet paper(p.yon, p.tur, ids.value(0, 1), p.amount, now + p.dueInDays * kLeanDay, {},
                       {});
        paper.status = p.status;
        if (ids.isEmpty()) {
            // A paper of a person who is gone, stored as it was.
            db.database().insert(QStringLiteral("cek_senet"), paper.toMap());
        } else {
            db.cari().insertCekSenet(paper);
        }
    }
    // A case without cash gets no cash box at all, which also covers a firm with none.
    if (c.cashIn > 0) {
        const qint64 kasa = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        db.cash().insertCash(CashEntry(kasa, c.cashIn, true, {}));
    }

    const QList<CariHareket> whole = db.cari().getAllCariHareketler();
    const QList<EmployeeRole> roles = EmployeeRole::of(db.persons().getEmployees());
    const QList<CekSenet> papers = db.cari().getCekSenetler();

    const ParaNeredeSnapshot snapshot = ParaNeredeService::load(now);
    // Only the movements, papers, roles and cash are handed over here; load has to find the same
    // inputs by itself from the database.
    EXPECT_EQ(snapshot, ParaNeredeService::evaluate(whole, db.cash().cashBookBalances(),
                                                    db.cash().getCashBooks(), papers, roles, now));
    EXPECT_DOUBLE_EQ(snapshot.receivables, c.receivables);
    EXPECT_DOUBLE_EQ(snapshot.payables, c.payables);

    const CashCrisisResult lean = NakitKrizService::load(kLeanNow);
    // The case's cash can stand in for the stored balance because the single income entry is the
    // only cash written.
    const CashCrisisResult full =
        NakitKrizService::evaluate(whole, papers, roles, c.cashIn, kLeanNow);
    // Both sizes are asserted before the loop, which uses one index for the two lists.
    ASSERT_EQ(lean.events.size(), c.events);
    ASSERT_EQ(full.events.size(), c.events);
    for (qsizetype i = 0; i < lean.events.size(); ++i) {
        EXPECT_EQ(lean.events[i].date, full.events[i].date);
        EXPECT_DOUBLE_EQ(lean.events[i].amount, full.events[i].amount);
        EXPECT_EQ(lean.events[i].label, full.events[i].label);
    }
    ASSERT_EQ(lean.points.size(), full.points.size());
    for (qsizetype i = 0; i < lean.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(lean.points[i].balance, full.points[i].balance);
    }
    // The crisis date and balance are compared in every case, including those where the figures
    // lead to none.
    EXPECT_EQ(lean.crisisDate, full.crisisDate);
    EXPECT_EQ(lean.crisisBalance, full.crisisBalance);
}

using T = CariHareketTuru;
// Positions matter to the moves below: 0 and 3 are customers, 1 is a supplier and 2 a worker.
const QStringList kMixed = {QStringLiteral("musteri"), QStringLiteral("tedarikci"),
                            QStringLiteral("calisan"), QStringLiteral("musteri")};

// In the second case the customers owe 1200 - 200 = 1000 and 50.25 + 100 = 150.25, together
// 1150.25. In the third the supplier is overpaid, 300 - 500 = -200, yet payables stay 0 and
// receivables do not gain 200. In the last, payables are 250 + 90 = 340 and receivables 400: no
// paper's amount enters either sum, and a due date 100 days away does not keep the debt out.
INSTANTIATE_TEST_SUITE_P(
    Firms, CashViewsLeanRead,
    ::testing::Values(
        LeanCase{"an empty firm", {}, {}, {}, 0, 0, 0, 0},
        LeanCase{"customers and a supplier with notes and without",
                 kMixed,
                 {{0, T::borc, 1200, 3, "Hakediş 1"},
                  {0, T::odeme, 200, std::nullopt},
                  {1, T::borc, 800, 10},
                  {3, T::borc, 50.25, 40, "Kira"},
                  {3, T::borc, 100, std::nullopt}},
                 {},
                 500,
                 1150.25,
                 800,
                 3},
        LeanCase{"workers and persons gone count nowhere",
                 kMixed,
                 {{2, T::borc, 9000, 2, "Avans"},
                  {kGonePerson, T::borc, 7000, 2},
                  {1, T::borc, 300, 5},
                  {1, T::odeme, 500, 1}},
                 {},
                 100,
                 0,
                 0,
                 1},
        LeanCase{"papers and debts past the horizon",
                 {QStringLiteral("musteri"), QStringLiteral("tedarikci")},
                 {{0, T::borc, 400, 100}, {1, T::borc, 250, -3}, {1, T::borc, 90, 89}},
                 {{CekSenetYon::alinan, CekSenetTuru::cek, 300, 4},
                  {CekSenetYon::verilen, CekSenetTuru::senet, 700, 6},
                  {CekSenetYon::alinan, CekSenetTuru::cek, 900, 5, CekSenetDurumu::tahsilEdildi}},
                 0,
                 400,
                 340,
                 3}),
    [](const ::testing::TestParamInfo<LeanCase>& info) { return leanCaseName(info.param.name); });

}  // namespace
