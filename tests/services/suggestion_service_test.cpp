/*
 * Checks how a single suggestion is picked from quotes, projects and open balances. The first
 * tests fill a SuggestionService::Inputs by hand and pass it to evaluate with the current time, so
 * the rules run on plain values; the last one stores rows through DatabaseHelper and goes through
 * load. The fixture sets a FakeClock to kNow and the dates are kNowMs minus a span, so ages at the
 * limits are exact to the millisecond.
 */
#include <memory>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "services/suggestion_service.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

constexpr qint64 kDay = 86400000;
const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));
const qint64 kNowMs = kNow.toMSecsSinceEpoch();

Teklif teklif(TeklifDurumu status, qint64 date, std::optional<qint64> projectId = {})
{
    Teklif t(1, 1000, date);
    t.status = status;
    t.projectId = projectId;
    return t;
}

Project project(qint64 id, const char* name, qint64 createdAt,
                ProjectStatus status = ProjectStatus::aktif)
{
    Project p(QString::fromUtf8(name), std::nullopt);
    p.id = id;
    p.status = status;
    p.createdAt = createdAt;
    return p;
}

CariMutabakat reconciled(qint64 personId, qint64 date)
{
    CariMutabakat m;
    m.employeeId = personId;
    m.date = date;
    return m;
}

}  // namespace

class SuggestionTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The clock is made after the base set-up and dropped before the base tear-down, so it
        // lives strictly inside the environment.
        clock = std::make_unique<FakeClock>(kNow);
    }
    void TearDown() override
    {
        clock.reset();
        TestEnvironment::TearDown();
    }

    std::unique_ptr<FakeClock> clock;
};

TEST_F(SuggestionTest, AllFourFiringGivesOnlyTheAcceptedQuoteInTheSingular)
{
    SuggestionService::Inputs in;
    // The second accepted quote already has project 4, so one is left to count and the title is
    // singular. The waiting quote, the 40-day-old project and the 900 balance lose to it.
    in.teklifler = {teklif(TeklifDurumu::kabulEdildi, kNowMs),
                    teklif(TeklifDurumu::kabulEdildi, kNowMs, 4),
                    teklif(TeklifDurumu::reddedildi, kNowMs),
                    teklif(TeklifDurumu::beklemede, kNowMs - 20 * kDay)};
    in.projects = {project(1, "Depo", kNowMs - 40 * kDay)};
    in.balances = {{5, 900.0}};
    EXPECT_EQ(SuggestionService::evaluate(in, Clock::nowMs()),
              (Suggestion{"Kabul edilen bir teklif henüz projeye dönüştürülmedi",
                          "Teklifler ekranından \"Projeye Dönüştür\" ile işe başlatabilirsin",
                          "teklif"}));
}

TEST_F(SuggestionTest, AProjectFiresAtThirtyWholeDaysAndTheFirstByOrderIsNamed)
{
    SuggestionService::Inputs in;
    // The first project is an hour short of 30 days old; the second is 90 days old but not active.
    // Neither fires.
    in.projects = {project(1, "Ana Bina", kNowMs - 30 * kDay + 3600000),
                   project(2, "Bahçe", kNowMs - 90 * kDay, ProjectStatus::beklemede)};
    EXPECT_FALSE(SuggestionService::evaluate(in, Clock::nowMs()).has_value());

    // Exactly 30 days is enough. Project 3 is named ahead of the older project 4 because it stands
    // earlier in the list.
    in.projects.append(project(3, "Cephe", kNowMs - 30 * kDay));
    in.projects.append(project(4, "Depo", kNowMs - 60 * kDay));
    in.pozlar[3] = {PozKalemi{}};
    EXPECT_EQ(SuggestionService::evaluate(in, Clock::nowMs()),
              (Suggestion{"Cephe için hiç hakediş girilmedi",
                          "Poz listesi hazır — ilk hakedişi hazırlayabilirsin", "proje"}));
    // Having a hakediş, project 3 drops out and project 4 takes its place; it has no poz list, so
    // the hint changes.
    in.hakedisler[3] = {Hakedis(3, kNowMs, 100)};
    EXPECT_EQ(SuggestionService::evaluate(in, Clock::nowMs())->hint,
              QStringLiteral("Poz listesi eklersen hakediş otomatik hesaplanır"));
}

TEST_F(SuggestionTest, TheLargestOpenBalanceNotReconciledLatelyIsNamed)
{
    SuggestionService::Inputs in;
    // Size is compared without the sign, so -500 outranks 200.
    in.balances = {{1, 0.01}, {2, -0.01}, {3, 200.0}, {4, -500.0}};
    in.names = {{3, QStringLiteral("Ayşe")}, {4, QStringLiteral("Demir Ltd")}};
    in.roles = {{3, QStringLiteral("musteri")}, {4, QStringLiteral("tedarikci")}};
    EXPECT_EQ(SuggestionService::evaluate(in, Clock::nowMs()),
              (Suggestion{"Demir Ltd ile hiç mutabakat yapılmamış",
                          "Bakiyesi olan bir tedarikçiyle güncel mutabakat almak işine yarayabilir",
                          "cari"}));

    // The newest reconciliation counts: 4 was reconciled 89 days ago, 3 only long ago.
    in.mutabakatlar[4] = {reconciled(4, kNowMs - 89 * kDay), reconciled(4, kNowMs - 400 * kDay)};
    // Exactly 90 days ago is already stale while 89 days is not, so the smaller balance of 3 is
    // named.
    in.mutabakatlar[3] = {reconciled(3, kNowMs - 90 * kDay)};
    EXPECT_EQ(SuggestionService::evaluate(in, Clock::nowMs())->title,
              QStringLiteral("Ayşe ile son mutabakat 90+ gün önce yapılmış"));

    in.mutabakatlar[3] = {reconciled(3, kNowMs - 10 * kDay)};
    // A quote exactly 14 days old does not count yet, one a second older does, so the title speaks
    // of one quote.
    in.teklifler = {teklif(TeklifDurumu::beklemede, kNowMs - 14 * kDay),
                    teklif(TeklifDurumu::beklemede, kNowMs - 14 * kDay - 1000)};
    EXPECT_EQ(SuggestionService::evaluate(in, Clock::nowMs()),
              (Suggestion{"Bir teklif 14+ gündür beklemede",
                          "Müşteriyle görüşüp karara bağlamak işine yarayabilir", "teklif"}));
}

TEST_F(SuggestionTest, LoadReadsTheLocalDatabase)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    EXPECT_FALSE(SuggestionService::load(Clock::nowMs()).has_value());

    Employee customer(QStringLiteral("Kaya Yapı"), QStringLiteral("musteri"));
    const qint64 personId = *db.persons().insertEmployee(customer).id;
    CariHareket debt;
    debt.employeeId = personId;
    debt.ts = kNowMs;
    debt.amount = 750;
    db.cari().insertCariHareket(debt);
    EXPECT_EQ(SuggestionService::load(Clock::nowMs())->title,
              QStringLiteral("Kaya Yapı ile hiç mutabakat yapılmamış"));

    db.trade().insertTeklif(teklif(TeklifDurumu::beklemede, kNowMs - 20 * kDay));
    db.trade().insertTeklif(teklif(TeklifDurumu::beklemede, kNowMs - 30 * kDay));
    // A reconciliation one day old silences the balance, which leaves the two waiting quotes to be
    // counted in the title.
    db.cari().insertMutabakat(reconciled(personId, kNowMs - kDay));
    EXPECT_EQ(SuggestionService::load(Clock::nowMs())->title,
              QStringLiteral("2 teklif 14+ gündür beklemede"));
}
