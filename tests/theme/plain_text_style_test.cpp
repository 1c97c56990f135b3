/*
 * Checks that typed text reaches the screen unchanged, with markup characters and ampersands
 * intact. Tables of small functions build labels, Qt dialogs, buttons and chips inside a fresh
 * host widget, and shownText reads back what each one displays. For buttons, altKeyOf also shows
 * that no shortcut was taken from the text. A last test makes sure that the handling of label text
 * leaves pictures alone.
 */
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

#include "support/shown_text.h"
#include "support/ui_test_environment.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/choice_chips.h"
#include "widgets/form_dialog.h"
#include "widgets/variant_button.h"

namespace {

// The tags make Qt's automatic format detection take this text for rich text, so a label left to
// its default would swallow them and show only bold letters.
const QString kName = QStringLiteral("Yıldız <b>Yapı</b> Ltd");

// With the program's theme, a label shows its text as typed unless the code marked it rich;
// Qt's own dialogs are made of labels too.
class PlainTextStyleTest : public UiTestEnvironment {
protected:
    QWidget window;
};

TEST_F(PlainTextStyleTest, ALabelShowsItsTextAsTypedUnlessMarkedRich)
{
    struct Case {
        const char* name;
        // Fills the shown window and gives the label to look at.
        std::function<QLabel*(QWidget& window)> show;
        QString shown;
    };
    // The first three cases differ in when the text arrives: before the window shows, after it, or
    // with a label added later. A rule applied at only one of these moments would miss the others.
    // The label marked rich is the counter-case, where the tags must still work.
    const Case cases[] = {
        {"a label given its text before it shows",
         [](QWidget& window) {
             auto* label = new QLabel(kName, &window);
             window.show();
             return label;
         },
         kName},
        {"a label given its text once shown",
         [](QWidget& window) {
             auto* label = new QLabel(&window);
             window.show();
             label->setText(kName);
             return label;
         },
         kName},
        {"a label added to a shown window",
         [](QWidget& window) {
             window.show();
             auto* label = new QLabel(kName, &window);
             label->show();
             return label;
         },
         kName},
        {"a label marked rich",
         [](QWidget& window) {
             auto* label = new QLabel(QStringLiteral("v<b>2.1</b>"), &window);
             label->setTextFormat(Qt::RichText);
             window.show();
             return label;
         },
         QStringLiteral("v2.1")},
        {"a message box",
         [](QWidget& window) {
             auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Sil"),
                                         kName + QStringLiteral(" silinsin mi?"),
                                         QMessageBox::Yes | QMessageBox::No, &window);
             window.show();
             box->show();
             // A message box can hold an icon label too, so the text label is picked by the object
             // name Qt gives it. Should that name not be found, the result is null and the
             // assertion in the loop stops the test.
             return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
         },
         kName + QStringLiteral(" silinsin mi?")},
        {"an input dialog",
         [](QWidget& window) {
             auto* dialog = new QInputDialog(&window);
             dialog->setLabelText(kName);
             window.show();
             dialog->show();
             return dialog->findChild<QLabel*>();
         },
         kName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host owns whatever the case builds and deletes it at the end of the round, so the
        // label pointer must not be kept beyond it.
        QWidget host;
        QLabel* label = c.show(host);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(shownText(label), c.shown);
    }
}

// The chips of both kinds of dialog, for the chip makers a dialog has.
class ChipsDialog : public FormDialog {
public:
    explicit ChipsDialog(QWidget* parent) : FormDialog(parent) { startForm(QStringLiteral("Seç")); }
    QPushButton* chipOf(const QString& label)
    {
        // The cast gives null when the chip is not a QPushButton, which the caller's null check
        // reports.
        return qobject_cast<QPushButton*>(
            addChips({{label, QStringLiteral("chip"), 0}}, 0)->button(0));
    }
    QPushButton* chipOfLabels(const QString& label)
    {
        return qobject_cast<QPushButton*>(addChips({label}, QStringLiteral("chip_"))->button(0));
    }

protected:
    void check() override {}
};

// A button or chip shows the name, tag or category it was made for as typed: a button hides "&"
// as the mark of its Alt key, so "Yılmaz & Oğulları" would read "Yılmaz  Oğulları" and take
// Alt+Space.
TEST_F(PlainTextStyleTest, AButtonShowsItsTypedTextAndTakesNoAltKeyFromIt)
{
    // Handed to a button raw, "Ar&Ge <b>" would read "ArGe <b>" and take Alt+G, and "A && B" would
    // shrink to "A & B". The last one shows that a pair already typed must be kept as two
    // characters as well.
    const QStringList typed{QStringLiteral("Yılmaz & Oğulları"), QStringLiteral("Ar&Ge <b>"),
                            QStringLiteral("A && B")};
    struct Case {
        const char* name;
        std::function<QAbstractButton*(QWidget& window, const QString& label)> make;
    };
    const Case cases[] = {
        {"a named button",
         [](QWidget& window, const QString& label) {
             return namedButton(QStringLiteral("button"), &window, label);
         }},
        {"a chip in the chip look",
         [](QWidget& window, const QString& label) {
             return variantButton(QStringLiteral("chip"), QStringLiteral("chip"), &window, label);
         }},
        {"a chip of a scrolling row",
         [](QWidget& window, const QString& label) {
             auto* row = new ChipScrollRow(40, &window);
             QAbstractButton* chip = row->addChip(label, QStringLiteral("chip"));
             row->finish();
             return chip;
         }},
        {"a choice chip",
         [](QWidget& window, const QString& label) {
             auto* row = new QHBoxLayout(&window);
             return addChoiceChips(row, &window, {{0, label}}, QStringLiteral("chip_"))->button(0);
         }},
        {"a dialog's chip",
         [](QWidget& window, const QString& label) {
             return static_cast<QAbstractButton*>((new ChipsDialog(&window))->chipOf(label));
         }},
        {"a dialog's chip of a label list",
         [](QWidget& window, const QString& label) {
             return static_cast<QAbstractButton*>((new ChipsDialog(&window))->chipOfLabels(label));
         }},
    };
    for (const Case& c : cases) {
        // Every maker gets every label, 6 by 3, since each maker has its own way from the label to
        // the button's text.
        for (const QString& label : typed) {
            SCOPED_TRACE(std::string(c.name) + ": " + label.toStdString());
            QWidget host;
            QAbstractButton* chip = c.make(host, label);
            ASSERT_NE(chip, nullptr);
            // The shown text is compared, not text(), which may carry doubled ampersands as Qt's
            // escape.
            EXPECT_EQ(shownText(chip), label);
            EXPECT_EQ(altKeyOf(chip), QString());
        }
    }
}

// A label that shows a picture keeps it: only a text is shown anew as typed.
TEST_F(PlainTextStyleTest, APictureLabelKeepsItsPicture)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::red);
    auto* label = new QLabel(&window);
    // A QLabel holds either a text or a picture, and setting a text drops the picture. If showing
    // the label set its text anew, even an empty one, the pixmap size here would no longer be
    // 12x12.
    label->setPixmap(picture);
    window.show();
    EXPECT_EQ(label->pixmap().size(), picture.size());
    EXPECT_TRUE(label->text().isEmpty());
}

}  // namespace
