/*
 * Checks how a money text field turns typed Turkish amounts into whole kuruş and a lira value, and
 * when it refuses them. The first test types into a shown field and compares its check, both
 * readings and its error label with a table of expectations. The second follows the position of
 * the currency sign. The last two fill fields that are never shown, to tell apart values kept with
 * their decimals and values rounded to the kuruş.
 */
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "utils/money.h"
#include "widgets/money_field.h"

namespace {

class MoneyFieldTest : public UiTestEnvironment {};

struct TypedCase {
    const char* typed;
    // The rows show the three rules: Positive refuses both 0 and -5, NotNegative takes 0 but
    // refuses -5, and Any takes -5 as -500 kuruş.
    Validators::AmountSign sign;
    // Lets only an empty text pass; "abc" is refused even where this is true.
    bool optional;
    std::optional<qint64> kurus;  // none: refused with the field's message, unless `empty`
    bool empty = false;
};

TEST_F(MoneyFieldTest, TypedTextsAreReadToWholeKurusOrRefusedWithTheFieldsMessage)
{
    using Validators::AmountSign;
    // A dot before three digits groups thousands, so "1.500" is 1500 lira, while "12.5" reads like
    // "12,5". A third decimal is rounded: "12,345" is 1234.5 kuruş and becomes 1235. The twenty
    // nines exceed what a qint64 holds and must be refused, not wrapped.
    const TypedCase cases[] = {
        {"1.500", AmountSign::Positive, false, 150000},
        {"1.250,50", AmountSign::Positive, false, 125050},
        {"12,5", AmountSign::Positive, false, 1250},
        {"12.5", AmountSign::Positive, false, 1250},
        {"12,345", AmountSign::Positive, false, 1235},
        {"99999999999999999999", AmountSign::Positive, false, std::nullopt},
        {"99999999999999999999", AmountSign::Any, true, std::nullopt},
        {"-5", AmountSign::Positive, false, std::nullopt},
        {"-5", AmountSign::NotNegative, true, std::nullopt},
        {"-5", AmountSign::Any, false, -500},
        {"0", AmountSign::Positive, false, std::nullopt},
        {"0", AmountSign::NotNegative, false, 0},
        {"abc", AmountSign::Any, true, std::nullopt},
        {"1,234.56", AmountSign::Any, true, std::nullopt},
        {"", AmountSign::Positive, false, std::nullopt},
        {"", AmountSign::Any, true, std::nullopt, true},
    };
    const QString message = QStringLiteral("Geçerli bir avans tutarı girin");
    for (const TypedCase& c : cases) {
        // The sign is part of the trace because "-5", "0" and the empty text occur under more than
        // one rule.
        SCOPED_TRACE(std::string(c.typed) + " sign " + std::to_string(int(c.sign)));
        QWidget owner;
        auto* column = new QVBoxLayout(&owner);
        MoneyField* field =
            MoneyField::addTo(column, &owner, QStringLiteral("Tutar"), QStringLiteral("amount"),
                              {c.sign, c.optional, message});
        owner.show();
        // The label's isVisible() below is true only while its window is shown too.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        auto* error = owner.findChild<QLabel*>(QStringLiteral("amountError"));
        ASSERT_NE(error, nullptr);

        // An accepted empty text still has no kuruş, so the number alone can't tell acceptance
        // from refusal.
        const bool accepted = c.kurus || c.empty;
        EXPECT_EQ(field->check(), accepted);
        EXPECT_EQ(field->kurus(), c.kurus);
        // With no number to give, whether refused or empty, the amount reads as 0.
        EXPECT_EQ(field->amount(), Money::lira(c.kurus.value_or(0)));
        EXPECT_EQ(error->isVisible(), !accepted);
        if (!accepted) {
            EXPECT_EQ(error->text(), message);
            // The refused text stays for the user to mend; an edit clears the message.
            EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
            // End drops any selection, so the "1" is added to the refused text instead of
            // replacing it.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QStringLiteral("1"));
            EXPECT_FALSE(error->isVisible());
        }
    }
}

TEST_F(MoneyFieldTest, TheSignStaysBeforeTheNumberWhileItIsTyped)
{
    QWidget owner;
    auto* column = new QVBoxLayout(&owner);
    MoneyField* field =
        MoneyField::addTo(column, &owner, QStringLiteral("Tutar"), QStringLiteral("amount"));
    owner.resize(320, 120);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    auto* sign = field->findChild<QLabel*>(QStringLiteral("currencySign"));
    ASSERT_NE(sign, nullptr);
    // Covers an empty field, a single digit and a grouped amount, since the sign must show even
    // before anything is typed.
    for (const QString& typed : {QString(), QStringLiteral("1"), QStringLiteral("1.250,50")}) {
        field->clear();
        QTest::keyClicks(field, typed);
        EXPECT_EQ(sign->text(), QStringLiteral("₺"));
        EXPECT_TRUE(sign->isVisible()) << typed.toStdString();
        EXPECT_EQ(field->text(), typed);
        // Wholly inside the field and left of where the first digit is drawn.
        field->setCursorPosition(0);
        EXPECT_TRUE(field->rect().contains(sign->geometry()));
        EXPECT_LT(sign->geometry().right(),
                  field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left())
            << typed.toStdString();
    }
}

TEST_F(MoneyFieldTest, AnAmountPutInComesBackUnroundedUntilTheTextIsEdited)
{
    // The value is set from code here, so the field needs neither a window nor a parent.
    MoneyField field(QStringLiteral("wage"), {Validators::AmountSign::NotNegative, true}, nullptr);
    field.setAmount(1125.125);
    // The shared writer: lira in groups of three, the decimals after a comma.
    EXPECT_EQ(field.text(), QStringLiteral("1.125,125"));
    EXPECT_EQ(field.amount(), 1125.125);
    // Replacing the text drops the exact value put in: 1125,126 is 112612.6 kuruş, which rounds to
    // 112613 and reads as 1125.13.
    field.setText(QStringLiteral("1125,126"));
    EXPECT_EQ(field.amount(), 1125.13);
    // Zero is written as an empty text, so it reads back as no number rather than as 0 kuruş.
    field.setAmount(0);
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(field.kurus(), std::nullopt);
}

TEST_F(MoneyFieldTest, AUnitPriceKeepsItsTypedDecimalsForItsLineToRoundOnce)
{
    MoneyField price(QStringLiteral("price"), {}, nullptr);
    price.setUnitPrice(true);
    price.setText(QStringLiteral("0,015"));
    // 0,015 lira is 1.5 kuruş: the kuruş reading rounds it to 2 while the amount keeps 0.015.
    EXPECT_EQ(price.kurus(), 2);
    EXPECT_EQ(price.amount(), 0.015);
    price.setText(QStringLiteral("99999999999999999999"));
    // Keeping decimals doesn't let an oversized number through; the amount falls back to 0.
    EXPECT_EQ(price.amount(), 0);
}

}  // namespace
