/*
 * Drives small FormDialog subclasses with simulated clicks and keys and checks what a user would
 * meet: refusals and their messages, focus, looks, chip rows, day picking and scrolling. A
 * subclass builds its form in its constructor, with startForm() first, then the fields and their
 * messages, then the answers, and overrides check() to refuse input. A click on the accepting
 * button runs check(), and the dialog is accepted only if nothing was refused. The tests reach
 * widgets by the object names given while building, so a renamed widget must be renamed in both
 * places. Signal spies and the `checks` counters tell what a click set off.
 */
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include "support/modal_driver.h"
#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

// A dialog of the usual shape: a required text, a quantity and a price side by side, and a
// choice that is never refused.
class LineDialog : public FormDialog {
public:
    // The look is a parameter so that the margins and title test can build this same form in each
    // look; the other tests take Look::Form.
    explicit LineDialog(Look look = Look::Form)
    {
        startForm(QStringLiteral("Kalem Ekle"), "dialogTitle", look);
        m_text = addLine(QStringLiteral("Açıklama"), "text");
        m_textError = addMessage("textError");
        // Passing pair.left or pair.right puts a field and its message in the same half. The
        // choice further down names no column and so goes back to the form itself.
        const Pair pair = addPair();
        m_quantity = addLine(QStringLiteral("Miktar"), "quantity", {}, pair.left);
        m_quantityError = addMessage("quantityError", pair.left, MessageLook::SmallWrapped);
        m_price = addMoney(QStringLiteral("Birim fiyat"), "price", {}, pair.right);
        // The price's message is handed to the money field instead of being kept in a member,
        // which is why checkMoney() needs only the field while refuseIf() is given both the field
        // and its label.
        m_price->setMessageLabel(addMessage("priceError", pair.right, MessageLook::Body));
        m_choice = addChoice(QStringLiteral("Stoktan seç"), "choice");
        m_choice->setNoneText(QStringLiteral("—"));
        addAnswers("save");
    }

    // Counts the runs of check(), so a test can tell that one save checks once and that cancelling
    // does not check at all.
    int checks = 0;

protected:
    // The rules run one after another with no early return, so one save shows the messages of all
    // the fields in error. With everything left empty, three messages appear together and not just
    // the first.
    void check() override
    {
        ++checks;
        // Trimmed first, so a text of blanks only, such as the "  " of the second typed case, is
        // refused like an empty one.
        refuseIf(m_text->text().trimmed().isEmpty(), m_text, m_textError,
                 QStringLiteral("Açıklama girin"));
        // An amount that can't be read counts as 0 through value_or(), so one comparison refuses
        // unreadable text, zero and negative amounts alike.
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

// One round of typing and saving. The strings are UTF-8 and go into the fields key by key;
// `focused` is null in an accepted row, where there is no refusal to place the focus.
struct TypedCase {
    const char* name;
    const char* text;
    const char* quantity;
    const char* price;
    bool accepted;
    QStringList shown;    // the messages visible after "Kaydet", by object name
    const char* focused;  // the field that takes the focus after a refusal
};

// The wrong values differ in kind: "0" is a number but not a positive one, "abc" is no number,
// "-5" is a negative price. Where quantity and price are both wrong they stand side by side, and
// the left one is expected to take the focus.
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

// Each row gets a dialog of its own, so no message, focus or result is carried over from the row
// before.
TEST_F(FormDialogTest, SaveClosesOnlyWhenNothingIsRefusedAndFocusesTheHighestFieldInError)
{
    for (const TypedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LineDialog dialog;
        dialog.show();
        // Focus and visibility mean something only once the window is on screen. A failed ASSERT
        // leaves the whole test, so the remaining rows are not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "text"), QString::fromUtf8(c.text));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "quantity"), QString::fromUtf8(c.quantity));
        QTest::keyClicks(findIn<QLineEdit>(&dialog, "price"), QString::fromUtf8(c.price));
        QSignalSpy accepted(&dialog, &QDialog::accepted);

        QTest::mouseClick(findIn<QPushButton>(&dialog, "save"), Qt::LeftButton);

        EXPECT_EQ(dialog.checks, 1);
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0);
        // A dialog that was never closed also reads Rejected, since that is the value result()
        // starts with. This line alone can't tell a refused save from a cancelled dialog; the
        // visibility check below does.
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        for (const char* name : {"textError", "quantityError", "priceError"}) {
            auto* message = findIn<QLabel>(&dialog, name);
            const bool shown = c.shown.contains(QLatin1String(name));
            // isVisibleTo() asks whether the label would show if the dialog did. After an accepted
            // save the dialog is hidden, and isVisible() would then be false for every label,
            // whatever its own state.
            EXPECT_EQ(message->isVisibleTo(&dialog), shown) << name;
            // A message that is not shown must be empty too, not merely hidden with an old text in
            // it.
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

// The first save leaves only the text empty, so its message is the one to appear; the second save
// must run the rules afresh and take it away.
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
    // Made after the refused save, so the count of 1 below belongs to the second save alone.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(findIn<QPushButton>(&dialog, "save"), Qt::LeftButton);

    EXPECT_FALSE(findIn<QLabel>(&dialog, "textError")->isVisible());
    EXPECT_EQ(accepted.count(), 1);
}

// The dialog is left empty on purpose: a check would refuse it and show messages, so a hidden
// textError after cancelling shows that the rules were not run.
TEST_F(FormDialogTest, TheTitleAndTheAnswerRowAreTheDialogsOwn)
{
    LineDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(findIn<QLabel>(&dialog, "dialogTitle")->text(), QStringLiteral("Kalem Ekle"));
    // The one string given to startForm() serves both the title label and the window title.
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

// A chip row: one chip a label, named and told apart by its id from the first one on; a click
// chooses one alone.
class ChipDialog : public FormDialog {
public:
    // The ids count up from `firstId`, and each name is the prefix with the id after it: 1 gives
    // quarter_1 to quarter_3, 0 gives quarter_0 to quarter_2.
    ChipDialog(int firstId)
    {
        startForm(QStringLiteral("Çeyrek"));
        chips = addChips({QStringLiteral("Ç1"), QStringLiteral("Ç2"), QStringLiteral("Ç3")},
                         QStringLiteral("quarter_"), firstId);
        addAnswers("save");
    }
    // Public so that the test can listen to idClicked and ask for the checked id.
    QButtonGroup* chips;

protected:
    void check() override {}
};

TEST_F(FormDialogTest, ChipsAreNamedByTheirIdsAndOneIsChosen)
{
    // Two starting ids keep a chip's id and its place in the row apart. The label "Ç1" belongs to
    // id 0 in the first round and to id 1 in the second.
    for (const int firstId : {0, 1}) {
        SCOPED_TRACE(firstId);
        ChipDialog dialog(firstId);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy clicked(dialog.chips, &QButtonGroup::idClicked);
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = "quarter_" + QByteArray::number(firstId + i);
            auto* chip = findIn<QPushButton>(&dialog, name.constData());
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->text(), QStringLiteral("Ç%1").arg(i + 1));
            EXPECT_EQ(dialog.chips->id(chip), firstId + i);
            QTest::mouseClick(chip, Qt::LeftButton);
            EXPECT_EQ(dialog.chips->checkedId(), firstId + i);
            EXPECT_EQ(clicked.last().first().toInt(), firstId + i);
        }
        // One signal a click: the chip that loses its choice when another is clicked must not
        // report itself as clicked.
        EXPECT_EQ(clicked.count(), 3);
    }
}

// Each look's column margins and title font, against a plain dialog column and the theme.
struct LookCase {
    const char* name;
    FormDialog::Look look;
    // Functions and not values, so the expected margins and fonts are worked out in the loop, once
    // the dialog is shown. The title function takes the dialog's font because two of the looks
    // derive from it.
    std::function<QMargins()> margins;
    std::function<QFont(const QFont& dialogFont)> title;
};

TEST_F(FormDialogTest, EachLookGivesItsMarginsAndTitleFont)
{
    const LookCase cases[] = {
        {"form", FormDialog::Look::Form, [] { return QMargins(24, 20, 24, 16); },
         [](const QFont&) { return AppTheme::current().titleLarge(); }},
        {"medium", FormDialog::Look::Medium, [] { return QMargins(24, 20, 24, 16); },
         [](const QFont&) { return AppTheme::current().titleMedium(); }},
        {"compact", FormDialog::Look::Compact,
         [] {
             // A layout set on a plain dialog takes its margins from the style, so the expected
             // value follows the platform the test runs on. The layout belongs to `plain` and goes
             // with it; the margins are returned by value.
             QDialog plain;
             return (new QVBoxLayout(&plain))->contentsMargins();
         },
         [](const QFont& dialogFont) {
             QFont bold = dialogFont;
             bold.setBold(true);
             // A quarter larger than the dialog's own font: 10 points become 12.5.
             bold.setPointSizeF(dialogFont.pointSizeF() * 1.25);
             return bold;
         }},
        {"plain", FormDialog::Look::Plain,
         [] {
             QDialog plain;
             return (new QVBoxLayout(&plain))->contentsMargins();
         },
         [](const QFont& dialogFont) { return dialogFont; }},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineDialog dialog(c.look);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto* title = findIn<QLabel>(&dialog, "dialogTitle");
        EXPECT_EQ(dialog.layout()->contentsMargins(), c.margins());
        const QFont expected = c.title(dialog.font());
        // Weight and point size are what is compared; a title in another font family would pass
        // here.
        EXPECT_EQ(title->font().bold(), expected.bold());
        EXPECT_DOUBLE_EQ(title->font().pointSizeF(), expected.pointSizeF());
        EXPECT_EQ(title->text(), QStringLiteral("Kalem Ekle"));
    }
}

// A field whose message is its own: an edit of the field hides it before the next "Kaydet".
class MinutesDialog : public FormDialog {
public:
    MinutesDialog()
    {
        startForm(QStringLiteral("Süre"), "dialogTitle", Look::Medium);
        m_minutes = addLine(QStringLiteral("Dakika"), "minutes");
        // Unlike addMessage(), this is given the field as well, which ties the label to it: an
        // edit of the field hides the message without waiting for the next save.
        m_error = addMessageFor(m_minutes, "minutesError", nullptr, MessageLook::Wrapped);
        addAnswers("save");
    }

protected:
    void check() override
    {
        // toInt() gives 0 for text that is no whole number, so "kirk" is refused by the same
        // comparison as 0 or a negative number.
        refuseIf(m_minutes->text().toInt() <= 0, m_minutes, m_error,
                 QStringLiteral("Dakikayı tam sayı olarak girin (ör. 45)."));
    }

private:
    QLineEdit* m_minutes;
    QLabel* m_error;
};

TEST_F(FormDialogTest, AFieldsOwnMessageWrapsInRedAndGoesAtItsFirstEdit)
{
    MinutesDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* field = findIn<QLineEdit>(&dialog, "minutes");
    auto* message = findIn<QLabel>(&dialog, "minutesError");
    QTest::keyClicks(field, QStringLiteral("kirk"));
    QTest::mouseClick(findIn<QPushButton>(&dialog, "save"), Qt::LeftButton);
    ASSERT_TRUE(message->isVisible());
    EXPECT_TRUE(message->wordWrap());
    EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(QApplication::focusWidget(), field);

    // This leaves "kir", which is still no number. The message goes because the field was edited,
    // not because its value became good.
    QTest::keyClick(field, Qt::Key_Backspace);

    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

// A dialog of chips and a part that shows only for one of them, as a status dialog has.
class StatusDialog : public FormDialog {
public:
    // `chosen` is the id of the chip that starts checked; -1 matches neither chip and leaves the
    // row with none chosen.
    explicit StatusDialog(int chosen)
    {
        startForm(QStringLiteral("Durum"));
        // Each chip is given as its label, its object name and its id. The ids 3 and 7 are not
        // places in the row, so an index used in place of an id would show up in the tests.
        chips = addChips({{QStringLiteral("Bekliyor"), QStringLiteral("waiting"), 3},
                          {QStringLiteral("Ödendi"), QStringLiteral("paid"), 7}},
                         chosen);
        // A section has a widget to show or hide as a whole and a column to add fields to. The
        // account line goes into that column, so it follows the widget's visibility.
        part = addSection();
        addLine(QStringLiteral("Hangi hesaba"), "account", {}, part.column);
        save = addAnswers("statusSave", QStringLiteral("Gönder"));
        // idClicked comes with a click and not with the chip checked at the start, so this
        // connection covers later changes only.
        connect(chips, &QButtonGroup::idClicked, this,
                [this](int id) { part.widget->setVisible(id == 7); });
        // Sets the opening state, which no click has announced. Without it the part's visibility
        // would not follow `chosen` until a chip was clicked.
        part.widget->setVisible(chosen == 7);
    }

    QButtonGroup* chips;
    Section part;
    QPushButton* save;

protected:
    // Nothing is refused, so a click on the accepting button ends the dialog at once.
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
        // A button group with nothing checked reports -1, so the row with none chosen needs no
        // separate check.
        EXPECT_EQ(dialog.chips->checkedId(), c.chosen);
        // The part and the field in it show or hide as one.
        EXPECT_EQ(findIn<QLineEdit>(&dialog, "account")->isVisible(), c.chosen == 7);
        QSignalSpy told(dialog.chips, &QButtonGroup::idClicked);

        QTest::mouseClick(findIn<QPushButton>(&dialog, c.clicked), Qt::LeftButton);

        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told.first().first().toInt(), c.told);
        EXPECT_EQ(dialog.chips->checkedId(), c.told);
        // With two chips, differing states mean that exactly one is checked, also when none was
        // before the click.
        EXPECT_NE(waiting->isChecked(), paid->isChecked());
        EXPECT_EQ(findIn<QLineEdit>(&dialog, "account")->isVisible(), c.told == 7);
        // A section adds no margins of its own around the fields in it.
        EXPECT_EQ(dialog.part.column->contentsMargins(), QMargins());
    }
}

// The pointer that addAnswers() returns must be the very button found by name, so a dialog may
// keep it instead of searching for it.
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

// A dialog in the window system's frame, as the cash books' dialogs are: the answers in its
// button box, its messages in a colour of its own.
class WindowFramedDialog : public FormDialog {
public:
    // The frame is chosen in the base constructor call, before any of the form is built.
    WindowFramedDialog() : FormDialog(nullptr, Frame::window)
    {
        setMessageColor(kMessageColor);
        startForm(QStringLiteral("Yeni Kayıt"), "dialogTitle", Look::Plain);
        m_name = addLine(QStringLiteral("Ad"), "name");
        m_nameError = addMessage("nameError", nullptr, MessageLook::Body);
        addBoxAnswers("save", QStringLiteral("Kaydet"), "cancel", true);
    }

    // Shared by the dialog and the test, so the colour set and the colour expected can't drift
    // apart.
    static inline const QColor kMessageColor = QColor(0xC6, 0x28, 0x28);
    int checks = 0;

protected:
    void check() override
    {
        ++checks;
        refuseIf(m_name->text().trimmed().isEmpty(), m_name, m_nameError,
                 QStringLiteral("Ad girin"));
    }

private:
    QLineEdit* m_name;
    QLabel* m_nameError;
};

TEST_F(FormDialogTest, AWindowFramedDialogKeepsTheRulesInItsOwnFrameAndButtonBox)
{
    {
        // Built for its window flags alone and never shown: it is the frameless dialog that the
        // window-framed one is compared with.
        LineDialog cut;
        EXPECT_TRUE(cut.windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    WindowFramedDialog dialog;
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dialog.contentsMargins(), QDialog().contentsMargins());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* save = findIn<QPushButton>(&dialog, "save");
    EXPECT_TRUE(save->isDefault());
    // The cast gives null if the button's parent is anything but a button box, so this shows where
    // the button was placed.
    EXPECT_NE(qobject_cast<QDialogButtonBox*>(save->parentWidget()), nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // Stays at 0 to the end of the first dialog's part: a refused save must not close the dialog
    // as rejected either.
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    // Refused: the message in the dialog's colour, the dialog still open.
    QTest::mouseClick(save, Qt::LeftButton);
    auto* message = findIn<QLabel>(&dialog, "nameError");
    EXPECT_EQ(dialog.checks, 1);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Ad girin"));
    EXPECT_EQ(message->palette().color(QPalette::WindowText), WindowFramedDialog::kMessageColor);
    EXPECT_EQ(accepted.count(), 0);

    QTest::keyClicks(findIn<QLineEdit>(&dialog, "name"), QStringLiteral("Merkez"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(rejected.count(), 0);

    // "Vazgeç" closes without checking anything.
    WindowFramedDialog other;
    // A second dialog is needed because the first was closed by its accepted save; its own counter
    // starts at 0.
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QSignalSpy otherRejected(&other, &QDialog::rejected);
    QTest::mouseClick(findIn<QPushButton>(&other, "cancel"), Qt::LeftButton);
    EXPECT_EQ(otherRejected.count(), 1);
    EXPECT_EQ(other.checks, 0);
}

// A dialog that asks for a day, as the hand-over dialogs do.
class DayDialog : public FormDialog {
public:
    DayDialog()
    {
        startForm(QStringLiteral("Teslim"));
        addAnswers("save");
    }

    using FormDialog::addDayRow;
    using FormDialog::pickDay;

protected:
    void check() override {}
};

// DayDialog's using-declarations make pickDay() public, so the test calls it directly, first with
// the calendar and then with a picker that is set. The limits and the day shown stay the same
// throughout, so only the source of the answer changes.
TEST_F(FormDialogTest, ADayIsPickedInTheCalendarOverTheDialogUnlessAnotherPickerIsSet)
{
    DayDialog dialog;
    const QDate first(2015, 1, 1);
    const QDate last(2100, 1, 1);
    const QDate shown(2025, 5, 14);

    // The calendar opens over the dialog on the day shown, held to the limits; "Seç" gives the
    // day chosen in it.
    ModalDriver choose([&](QWidget* modal) {
        // The driver is made before pickDay() because that call returns only once the calendar is
        // closed; the clicks have to come from this callback. An ASSERT in here leaves the lambda,
        // not the test.
        auto* calendar = qobject_cast<DatePickerDialog*>(modal);
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->parentWidget(), &dialog);
        EXPECT_EQ(calendar->calendar()->selectedDate(), shown);
        EXPECT_EQ(calendar->calendar()->minimumDate(), first);
        EXPECT_EQ(calendar->calendar()->maximumDate(), last);
        calendar->calendar()->setSelectedDate(QDate(2025, 4, 9));
        findIn<QPushButton>(calendar, "pickButton")->click();
    });
    EXPECT_EQ(dialog.pickDay(shown, first, last), QDate(2025, 4, 9));

    // Dismissed, it gives no day.
    ModalDriver dismiss(
        [](QWidget* modal) { findIn<QPushButton>(modal, "cancelButton")->click(); });
    EXPECT_EQ(dialog.pickDay(shown, first, last), std::nullopt);

    // A picker of the dialog's user is asked the same instead, and its answer taken as it is.
    QList<QDate> asked;
    // The picker below holds this by reference, so resetting it later makes the same picker answer
    // with no day, without setting a new one.
    std::optional<QDate> answer = QDate(2030, 1, 2);
    dialog.setDatePicker([&](const QDate& initial, const QDate& from, const QDate& to) {
        // The three dates are recorded in the order the picker receives them: the day shown, then
        // the first and last day allowed.
        asked = {initial, from, to};
        return answer;
    });
    EXPECT_EQ(dialog.pickDay(shown, first, last), QDate(2030, 1, 2));
    EXPECT_EQ(asked, (QList<QDate>{shown, first, last}));
    answer.reset();
    // No day from the picker comes back as no day; the calendar is not opened in its place.
    EXPECT_EQ(dialog.pickDay(shown, first, last), std::nullopt);
}

TEST_F(FormDialogTest, ADayRowPicksThroughTheDialogsPickerInItsRangeOrTheDialogsOwn)
{
    struct Case {
        QDate first;
        QDate last;
        QDate askedFirst;
        QDate askedLast;
    };
    // The first row leaves both limits as invalid dates, and the picker is then expected to be
    // asked for 2015-01-01 to 2100-01-01. The second row's limits reach it unchanged.
    const QList<Case> cases = {
        {{}, {}, QDate(2015, 1, 1), QDate(2100, 1, 1)},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 3, 1), QDate(2024, 3, 31)},
    };
    for (const Case& c : cases) {
        DayDialog dialog;
        QList<QDate> asked;
        dialog.setDatePicker([&](const QDate& initial, const QDate& from, const QDate& to) {
            asked = {initial, from, to};
            return std::optional<QDate>(QDate(2024, 3, 20));
        });
        // The row is given no picker of its own: its button goes through the one set on the dialog
        // above.
        DayRow* row = dialog.addDayRow({.name = QStringLiteral("day"),
                                        .label = QStringLiteral("Vade: "),
                                        .dayText = [](const QDate& day) { return day.toString(); },
                                        .first = c.first,
                                        .last = c.last,
                                        .slim = true});
        // A moment with its time, kept until a day is picked.
        const QDateTime opened(QDate(2024, 3, 12), QTime(14, 30));
        // The row's value is a moment in milliseconds since the epoch, not just a date, so 14:30
        // must come back unchanged as long as nothing is picked.
        row->setValue(opened.toMSecsSinceEpoch());
        ASSERT_EQ(row->value(), opened.toMSecsSinceEpoch());

        QPushButton* button = findIn<QPushButton>(&dialog, "day");
        EXPECT_EQ(button, row->button());
        EXPECT_TRUE(button->isFlat());
        button->click();
        // The time is dropped on the way to the picker: 12 March at 14:30 is asked as 12 March.
        EXPECT_EQ(asked, (QList<QDate>{QDate(2024, 3, 12), c.askedFirst, c.askedLast}));
        // A picked day replaces the whole moment, so 14:30 is gone and the value is the start of
        // 20 March in local time. startOfDay() finds that moment even where a clock change skips
        // midnight.
        EXPECT_EQ(row->value(), QDate(2024, 3, 20).startOfDay().toMSecsSinceEpoch());
        EXPECT_EQ(button->text(), QStringLiteral("Vade: ") + QDate(2024, 3, 20).toString());
    }
}

// A form of `fields` lines with one required at the bottom, its answers made the way `answers`
// names: the usual row, the window system's button box, or two buttons of the dialog's own.
class LongDialog : public FormDialog {
public:
    enum class Answers { row, box, buttons };

    // Needs at least one field: `last` is set in the loop, and check() reads it without testing
    // for null. Only the box answers take the window system's frame.
    LongDialog(int fields, Answers answers)
        : FormDialog(nullptr, answers == Answers::box ? Frame::window : Frame::cutCorner)
    {
        startForm(QStringLiteral("Uzun Form"));
        for (int i = 0; i < fields; ++i) {
            // Labels count from 1 and names from 0, so "Alan 1" is field0. `last` is overwritten
            // in each round and ends on the bottom field.
            last = addLine(QStringLiteral("Alan ") + QString::number(i + 1),
                           QStringLiteral("field%1").arg(i).toLatin1().constData());
        }
        m_lastError = addMessage("lastError");
        switch (answers) {
        case Answers::row:
            addAnswers("save");
            break;
        case Answers::box:
            addBoxAnswers("save", QStringLiteral("Kaydet"), "cancelButton");
            break;
        case Answers::buttons: {
            const AnswerButtons buttons = addAnswerButtons(
                form(), QStringLiteral("Vazgeç"), "cancelButton", QStringLiteral("Kaydet"), "save");
            // These two buttons are wired here by the dialog itself. The main one goes to
            // FormDialog::accept, so check() can still refuse the save.
            connect(buttons.other, &QPushButton::clicked, this, &QDialog::reject);
            connect(buttons.main, &QPushButton::clicked, this, &FormDialog::accept);
            break;
        }
        }
        // A note under the answers stays under them.
        auto* note = new QLabel(QStringLiteral("Not"), this);
        note->setObjectName(QStringLiteral("note"));
        form()->addWidget(note);
    }

    QLineEdit* last = nullptr;

protected:
    // Only the bottom field is required. In a long form it starts out of sight, so a refusal has
    // to bring it into view.
    void check() override
    {
        refuseIf(last->text().isEmpty(), last, m_lastError, QStringLiteral("Son alanı girin"));
    }

private:
    QLabel* m_lastError;
};

// Where `widget` lies in `dialog`, and whether all of it is shown there: inside the dialog and,
// in a scroll area, inside its view.
bool wholeInSight(QWidget* widget, QWidget* dialog)
{
    // isVisible() is also true for a widget scrolled out of view, so its rectangle has to be
    // compared as well, here in the dialog's coordinates.
    const QRect box(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    if (!widget->isVisible() || !dialog->rect().contains(box)) {
        return false;
    }
    // Lying inside the dialog is not enough, since a scroll area's view may cut the widget off. In
    // a view 300 high, a field 30 high at y 290 ends at 320 and does not count as in sight.
    for (QWidget* w = widget->parentWidget(); w && w != dialog; w = w->parentWidget()) {
        if (!w->rect().contains(QRect(widget->mapTo(w, QPoint(0, 0)), widget->size()))) {
            return false;
        }
    }
    return true;
}

// The widget Tab moves to from `widget`.
QWidget* nextByTab(QWidget* widget)
{
    // The focus chain also holds labels, containers and hidden widgets, which Tab passes over. It
    // is a ring, so the loop ends as long as one visible widget in it takes Tab; if that is the
    // starting widget alone, it comes back to it.
    do {
        widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible());
    return widget;
}

struct LongCase {
    const char* name;
    int fields;
    LongDialog::Answers answers;
    bool scrolls;
};

// 40 lines are taken to be more than the test screen has room for, and 3 to fit. Each way of
// making the answers has a tall row, since each has to be kept out of the scrolled part.
const LongCase kLongCases[] = {
    {"short, answers in a row", 3, LongDialog::Answers::row, false},
    {"taller than the screen, answers in a row", 40, LongDialog::Answers::row, true},
    {"taller than the screen, answers in a button box", 40, LongDialog::Answers::box, true},
    {"taller than the screen, two buttons of its own", 40, LongDialog::Answers::buttons, true},
};

TEST_F(FormDialogTest, AFormTallerThanItsScreenScrollsItsFieldsAndKeepsTheAnswersInSight)
{
    for (const LongCase& c : kLongCases) {
        SCOPED_TRACE(c.name);
        LongDialog dialog(c.fields, c.answers);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Showing the dialog can leave layout requests in the queue. Delivering them now settles
        // the sizes and positions read below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        EXPECT_LE(dialog.height(), FormDialog::roomOn(dialog.screen()));
        // findChild() gives null when there is no such area, which is the expected answer for the
        // short form; the scroll checks below depend on it.
        auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("formScroll"));
        EXPECT_EQ(scroll != nullptr, c.scrolls);
        auto* save = findIn<QPushButton>(&dialog, "save");
        auto* cancel = findIn<QPushButton>(&dialog, "cancelButton");
        // The casts give the list one element type, which a braced list in a range-for needs.
        for (QWidget* shown :
             {static_cast<QWidget*>(save), static_cast<QWidget*>(cancel),
              findIn<QWidget>(&dialog, "dialogTitle"), findIn<QWidget>(&dialog, "note")}) {
            EXPECT_TRUE(wholeInSight(shown, &dialog)) << shown->objectName().toStdString();
        }
        auto* first = findIn<QLineEdit>(&dialog, "field0");
        EXPECT_TRUE(wholeInSight(first, &dialog));
        if (scroll) {
            // The answers lie under the fields, not over them, and Tab still runs down the
            // fields in their order.
            EXPECT_GE(save->mapTo(&dialog, QPoint(0, 0)).y(),
                      scroll->mapTo(&dialog, QPoint(0, scroll->height())).y());
            // The bottom field must start out of sight; otherwise finding it in sight after the
            // refusal would not show that anything scrolled.
            EXPECT_FALSE(wholeInSight(dialog.last, &dialog));
            EXPECT_EQ(nextByTab(first), findIn<QLineEdit>(&dialog, "field1"));
            QWidget* afterLast = nextByTab(dialog.last);
            // Either answer will do, because the order of the two buttons may differ between the
            // row, the button box and the dialog's own pair.
            EXPECT_TRUE(afterLast == save || afterLast == cancel);
        }

        // A refusal at the bottom scrolls its field into sight, and saving still ends the form.
        save->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(wholeInSight(dialog.last, &dialog));
        // This asks the dialog for its own focus widget, which it knows even when its window is
        // not the active one.
        EXPECT_EQ(dialog.focusWidget(), dialog.last);
        QTest::keyClicks(dialog.last, QStringLiteral("tamam"));
        save->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

}  // namespace
