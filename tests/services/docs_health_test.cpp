/*
 * Checks what DocsHealth::summarize derives from an employee, a list of documents and the tracked
 * document types: counts, completion percentage, risk, checklist and last action. Each test first
 * sets the tracked types in CategoryStore, then builds documents whose times are offsets from a
 * fake clock, and then reads the summary. The clock stands at kNow, so the results do not depend
 * on the day of the run. The tracked types are shared state behind static calls, which is why the
 * fixture resets them before each test.
 */
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

#include "engine/category_store.h"
#include "services/docs_health.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

constexpr qint64 kDay = 86400000;
// A local time, so dates formatted from it and from its addDays results are local dates too.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 0));

// The catalogue's types the cases use.
const QString kPeriodic = QStringLiteral("Periyodik Muayene");
const QString kTraining = QStringLiteral("İSG Eğitimi");
const QString kContract = QStringLiteral("KKD Zimmet");

class DocsHealthTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The environment puts the system clock back; the cases' clock comes after it.
        m_clock.emplace(kNow);
        // Undoes tracked flags and categories changed by an earlier test before this one chooses
        // its own.
        CategoryStore::resetToBuiltIns();
        m_person.id = 7;
    }

    // Exactly these types are tracked.
    static void trackOnly(const QStringList& names)
    {
        // The loop variable is a copy, so a changed flag takes effect through addOrUpdate and not
        // by the assignment alone.
        for (DocCategory category : CategoryStore::categories()) {
            category.tracked = names.contains(category.name);
            CategoryStore::addOrUpdate(category);
        }
        // A name missing from the catalogue matches no category and would go unnoticed in the
        // loop; the count exposes it. The assertion leaves this helper only, and the calling test
        // carries on.
        ASSERT_EQ(CategoryStore::trackedNames().size(), names.size());
    }

    // expiryFromNow is in milliseconds, negative for a past expiry, and nullopt gives a document
    // without one. A createdAt of 0 stands for one day before now, so the epoch itself cannot be
    // asked for.
    DocumentRecord document(const QString& type, std::optional<qint64> expiryFromNow,
                            qint64 createdAt = 0) const
    {
        DocumentRecord d(
            QStringLiteral("belge"), QStringLiteral("/yok/belge.pdf"), type,
            QStringLiteral("belge.pdf"), QString(), 1, std::nullopt,
            expiryFromNow ? std::optional<qint64>(m_clock->now() + *expiryFromNow) : std::nullopt,
            m_person.id);
        d.createdAt = createdAt ? createdAt : m_clock->now() - kDay;
        return d;
    }

    // Optional so that SetUp decides when the clock is put in place; document() needs it to be
    // there already.
    std::optional<FakeClock> m_clock;
    Employee m_person{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("calisan")};
};

// None of the two tracked types is present, so completion is 0 of 2, and the risk is high although
// nothing has expired.
TEST_F(DocsHealthTest, TwoTrackedTypesAndNoDocumentsIsAllMissingAndHighRisk)
{
    trackOnly({kPeriodic, kTraining});
    const DocsHealth health = DocsHealth::summarize(m_person, {});
    EXPECT_TRUE(health.tracksTypes);
    EXPECT_EQ(health.missingCount, 2);
    EXPECT_EQ(health.completion, 0);
    EXPECT_EQ(health.expiredCount + health.soonCount, 0);
    EXPECT_EQ(health.lastAction, std::nullopt);
    EXPECT_EQ(DocsHealth::riskLabel(health.risk), QStringLiteral("Yüksek"));
    ASSERT_EQ(health.checklist.size(), 2);
    for (const TypeStatus& line : health.checklist) {
        EXPECT_EQ(DocsHealth::statusText(line), QStringLiteral("EKSİK"));
    }
}

struct RiskCase {
    const char* label;
    QStringList tracked;
    // Documents as (type, expiry from now in days; none without expiry).
    QList<std::pair<QString, std::optional<int>>> documents;
    // The expected Turkish label as UTF-8, compared after fromUtf8.
    const char* risk;
    // The sum of expiredCount and soonCount, so a case does not tell which of the two a document
    // fell into.
    int expiringOrExpired;
    // A percentage, or nullopt when no type is tracked and there is nothing to be complete about.
    std::optional<int> completion;
};

class DocsHealthRisk : public DocsHealthTest, public ::testing::WithParamInterface<RiskCase> {};

TEST_P(DocsHealthRisk, RiskCountsAndCompletion)
{
    const RiskCase& c = GetParam();
    trackOnly(c.tracked);
    QList<DocumentRecord> documents;
    for (const auto& [type, days] : c.documents) {
        // kDay is 64 bits wide, which makes the product so as well: 400 days are 34,560,000,000
        // ms, too many for a 32-bit int.
        documents.append(document(type, days ? std::optional<qint64>(*days * kDay) : std::nullopt));
    }
    const DocsHealth health = DocsHealth::summarize(m_person, documents);
    EXPECT_EQ(DocsHealth::riskLabel(health.risk), QString::fromUtf8(c.risk));
    EXPECT_EQ(health.expiredCount + health.soonCount, c.expiringOrExpired);
    EXPECT_EQ(health.completion, c.completion);
    EXPECT_EQ(health.tracksTypes, !c.tracked.isEmpty());
    EXPECT_EQ(health.documentCount, documents.size());
}

// One of three gives 33 and two of three 66.7, rounded to 67. A missing type alone makes the risk
// high, and so does an expired document, which still counts as present: that case expects 100. An
// expiry in 10 days counts as soon and gives the middle risk, one in 31 days does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocsHealthRisk,
    ::testing::Values(
        RiskCase{"nothingTrackedExpiringInTenDays", {}, {{kPeriodic, 10}}, "Orta", 1, std::nullopt},
        RiskCase{
            "nothingTrackedNoExpiry", {}, {{kPeriodic, std::nullopt}}, "Düşük", 0, std::nullopt},
        RiskCase{"oneOfThreePresent",
                 {kPeriodic, kTraining, kContract},
                 {{kPeriodic, std::nullopt}},
                 "Yüksek",
                 0,
                 33},
        RiskCase{"twoOfThreePresentRoundsUp",
                 {kPeriodic, kTraining, kContract},
                 {{kPeriodic, std::nullopt}, {kTraining, 400}},
                 "Yüksek",
                 0,
                 67},
        RiskCase{
            "expiredYesterdayNothingMissing", {kPeriodic}, {{kPeriodic, -1}}, "Yüksek", 1, 100},
        RiskCase{"allPresentOneSoon",
                 {kPeriodic, kTraining},
                 {{kPeriodic, 10}, {kTraining, 200}},
                 "Orta",
                 1,
                 100},
        RiskCase{"allPresentAndCurrent", {kPeriodic}, {{kPeriodic, 31}}, "Düşük", 0, 100}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DocsHealthTest, ChecklistTextsFollowTheStatusOfEachType)
{
    trackOnly({kPeriodic, kTraining, kContract});
    const QDateTime soon = kNow.addDays(10);
    const QDateTime past = kNow.addDays(-3);
    // The offsets are differences between two local date-times rather than multiples of kDay, so
    // the printed dates stay right even if the clocks change in between.
    const DocsHealth health = DocsHealth::summarize(
        m_person, {document(kPeriodic, soon.toMSecsSinceEpoch() - kNow.toMSecsSinceEpoch()),
                   document(kTraining, past.toMSecsSinceEpoch() - kNow.toMSecsSinceEpoch())});
    QStringList texts;
    for (const TypeStatus& line : health.checklist) {
        texts.append(line.typeName + QStringLiteral(": ") + DocsHealth::statusText(line));
    }
    // Comparing whole lists fixes the order of the checklist lines as well as their texts.
    EXPECT_EQ(
        texts,
        (QStringList{kPeriodic + QStringLiteral(": ") +
                         soon.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" — yakında"),
                     kTraining + QStringLiteral(": ") +
                         past.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" — doldu"),
                     kContract + QStringLiteral(": EKSİK")}));
    // Without a date to print, both noExpiry and valid fall back to the plain word for present.
    EXPECT_EQ(DocsHealth::statusText({kPeriodic, DocStatus::noExpiry, std::nullopt}),
              QStringLiteral("var"));
    EXPECT_EQ(DocsHealth::statusText({kPeriodic, DocStatus::valid, std::nullopt}),
              QStringLiteral("var"));
}

// The newest document sits between two older ones, so taking the first or the last entry would
// fail. No type is tracked, which shows that the last action does not depend on tracking.
TEST_F(DocsHealthTest, LastActionIsTheNewestCreationTime)
{
    trackOnly({});
    const qint64 older = kNow.addDays(-20).toMSecsSinceEpoch();
    const qint64 newer = kNow.addDays(-2).toMSecsSinceEpoch();
    const DocsHealth health =
        DocsHealth::summarize(m_person, {document(kPeriodic, std::nullopt, older),
                                         document(kTraining, std::nullopt, newer),
                                         document(kContract, std::nullopt, older)});
    EXPECT_EQ(health.lastAction, newer);
}

}  // namespace
