/*
 * Checks a dialog for one priced line: which entries its save button accepts, which messages a
 * refusal shows, and how a given line is filled in and read back. A small subclass builds the form
 * under a chosen price rule, and the tests drive it through the object names of its fields. Typed
 * entries run from a table, then a prefilled line is read back, and last a price under one kuruş
 * shows where the two rules differ.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "support/ui_test_environment.h"
#include "widgets/priced_line_dialog.h"

namespace {

// A priced line of the given price rule, filled from `start` when one is given.
class LineOfRule : public PricedLineDialog {
public:
    // The form is started before the line's fields are added to it. addLineFields returns the
    // widget that should take the focus, which the second test finds to be the description.
    LineOfRule(Price price, const std::optional<Line>& start)
        : PricedLineDialog({QStringLiteral("line"), QStringLiteral("Miktar"), price}, nullptr)
    {
        startForm(QStringLiteral("Kalem Ekle"));
        addLineFields(start)->setFocus();
    }
    using PricedLineDialog::typed;
};

class PricedLineDialogTest : public UiTestEnvironment {};

struct PriceCase {
    const char* name;
    PricedLineDialog::Price rule;
    const char* description;
    const char* quantity;
    const char* price;
    bool accepted;
    // The list is exact: an error label not named here must stay hidden.
    QStringList shown;  // the messages visible after "Kaydet"
};

// Both rules refuse a typed zero. The oversized line multiplies two readable numbers to about 1e21
// lira, and its refusal is shown at the unit price. In the last row the description is two spaces,
// which counts as empty, and all three messages appear together, so checking doesn't stop at the
// first bad field.
const PriceCase kPriceCases[] = {
    {"above zero: all given", PricedLineDialog::Price::AboveZero, "Siva", "2", "150", true, {}},
    {"above zero: a zero price",
     PricedLineDialog::Price::AboveZero,
     "Siva",
     "2",
     "0",
     false,
     {QStringLiteral("lineUnitPriceError")}},
    {"field rule: a zero price",
     PricedLineDialog::Price::FieldRule,
     "Siva",
     "2",
     "0",
     false,
     {QStringLiteral("lineUnitPriceError")}},
    {"field rule: no number",
     PricedLineDialog::Price::FieldRule,
     "Siva",
     "2",
     "abc",
     false,
     {QStringLiteral("lineUnitPriceError")}},
    {"field rule: a line too large for the books",
     PricedLineDialog::Price::FieldRule,
     "Siva",
     "999999999999",
     "999999999",
     false,
     {QStringLiteral("lineUnitPriceError")}},
    {"nothing typed",
     PricedLineDialog::Price::AboveZero,
     "  ",
     "",
     "",
     false,
     {QStringLiteral("lineDescriptionError"), QStringLiteral("lineQuantityError"),
      QStringLiteral("lineUnitPriceError")}},
};

TEST_F(PricedLineDialogTest, EachRuleRefusesItsOwnPricesAndEveryLineNeedsADescriptionAndAQuantity)
{
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(c.name);
        // With no line given the fields start empty, so the keys typed below make up their whole
        // text.
        LineOfRule dialog(c.rule, std::nullopt);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "lineDescription"),
                         QString::fromUtf8(c.description));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "lineQuantity"), QString::fromUtf8(c.quantity));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "lineUnitPrice"), QString::fromUtf8(c.price));

        QTest::mouseClick(findIn<QPushButton>(&dialog, "lineSave"), Qt::LeftButton);

        // Rejected is also the result of a dialog that hasn't been finished, so a refused save
        // that leaves it open reads as Rejected here.
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        for (const char* name :
             {"lineDescriptionError", "lineQuantityError", "lineUnitPriceError"}) {
            // Accepting hides the dialog, and isVisible() would then be false for every label.
            // isVisibleTo asks whether the label itself is hidden within the dialog, which holds
            // in both outcomes.
            EXPECT_EQ(findIn<QLabel>(&dialog, name)->isVisibleTo(&dialog),
                      c.shown.contains(QLatin1String(name)))
                << name;
        }
    }
}

TEST_F(PricedLineDialogTest, AGivenLineFillsTheFieldsAndIsReadBackTrimmed)
{
    // The values stand for description, unit, quantity and unit price, in that order.
    LineOfRule dialog(
        PricedLineDialog::Price::AboveZero,
        PricedLineDialog::Line{QStringLiteral("Boya"), QStringLiteral("m²"), 2.5, 12.75});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(findIn<QLineEdit>(&dialog, "lineDescription")->text(), QStringLiteral("Boya"));
    EXPECT_EQ(findIn<QLineEdit>(&dialog, "lineUnit")->text(), QStringLiteral("m²"));
    // The quantity is written with a decimal comma, yet must read back as 2.5 below.
    EXPECT_EQ(findIn<QLineEdit>(&dialog, "lineQuantity")->text(), QStringLiteral("2,5"));
    EXPECT_EQ(QApplication::focusWidget(), findIn<QWidget>(&dialog, "lineDescription"));

    // The spaces around the word are removed on reading, so the stored description has none even
    // though the field does.
    findIn<QLineEdit>(&dialog, "lineDescription")->setText(QStringLiteral(" Boya  "));
    const PricedLineDialog::Line typed = dialog.typed();
    EXPECT_EQ(typed.description, QStringLiteral("Boya"));
    EXPECT_EQ(typed.unit, QStringLiteral("m²"));
    EXPECT_DOUBLE_EQ(typed.quantity, 2.5);
    EXPECT_DOUBLE_EQ(typed.unitPrice, 12.75);
}

// A price of 0.004 lira is 0.4 kuruş, which rounds to 0 kuruş though it is above zero. For 1000
// pieces it still makes a line of 4 lira, so AboveZero accepts it, while FieldRule refuses it as
// it does a zero.
TEST_F(PricedLineDialogTest, AKeptPriceBelowAKurusPassesOnlyTheRuleThatTakesItAsGiven)
{
    const struct {
        PricedLineDialog::Price rule;
        bool accepted;
    } rules[] = {{PricedLineDialog::Price::AboveZero, true},
                 {PricedLineDialog::Price::FieldRule, false}};
    for (const auto& c : rules) {
        SCOPED_TRACE(int(c.rule));
        LineOfRule dialog(c.rule, PricedLineDialog::Line{QStringLiteral("Vida"),
                                                         QStringLiteral("adet"), 1000, 0.004});
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        // Saved without touching any field, so the price judged is the one given, not one typed
        // anew.
        QTest::mouseClick(findIn<QPushButton>(&dialog, "lineSave"), Qt::LeftButton);

        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(findIn<QLabel>(&dialog, "lineUnitPriceError")->isVisibleTo(&dialog), !c.accepted);
    }
}

}  // namespace
