/*
 * Tests the rules behind a project page: the countdown to the end date, who may see the money
 * sections, material usage and the date range line. Everything is computed from values passed in,
 * with a fixed day standing for today. The countdown yields a number of days or nothing, and tone
 * and text are then derived from that number alone. The two tables vary one condition at a time
 * around the borders where an answer changes.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "engine/project_page_rules.h"
#include "models/user_role.h"

using ProjectPageRules::CountdownTone;

namespace {

const QDate kToday(2026, 3, 10);

// Gives local time. The default hour lies in the middle of the day, for tests where only the date
// matters.
qint64 msOn(const QDate& day, const QTime& time = QTime(13, 0))
{
    return QDateTime(day, time).toMSecsSinceEpoch();
}

// endInDays and endTime place the end date relative to kToday; days is the expected countdown,
// negative once the end has passed.
struct CountdownCase {
    const char* name;
    int endInDays;
    QTime endTime;
    std::optional<int> days;
    CountdownTone tone;
    const char* text;
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, CountsCalendarDaysToTheEnd)
{
    const CountdownCase& c = GetParam();
    Project project(QStringLiteral("Villa"), std::nullopt);
    project.endDate = msOn(kToday.addDays(c.endInDays), c.endTime);
    const std::optional<int> days = ProjectPageRules::countdown(project, kToday);
    // An ASSERT, because the tone and text checks dereference the result.
    ASSERT_EQ(days, c.days);
    EXPECT_EQ(ProjectPageRules::countdownTone(*days), c.tone);
    EXPECT_EQ(ProjectPageRules::countdownText(*days), QString::fromUtf8(c.text));
}

// Dates are subtracted, not times: an end yesterday at 23:59 is one day late although only a
// minute separates it from today. From 0 to 7 days the tone is near, from 8 it is far, and below 0
// it is overdue. The overdue text drops the sign, so -31 reads as 31 days.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownTest,
    ::testing::Values(
        CountdownCase{"today", 0, QTime(0, 0), 0, CountdownTone::near, "0 gün kaldı"},
        CountdownCase{"todayLate", 0, QTime(23, 59), 0, CountdownTone::near, "0 gün kaldı"},
        CountdownCase{"inAWeek", 7, QTime(8, 0), 7, CountdownTone::near, "7 gün kaldı"},
        CountdownCase{"inEightDays", 8, QTime(0, 1), 8, CountdownTone::far, "8 gün kaldı"},
        CountdownCase{"yesterday", -1, QTime(23, 59), -1, CountdownTone::overdue, "1 gün gecikti"},
        CountdownCase{"monthAgo", -31, QTime(12, 0), -31, CountdownTone::overdue,
                      "31 gün gecikti"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectCountdownTest, NoEndDateOrAClosedProjectHasNoCountdown)
{
    Project open(QStringLiteral("Villa"), std::nullopt);
    EXPECT_FALSE(ProjectPageRules::countdown(open, kToday).has_value());
    // The closed copies get an end date so that only their status can remove the countdown. The
    // open project is given the same date afterwards and, while on hold as beklemede, still counts
    // 3 days.
    for (ProjectStatus status : {ProjectStatus::tamamlandi, ProjectStatus::iptal}) {
        Project closed = open;
        closed.endDate = msOn(kToday.addDays(3));
        closed.status = status;
        EXPECT_FALSE(ProjectPageRules::countdown(closed, kToday).has_value());
    }
    open.endDate = msOn(kToday.addDays(3));
    open.status = ProjectStatus::beklemede;
    EXPECT_EQ(ProjectPageRules::countdown(open, kToday), 3);
}

// An empty role stands for having no user at all, not for a user without a role.
struct ViewerCase {
    const char* name;
    std::optional<const char*> role;
    std::optional<qint64> person;
    std::optional<qint64> manager;
    bool sees;
};

class MoneySectionsTest : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(MoneySectionsTest, OnlyTheOwnerAndTheProjectsOwnManagerSeeTheMoney)
{
    const ViewerCase& c = GetParam();
    Project project(QStringLiteral("Villa"), std::nullopt);
    project.managerId = c.manager;
    // Stays empty when the case names no role. The rule treats a missing viewer like the owner and
    // shows the money sections.
    std::optional<AppUser> viewer;
    if (c.role) {
        AppUser user;
        user.role = QString::fromLatin1(*c.role);
        user.employeeId = c.person;
        viewer = user;
    }
    EXPECT_EQ(ProjectPageRules::showsMoneySections(viewer, project), c.sees);
}

// A manager needs the right role and an employee id equal to the project's manager id. The
// "personel" and "sef" cases match on the id, 5 and 5, and are still refused for their role. With
// both ids empty a plain comparison of the two optionals would be true, so the rule has to demand
// an actual id as well.
INSTANTIATE_TEST_SUITE_P(Table, MoneySectionsTest,
                         ::testing::Values(ViewerCase{"owner", std::nullopt, std::nullopt, 5, true},
                                           ViewerCase{"patron", "patron", std::nullopt, 5, true},
                                           ViewerCase{"legacyOwner", "yonetici", std::nullopt, 5,
                                                      true},
                                           ViewerCase{"personel", "personel", 5, 5, false},
                                           ViewerCase{"ownManager", "proje_muduru", 5, 5, true},
                                           ViewerCase{"otherManager", "proje_muduru", 6, 5, false},
                                           ViewerCase{"unlinkedManagerNoManager", "proje_muduru",
                                                      std::nullopt, std::nullopt, false},
                                           ViewerCase{"chiefAsManager", "sef", 5, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quantities are added whatever the direction of the movement: 2.5 out and 10 in give 12.5 for
// material 4. Materials appear in the order they are first met, so the caller must pass movements
// newest first to get the order named here.
TEST(MaterialUsageTest, SumsPerMaterialInTheOrderOfTheNewestMovement)
{
    const auto movement = [](qint64 material, StokHareketTuru kind, double quantity) {
        StokHareket m(material, 0, kind, quantity, {});
        return m;
    };
    const auto usage = ProjectPageRules::materialUsage(
        {movement(4, StokHareketTuru::cikis, 2.5), movement(9, StokHareketTuru::cikis, 1),
         movement(4, StokHareketTuru::giris, 10), movement(7, StokHareketTuru::cikis, 3)});
    // A list of pairs, not a map, because the order is part of the result.
    const QList<std::pair<qint64, double>> expected{{4, 12.5}, {9, 1}, {7, 3}};
    EXPECT_EQ(usage, expected);
    EXPECT_TRUE(ProjectPageRules::materialUsage({}).isEmpty());
}

// The separator appears only when both dates are set. A single date stands alone, whether it is
// the start or the end, and no dates give an empty string.
TEST(ProjectDateRangeTest, ShowsTheDatesThatAreSet)
{
    Project project(QStringLiteral("Villa"), std::nullopt);
    EXPECT_EQ(ProjectPageRules::dateRange(project), QString());
    project.startDate = msOn(QDate(2026, 1, 5));
    EXPECT_EQ(ProjectPageRules::dateRange(project), QStringLiteral("05 Oca 2026"));
    project.endDate = msOn(QDate(2026, 12, 31));
    EXPECT_EQ(ProjectPageRules::dateRange(project), QStringLiteral("05 Oca 2026 – 31 Ara 2026"));
    project.startDate.reset();
    EXPECT_EQ(ProjectPageRules::dateRange(project), QStringLiteral("31 Ara 2026"));
}

}  // namespace
