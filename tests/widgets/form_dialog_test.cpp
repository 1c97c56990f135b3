#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/form_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

// A dialog of the usual shape: a required text, a quantity and a price side by side, and a
// choice that is never refused.
class LineDialog : public FormDialog {
public:
    explicit LineDialog(Look look = Look::Form)
    {
        startForm(QStringLiteral("Kalem Ekle"), "dialogTitle", look);
        m_text = addLine(QStringLiteral("Açıklama"), "text");
        m_textError = addMessage("textError");
        const Pair pair = addPair();
        m_quantity = addLine(QStringLiteral("Miktar"), "quantity", {}, pair.left);
        m_quantityError = addMessage("quantityError", pair.left, MessageLook::SmallWrapped);
        m_price = addMoney(QStringLiteral("Birim fiyat"), "price", {}, pair.right);
        m_price->setMessageLabel(addMessage("priceError", pair.right, MessageLook::Body));
        m_choice = addChoice(QStringLiteral("Stoktan seç"), "choice");
        m_choice->setNoneText(QStringLiteral("—"));
        addAnswers("save");
    }

    int checks = 0;

protected:
    void check() override
    {
        ++checks;
        refuseIf(m_text->text().trimmed().isEmpty(), m_text, m_textError,
                 QStringLiteral("Açıklama girin"));
        refuseIf(!(TurkishFormat::parseAmount(m_quantity->text()).value_or(0) > 0), m_quantity,
                 m_quantityError, QStringLiteral("Geçerli bir miktar girin"));
        checkMoney(m_price);
    }

private:
    QLineEdit* m_text;
    QLabel* m_textError;
    QLineEdit* m_quantity;
    QLabel* m_quantityError;
    MoneyField* m_price;
    LinkChoice* m_choice;
};

class FormDialogTest : public UiTestEnvironment {};

struct TypedCase {
    const char* name;
    const char* text;
    const char* quantity;
    const char* price;
    bool accepted;
    QStringList shown;    // the messages visible after "Kaydet", by object name
    const char* focused;  // the field that takes the focus after a refusal
};

const TypedCase kCases[] = {
    {"all given", "Siva", "2", "150", true, {}, nullptr},
    {"no text", "  ", "2", "150", false, {QStringLiteral("textError")}, "text"},
    {"no quantity, no price",
     "Siva",
     "0",
     "abc",
     false,
     {QStringLiteral("quantityError"), QStringLiteral("priceError")},
     "quantity"},
    {"nothing",
     "",
     "",
     "",
     false,
     {QStringLiteral("textError"), QStringLiteral("quantityError"), QStringLiteral("priceError")},
     "text"},
    {"price only", "Siva", "1", "-5", false, {QStringLiteral("priceError")}, "price"},
};

TEST_F(FormDialogTest, SaveClosesOnlyWhenNothingIsRefusedAndFocusesTheHighestFieldInError)
{
    for (const TypedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LineDialog dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "text"), QString::fromUtf8(c.text));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "quantity"), QString::fromUtf8(c.quantity));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "price"), QString::fromUtf8(c.price));
        QSignalSpy accepted(&dialog, &QDialog::accepted);

        QTest::mouseClick(findIn<QPushButton>(&dialog, "save"), Qt::LeftButton);

        EXPECT_EQ(dialog.checks, 1);
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        for (const char* name : {"textError", "quantityError", "priceError"}) {
            auto* message = findIn<QLabel>(&dialog, name);
            const bool shown = c.shown.contains(QLatin1String(name));
            EXPECT_EQ(message->isVisibleTo(&dialog), shown) << name;
            EXPECT_EQ(message->text().isEmpty(), !shown) << name;
        }
        if (c.focused) {
            EXPECT_EQ(QApplication::focusWidget(), findIn<QWidget>(&dialog, c.focused));
            // What was typed stays for the user to mend.
            EXPECT_EQ(findIn<QLineEdit>(&dialog, "text")->text(), QString::fromUtf8(c.text));
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}

TEST_F(FormDialogTest, AMendedFieldLosesItsMessageAtTheNextSave)
{
    LineDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(findIn<QLineEdit>(&dialog, "quantity"), QStringLiteral("3"));
    QTest::keyClicks(findIn<QLineEdit>(&dialog, "price"), QStringLiteral("10"));
    QTest::mouseClick(findIn<QPushButton>(&dialog, "save"), Qt::LeftButton);
    ASSERT_TRUE(findIn<QLabel>(&dialog, "textError")->isVisible());

    QTest::keyClicks(findIn<QLineEdit>(&dialog, "text"), QStringLiteral("Boya"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(findIn<QPushButton>(&dialog, "save"), Qt::LeftButton);

    EXPECT_FALSE(findIn<QLabel>(&dialog, "textError")->isVisible());
    EXPECT_EQ(accepted.count(), 1);
}

TEST_F(FormDialogTest, TheTitleAndTheAnswerRowAreTheDialogsOwn)
{
    LineDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(findIn<QLabel>(&dialog, "dialogTitle")->text(), QStringLiteral("Kalem Ekle"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kalem Ekle"));
    EXPECT_EQ(findIn<QPushButton>(&dialog, "save")->text(), QStringLiteral("Kaydet"));
    EXPECT_TRUE(findIn<QPushButton>(&dialog, "save")->isDefault());
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    QTest::mouseClick(findIn<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);

    // "Vazgeç" closes without checking anything.
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(dialog.checks, 0);
    EXPECT_FALSE(findIn<QLabel>(&dialog, "textError")->isVisible());
}

// Each look's column margins and title font, against a plain dialog column and the theme.
struct LookCase {
    const char* name;
    FormDialog::Look look;
    std::function<QMargins()> margins;
    std::function<QFont(const QFont& dialogFont)> title;
};

TEST_F(FormDialogTest, EachLookGivesItsMarginsAndTitleFont)
{
    const LookCase cases[] = {
        {"form", FormDialog::Look::Form, [] { return QMargins(24, 20, 24, 16); },
         [](const QFont&) { return AppTheme::current().titleLarge(); }},
        {"compact", FormDialog::Look::Compact,
         [] {
             QDialog plain;
             return (new QVBoxLayout(&plain))->contentsMargins();
         },
         [](const QFont& dialogFont) {
             QFont bold = dialogFont;
             bold.setBold(true);
             bold.setPointSizeF(dialogFont.pointSizeF() * 1.25);
             return bold;
         }},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineDialog dialog(c.look);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto* title = findIn<QLabel>(&dialog, "dialogTitle");
        EXPECT_EQ(dialog.layout()->contentsMargins(), c.margins());
        const QFont expected = c.title(dialog.font());
        EXPECT_EQ(title->font().bold(), expected.bold());
        EXPECT_DOUBLE_EQ(title->font().pointSizeF(), expected.pointSizeF());
        EXPECT_EQ(title->text(), QStringLiteral("Kalem Ekle"));
    }
}

// A dialog of chips and a part that shows only for one of them, as a status dialog has.
class StatusDialog : public FormDialog {
public:
    explicit StatusDialog(int chosen)
    {
        startForm(QStringLiteral("Durum"));
        chips = addChips({{QStringLiteral("Bekliyor"), QStringLiteral("waiting"), 3},
                          {QStringLiteral("Ödendi"), QStringLiteral("paid"), 7}},
                         chosen);
        part = addSection();
        addLine(QStringLiteral("Hangi hesaba"), "account", {}, part.column);
        save = addAnswers("statusSave", QStringLiteral("Gönder"));
        connect(chips, &QButtonGroup::idClicked, this,
                [this](int id) { part.widget->setVisible(id == 7); });
        part.widget->setVisible(chosen == 7);
    }

    QButtonGroup* chips;
    Section part;
    QPushButton* save;

protected:
    void check() override {}
};

// Which chip starts chosen, which id a click tells, and whether the part shows after it.
struct ChipCase {
    const char* name;
    int chosen;
    const char* clicked;
    int told;
};

TEST_F(FormDialogTest, AChipRowTellsItsIdsAndOneChipIsChosenAtATime)
{
    const ChipCase cases[] = {
        {"first chosen, second clicked", 3, "paid", 7},
        {"second chosen, first clicked", 7, "waiting", 3},
        {"none chosen, first clicked", -1, "waiting", 3},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.name);
        StatusDialog dialog(c.chosen);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* waiting = findIn<QPushButton>(&dialog, "waiting");
        auto* paid = findIn<QPushButton>(&dialog, "paid");
        EXPECT_EQ(waiting->isChecked(), c.chosen == 3);
        EXPECT_EQ(paid->isChecked(), c.chosen == 7);
        EXPECT_EQ(waiting->property("variant").toString(), QStringLiteral("chip"));
        EXPECT_EQ(dialog.chips->checkedId(), c.chosen);
        // The part and the field in it show or hide as one.
        EXPECT_EQ(findIn<QLineEdit>(&dialog, "account")->isVisible(), c.chosen == 7);
        QSignalSpy told(dialog.chips, &QButtonGroup::idClicked);

        QTest::mouseClick(findIn<QPushButton>(&dialog, c.clicked), Qt::LeftButton);

        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told.first().first().toInt(), c.told);
        EXPECT_EQ(dialog.chips->checkedId(), c.told);
        EXPECT_NE(waiting->isChecked(), paid->isChecked());
        EXPECT_EQ(findIn<QLineEdit>(&dialog, "account")->isVisible(), c.told == 7);
        EXPECT_EQ(dialog.part.column->contentsMargins(), QMargins());
    }
}

TEST_F(FormDialogTest, TheAnswersGiveTheirAcceptingButton)
{
    StatusDialog dialog(3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.save, findIn<QPushButton>(&dialog, "statusSave"));
    EXPECT_EQ(dialog.save->text(), QStringLiteral("Gönder"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    dialog.save->click();

    EXPECT_EQ(accepted.count(), 1);
}

}  // namespace
