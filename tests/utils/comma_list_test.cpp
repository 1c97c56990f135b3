#include <gtest/gtest.h>

#include "utils/comma_list.h"

TEST(CommaListTest, KeepsTrimmedPiecesInOrderAndLeavesOutEmptyOnes)
{
    struct Case {
        QString typed;
        QStringList pieces;
    };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral(",, ,"), {}},
        {QStringLiteral("Ali"), {QStringLiteral("Ali")}},
        {QStringLiteral(" Ali , Veli "), {QStringLiteral("Ali"), QStringLiteral("Veli")}},
        // Repeats and case stay as typed: the list is the user's own.
        {QStringLiteral("Ali,,ali, ALİ ,Ali"),
         {QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("ALİ"),
          QStringLiteral("Ali")}},
        // Blanks inside a piece are kept; only commas divide.
        {QStringLiteral("iş güvenliği;ISG, ehliyet\tB"),
         {QStringLiteral("iş güvenliği;ISG"), QStringLiteral("ehliyet\tB")}},
        {QStringLiteral("\n Mehmet Çelik \t,"), {QStringLiteral("Mehmet Çelik")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitCommaList(c.typed), c.pieces) << c.typed.toStdString();
    }
}
