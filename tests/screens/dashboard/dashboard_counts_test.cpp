// Counts of records read with Turkish grouping on the dashboard's hero and on every tile.
#include <QLabel>

#include <gtest/gtest.h>

#include "screens/dashboard/dashboard_hero.h"
#include "screens/dashboard/module_tile.h"
#include "support/ui_test_environment.h"

namespace {

// A figure and its expected text: dots part groups of three digits from the right, so 49250 reads
// "49.250" while 950 has no dot.
struct CountCase {
    int count;
    const char* shown;
};

class DashboardCountTest : public UiTestEnvironment,
                           public ::testing::WithParamInterface<CountCase> {};

TEST_P(DashboardCountTest, HeroAndTilesGroupTheirCounts)
{
    const CountCase c = GetParam();
    const QString shown = QString::fromUtf8(c.shown);
    // All three figures get the same count, so one expected text serves every label; the name in
    // the failure message tells which label differs.
    DashboardHero hero(c.count, c.count, c.count);
    for (const char* name : {"heroDocumentCount", "heroPersonCount", "heroTypeCount"}) {
        const QLabel* label = findIn<QLabel>(&hero, name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), shown) << name;
    }
    ModuleTile tile(Qt::darkBlue, QStringLiteral("event_note"), QStringLiteral("Ajanda"));
    // The tile is not shown: badgeText() gives the text without a window.
    tile.setCount(c.count);
    EXPECT_EQ(tile.badgeText(), shown);
}

INSTANTIATE_TEST_SUITE_P(Counts, DashboardCountTest,
                         ::testing::Values(CountCase{7, "7"}, CountCase{950, "950"},
                                           CountCase{5000, "5.000"}, CountCase{49250, "49.250"},
                                           CountCase{1250000, "1.250.000"}));

class ModuleTileBadge : public UiTestEnvironment {};

TEST_F(ModuleTileBadge, NoCountAndALockShowNoFigure)
{
    ModuleTile tile(Qt::darkBlue, QStringLiteral("event_note"), QStringLiteral("Ajanda"));
    // A tile that was never given a count has an empty badge, not "0".
    EXPECT_EQ(tile.badgeText(), QString());
    // The count is set before the lock, so the empty badge below shows that locking hides a figure
    // the tile already had.
    tile.setCount(12);
    tile.setLocked(true);
    EXPECT_EQ(tile.badgeText(), QString());
}

}  // namespace
