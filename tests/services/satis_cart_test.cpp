/*
 * Checks the sale cart, whose lines keep quantity and price as the texts a user typed and turn
 * them into numbers on reading. Adding a material creates a line or raises the existing one, and
 * the edits go in through setQuantityText and setPriceText. From these texts come miktar(),
 * birimFiyat(), total() and saleLines(), while firstUnread() points at a text that is no number.
 * In the texts a comma marks decimals and a dot groups thousands.
 */
#include <gtest/gtest.h>

#include "services/satis_cart.h"

namespace {

// A sale price left at 0 stands for a material without a price; the cart then starts its line with
// an empty price text.
StokMalzeme material(qint64 id, const QString& name, double salePrice = 0)
{
    StokMalzeme m(name);
    m.id = id;
    m.unit = QStringLiteral("adet");
    m.salePrice = salePrice;
    return m;
}

TEST(SatisCartTest, AddingAgainRaisesTheQuantityOfTheOneLine)
{
    SatisCart cart;
    const auto first = cart.add(material(4, QStringLiteral("Vida"), 2.5));
    const auto other = cart.add(material(9, QStringLiteral("Dübel")));
    const auto again = cart.add(material(4, QStringLiteral("Vida"), 2.5));
    EXPECT_TRUE(first.isNew);
    EXPECT_TRUE(other.isNew);
    EXPECT_FALSE(again.isNew);
    EXPECT_EQ(again.index, 0);
    ASSERT_EQ(cart.lines().size(), 2);
    EXPECT_EQ(cart.lines()[0].quantityText, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(cart.lines()[0].miktar(), 2.0);
    // Two of the first at 2.5 give 5; the second material has no price and adds 0.
    EXPECT_DOUBLE_EQ(cart.total(), 5.0);
}

TEST(SatisCartTest, NewLineStartsAtOneWithTheSalePriceOrEmpty)
{
    SatisCart cart;
    cart.add(material(1, QStringLiteral("Çimento"), 25));
    cart.add(material(2, QStringLiteral("Kum")));
    EXPECT_EQ(cart.lines()[0].quantityText, QStringLiteral("1"));
    EXPECT_EQ(cart.lines()[0].priceText, QStringLiteral("25"));
    // A price of 0 is written as no text, not as "0", yet it still reads as 0.
    EXPECT_EQ(cart.lines()[1].priceText, QString());
    EXPECT_DOUBLE_EQ(cart.lines()[1].birimFiyat(), 0.0);
}

// The typed text is in place before the second add, written is the text after it, and sold is the
// number both the line and the sale line must give.
struct RaiseCase {
    const char* name;
    QString typed;
    QString written;
    double sold;
};

class SatisCartRaiseTest : public testing::TestWithParam<RaiseCase> {};

// A typed quantity, then one more add: the written text reads back as the quantity sold.
TEST_P(SatisCartRaiseTest, WrittenQuantityReadsBackAsItself)
{
    const RaiseCase& c = GetParam();
    SatisCart cart;
    cart.add(material(1, QStringLiteral("Demir")));
    cart.setQuantityText(0, c.typed);
    cart.add(material(1, QStringLiteral("Demir")));
    EXPECT_EQ(cart.lines()[0].quantityText, c.written);
    EXPECT_DOUBLE_EQ(cart.lines()[0].miktar(), c.sold);
    ASSERT_EQ(cart.saleLines().size(), 1);
    EXPECT_DOUBLE_EQ(cart.saleLines()[0].miktar, c.sold);
}

// The add reads the typed text, adds 1 and writes the sum back: "0,125" becomes "1,125", which
// must read as 1.125 and not as 1125. Empty text and "iki" count as 0, so they end at 1. "1.000"
// is read as a thousand and comes back as "1001", without the grouping dot that numberText puts
// into 1500.
INSTANTIATE_TEST_SUITE_P(
    Cases, SatisCartRaiseTest,
    testing::Values(RaiseCase{"CommaDecimal", QStringLiteral("1,5"), QStringLiteral("2,5"), 2.5},
                    RaiseCase{"ThousandsLookalike", QStringLiteral("0,125"),
                              QStringLiteral("1,125"), 1.125},
                    RaiseCase{"Whole", QStringLiteral(" 2 "), QStringLiteral("3"), 3},
                    RaiseCase{"Empty", QString(), QStringLiteral("1"), 1},
                    RaiseCase{"NoNumber", QStringLiteral("iki"), QStringLiteral("1"), 1},
                    RaiseCase{"Grouped", QStringLiteral("1.000"), QStringLiteral("1001"), 1001}),
    [](const testing::TestParamInfo<RaiseCase>& info) { return info.param.name; });

struct NumberTextCase {
    double value;
    QString text;
};

class SatisCartNumberTextTest : public testing::TestWithParam<NumberTextCase> {};

// Checks both directions, since a text that reads back as another number would change a price the
// user never touched.
TEST_P(SatisCartNumberTextTest, ShortestTextThatReadsBack)
{
    const NumberTextCase& c = GetParam();
    EXPECT_EQ(SatisCart::numberText(c.value), c.text);
    EXPECT_DOUBLE_EQ(SatisCart::readNumber(c.text), c.value);
}

// "1.500" and "1,125" have the same shape and differ in the separator alone, so swapping dot and
// comma on either side would show here.
INSTANTIATE_TEST_SUITE_P(Cases, SatisCartNumberTextTest,
                         testing::Values(NumberTextCase{25, QStringLiteral("25")},
                                         NumberTextCase{1500, QStringLiteral("1.500")},
                                         NumberTextCase{10000, QStringLiteral("10.000")},
                                         NumberTextCase{0.1, QStringLiteral("0,1")},
                                         NumberTextCase{12.75, QStringLiteral("12,75")},
                                         NumberTextCase{1.125, QStringLiteral("1,125")},
                                         NumberTextCase{999.999, QStringLiteral("999,999")}));

TEST(SatisCartTest, SaleLinesFollowTheTypedTextsInCartOrder)
{
    SatisCart cart;
    cart.add(material(3, QStringLiteral("Boya"), 100));
    cart.add(material(8, QStringLiteral("Fırça"), 20));
    cart.setPriceText(0, QStringLiteral("1.250,50"));
    // An emptied quantity reads as 0 and its line stays in the sale lines; refusing it is left to
    // SatisService::validate.
    cart.setQuantityText(1, QString());
    const QList<SatisKalemi> lines = cart.saleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].malzemeId, 3);
    EXPECT_DOUBLE_EQ(lines[0].birimFiyat, 1250.5);
    EXPECT_EQ(lines[1].malzemeId, 8);
    EXPECT_DOUBLE_EQ(lines[1].miktar, 0.0);
    EXPECT_EQ(lines[0].satisId, 0);
    // Removing a line moves the later ones up, so an index held from before no longer fits.
    cart.remove(0);
    ASSERT_EQ(cart.lines().size(), 1);
    EXPECT_EQ(cart.lines()[0].material.name, QStringLiteral("Fırça"));
}

TEST(SatisCartTest, FirstUnreadNamesTheFirstTextThatIsNoNumber)
{
    SatisCart cart;
    cart.add(material(3, QStringLiteral("Boya"), 100));
    cart.add(material(8, QStringLiteral("Fırça"), 20));
    // Empty texts are the sale's rules to judge; grouped ones read.
    cart.setQuantityText(0, QString());
    cart.setPriceText(0, QStringLiteral("1.250,50"));
    cart.setPriceText(1, QString());
    EXPECT_FALSE(cart.firstUnread().has_value());

    // A number followed by a unit is not read in part; the whole text counts as unread.
    cart.setPriceText(1, QStringLiteral("20 TL"));
    std::optional<SatisCart::Unread> unread = cart.firstUnread();
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->index, 1);
    EXPECT_TRUE(unread->price);
    EXPECT_EQ(unread->message, QStringLiteral("Geçerli bir birim fiyat girin."));
    // Each line's quantity before its price, the first line first.
    cart.setQuantityText(1, QStringLiteral("x"));
    cart.setQuantityText(0, QStringLiteral("1,2,3"));
    unread = cart.firstUnread();
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->index, 0);
    EXPECT_FALSE(unread->price);
    EXPECT_EQ(unread->message, QStringLiteral("Geçerli bir miktar girin."));
}

}  // namespace
