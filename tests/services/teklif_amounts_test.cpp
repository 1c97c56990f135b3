#include <gtest/gtest.h>

#include "services/teklif_amounts.h"
#include "utils/turkish_format.h"

namespace {

struct KurusCase {
    double amount;
    double expected;
};

class TeklifKurusTest : public ::testing::TestWithParam<KurusCase> {};

TEST_P(TeklifKurusTest, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(TeklifAmounts::toKurus(GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, TeklifKurusTest,
                         ::testing::Values(KurusCase{0.1 + 0.1 + 0.1, 0.3}, KurusCase{1.005, 1.01},
                                           KurusCase{2.675, 2.68}, KurusCase{0.125, 0.13},
                                           KurusCase{0.1249, 0.12}, KurusCase{-1.005, -1.01},
                                           KurusCase{250.1, 250.1}, KurusCase{1500, 1500},
                                           KurusCase{0, 0}, KurusCase{99.995, 100.0}));

struct FieldCase {
    double value;
    const char* text;
};

class TeklifFieldTextTest : public ::testing::TestWithParam<FieldCase> {};

// Every text a field gets must read back through the shared amount reader as the same number.
TEST_P(TeklifFieldTextTest, WritesTextThatReadsBackAsItself)
{
    const QString text = TeklifAmounts::fieldText(GetParam().value);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
    if (!text.isEmpty()) {
        EXPECT_EQ(TurkishFormat::parseAmount(text), GetParam().value) << text.toStdString();
        EXPECT_EQ(TeklifAmounts::readField(text), GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, TeklifFieldTextTest,
                         ::testing::Values(FieldCase{1500, "1500.0"}, FieldCase{12.25, "12.25"},
                                           FieldCase{2.5, "2.5"}, FieldCase{250.1, "250.1"},
                                           FieldCase{1.125, "1,125"}, FieldCase{12.345, "12,345"},
                                           FieldCase{0.5, "0.5"}, FieldCase{0.125, "0.125"},
                                           FieldCase{100, "100.0"},
                                           FieldCase{1234567.891, "1234567.891"},
                                           FieldCase{0, ""}));

TEST(TeklifAmountsTest, SumsEveryDecimalAndShowsWholeQuantities)
{
    const QList<TeklifKalemi> lines{
        TeklifKalemi(1, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 2.5, 100),
        TeklifKalemi(1, 1, QStringLiteral("Boya"), QStringLiteral("adet"), 1, 0.1)};
    EXPECT_DOUBLE_EQ(TeklifAmounts::toplam(lines), 250.1);
    EXPECT_EQ(TeklifAmounts::toplam({}), 0);
    const QList<TeklifKalemi> tenths(3, TeklifKalemi(1, 0, {}, {}, 1, 0.1));
    EXPECT_NE(TeklifAmounts::toplam(tenths), 0.3);
    EXPECT_EQ(TeklifAmounts::fieldText(TeklifAmounts::toKurus(TeklifAmounts::toplam(tenths))),
              QStringLiteral("0.3"));

    EXPECT_EQ(TeklifAmounts::wholeQuantity(2.5), QStringLiteral("3"));
    EXPECT_EQ(TeklifAmounts::wholeQuantity(2.4), QStringLiteral("2"));
    EXPECT_EQ(TeklifAmounts::wholeQuantity(1125), QStringLiteral("1.125"));
    EXPECT_EQ(TeklifAmounts::readField(QStringLiteral("abc")), 0);
    EXPECT_EQ(TeklifAmounts::readField(QStringLiteral(" 12,5 ")), 12.5);
}

}  // namespace
