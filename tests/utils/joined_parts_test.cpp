#include <gtest/gtest.h>

#include "utils/joined_parts.h"

TEST(JoinedPartsTest, JoinsThePartsThatSaySomethingInOrder)
{
    const QString dot = QStringLiteral(" · ");
    struct Case {
        QStringList parts;
        QString joined;
    };
    const Case cases[] = {
        {{}, QString()},
        {{QString(), QStringLiteral("")}, QString()},
        {{QStringLiteral("Ford Transit")}, QStringLiteral("Ford Transit")},
        {{QStringLiteral("Ford Transit"), QStringLiteral("Ali Kaya")},
         QStringLiteral("Ford Transit · Ali Kaya")},
        // A missing part leaves no separator of its own, wherever it stands.
        {{QString(), QStringLiteral("Ali Kaya")}, QStringLiteral("Ali Kaya")},
        {{QStringLiteral("5 Mart 2026"), QString(), QStringLiteral("not")},
         QStringLiteral("5 Mart 2026 · not")},
        // Blanks are something: only an empty part is left out.
        {{QStringLiteral(" "), QStringLiteral("a")}, QStringLiteral("  · a")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joinPresent(c.parts, dot), c.joined) << c.parts.join(u'|').toStdString();
    }
}
