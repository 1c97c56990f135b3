/*
 * Checks whole-number percentages of two counts against a table with exact halves, mixed signs, a
 * zero whole and the largest qint64.
 */
#include <gtest/gtest.h>

#include <limits>

#include "utils/percent.h"

TEST(PercentTest, CountsRoundHalvesAwayFromZeroOnTheExactRatio)
{
    struct Case {
        qint64 part;
        qint64 whole;
        qint64 percent;
    };
    // 1/200 is exactly half a percent and gives 1, 1/201 falls below it and gives 0. A zero whole
    // gives 0 for each part tried.
    const Case cases[] = {
        {23, 40, 58},  // 0.575 × 100 is 57.4999… as a double
        {1, 8, 13},
        {1, 200, 1},
        {1, 201, 0},
        {0, 5, 0},
        {5, 5, 100},
        {2, 3, 67},
        {1, 3, 33},
        {0, 0, 0},
        {7, 0, 0},
        {-23, 40, -58},
        {23, -40, -58},
        {41, 40, 103},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Percent::ofCounts(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
    }
}
