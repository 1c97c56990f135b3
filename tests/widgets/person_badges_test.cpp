// Every list draws a person's badge with the same initials: the first and the last word's
// letters, as the person directory does, in the directory, the current accounts and leave.
#include <QImage>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "models/employee.h"
#include "support/ui_test_environment.h"
#include "widgets/cari_badge.h"
#include "widgets/person_avatar.h"

namespace {

constexpr int kRadius = 20;
const QColor kColor(0x1F, 0x6F, 0xB2);

struct BadgeCase {
    const char* list;
    std::function<QImage(const QString& name)> draw;
};

void PrintTo(const BadgeCase& c, std::ostream* out)
{
    *out << c.list;
}

const BadgeCase kCases[] = {
    {"persons",
     [](const QString& name) {
         Employee person(name, QStringLiteral("calisan"));
         person.color = kColor.rgba();
         return PersonAvatar::pixmap(person, kRadius).toImage();
     }},
    // The current-account list, its quick view and the leave list's worker rows.
    {"currentAccountsAndLeave",
     [](const QString& name) { return CariBadge::pixmap(name, kColor, kRadius).toImage(); }},
};

class PersonBadgeTest : public UiTestEnvironment,
                        public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(PersonBadgeTest, TheBadgeSaysTheFirstAndLastWordsLetters)
{
    const BadgeCase& c = GetParam();
    const QImage aliVeli = c.draw(QStringLiteral("Ali Veli"));
    // The same two letters draw the same badge; another last word draws another.
    EXPECT_EQ(aliVeli, c.draw(QStringLiteral("Ahmet Can Vural")));
    EXPECT_NE(aliVeli, c.draw(QStringLiteral("Ali Yılmaz")));
    EXPECT_NE(aliVeli, c.draw(QStringLiteral("Ali")));
    EXPECT_EQ(c.draw(QStringLiteral("ilker inci")), c.draw(QStringLiteral("İsmail İnan")));
}

INSTANTIATE_TEST_SUITE_P(Lists, PersonBadgeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.list); });

}  // namespace
