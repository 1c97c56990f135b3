#include <gtest/gtest.h>

#include "utils/turkish_text.h"

TEST(TurkishText, FoldsCaseAndTurkishLetters)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"İSTANBUL", "istanbul"},
        {"IŞIK", "isik"},
        {"ığdır", "igdir"},
        {"ÇÖĞÜŞ çöğüş", "cogus cogus"},
        {"Âşık Îmâ Ûmran", "asik ima umran"},
        {"i\u0307stanbul", "istanbul"},  // decomposed İ as QString::toLower leaves it
        {"Ali-Veli 42", "ali-veli 42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishText::fold(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(TurkishText, LowerAndUpperFollowTurkishRules)
{
    EXPECT_EQ(TurkishText::toLower(QStringLiteral("IİŞ")), QStringLiteral("ıiş"));
    EXPECT_EQ(TurkishText::toUpper(QStringLiteral("iış")), QStringLiteral("İIŞ"));
    EXPECT_TRUE(
        TurkishText::containsFolded(QStringLiteral("Şükrü Işıklı"), QStringLiteral("isik")));
    EXPECT_TRUE(TurkishText::containsFolded(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(TurkishText::containsFolded(QStringLiteral("abc"), QStringLiteral("x")));
}

TEST(TurkishText, FoldWordsKeepsOnlyLettersAndDigitsBetweenSingleBlanks)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  Ayşe-Nur  ÖZ!", "ayse nur oz"},
        {"No:12/3\tİŞ", "no 12 3 is"},
        {"Café Ähre", "caf hre"},
        {"...", ""},
        {"I\u0307lk ÇALIŞAN ğüş ÂÎÛ", "ilk calisan gus aiu"},
        {"", ""},
    };
    // Appended as bytes, after what the buffer already holds, the fold is the same.
    QByteArray appended("x\n");
    QByteArray expected = appended;
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishText::foldWords(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
        TurkishText::appendFoldedWords(QString::fromUtf8(c.in), appended);
        appended.append('|');
        expected.append(c.out).append('|');
    }
    EXPECT_EQ(appended, expected);
}
