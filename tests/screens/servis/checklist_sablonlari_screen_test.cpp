/*
 * Drives the checklist template list and its edit dialog through their widgets, then compares what
 * is shown with what the database holds. Most tests open the screen, wait for its first read and
 * act on a modal dialog through a driver that must be set up before the click that opens it.
 * Failures are provoked in the database itself, with a trigger that refuses inserts or a renamed
 * table, so the real error path runs up to the message. The last test shows the dialog on its own,
 * without the screen, to measure its layout.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "screens/servis/checklist_sablon_dialog.h"
#include "screens/servis/checklist_sablonlari_screen.h"
#include "screens/servis/servis_fixture.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_dialog.h"

namespace {

// Text for the dialog's four fields. Once a Typed is given all four are written, so a field passed
// as {} is emptied and not left as it was.
struct Typed {
    QString name;
    QString items;
    QString minutes;
    QString price;
};

class ChecklistSablonlariScreenTest : public ServisFixture {
protected:
    ChecklistSablonlariScreen* open()
    {
        auto* screen = new ChecklistSablonlariScreen;
        push(screen);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // cannot stand in a function that returns the screen. The wait also ends after a failed
        // read, once loading is over.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Reads the table afresh on each call, so the checks see what was really stored and not what
    // the screen remembers.
    QList<ServisChecklistSablonu> templates()
    {
        return db().service().getServisChecklistSablonlari();
    }

    // Opens the dialog with `open`, reads what it shows, types `typed` where given, presses
    // "Kaydet" and gives the messages shown under the fields; the dialog is then closed.
    struct Seen {
        // Price and minutes are taken before anything is typed, so they show how the dialog
        // presents the stored values.
        QString price;
        QString minutes;
        QStringList errors;
    };
    Seen throughDialog(const std::function<void()>& open, const std::optional<Typed>& typed)
    {
        Seen seen;
        // The driver has to exist before `open` runs, since it is the driver that answers the
        // dialog while `open` is under way. The parameter `open` hides the fixture's method of the
        // same name here.
        ModalDriver answer([&](QWidget* dialog) {
            seen.price = dialog->findChild<QLineEdit*>(QStringLiteral("sablonPrice"))->text();
            seen.minutes = dialog->findChild<QLineEdit*>(QStringLiteral("sablonMinutes"))->text();
            // With nullopt nothing is typed, so "Kaydet" saves the fields just as the dialog
            // filled them.
            if (typed) {
                dialog->findChild<QLineEdit*>(QStringLiteral("sablonName"))->setText(typed->name);
                dialog->findChild<QPlainTextEdit*>(QStringLiteral("sablonItems"))
                    ->setPlainText(typed->items);
                dialog->findChild<QLineEdit*>(QStringLiteral("sablonMinutes"))
                    ->setText(typed->minutes);
                dialog->findChild<QLineEdit*>(QStringLiteral("sablonPrice"))->setText(typed->price);
            }
            dialog->findChild<QPushButton*>(QStringLiteral("sablonSave"))->click();
            for (const char* name : {"sablonMinutesError", "sablonPriceError"}) {
                auto* error = dialog->findChild<QLabel*>(QString::fromLatin1(name));
                // isVisibleTo() asks whether the label would show if the dialog did, so the answer
                // stays right even when a successful save has already closed the dialog.
                if (error->isVisibleTo(dialog)) {
                    seen.errors.append(error->text());
                }
            }
            // A refused save leaves the dialog open. It is rejected here so that `open` can return
            // and the test can go on.
            if (dialog->isVisible()) {
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        open();
        // If no dialog came up, `seen` would be empty and look like a save without messages; this
        // check tells the two apart.
        EXPECT_FALSE(answer.seen().isEmpty());
        return seen;
    }
};

TEST_F(ChecklistSablonlariScreenTest, APriceWithADecimalCommaReopensAsItselfAndSavesUnchanged)
{
    ChecklistSablonlariScreen* screen = open();
    EXPECT_TRUE(findIn<QLabel>(screen, "templatesEmpty")->isVisible());
    auto* add = findIn<QToolButton>(screen, "addTemplateButton");
    // The input carries blanks around the name and the items and an empty line between them. The
    // stored template must hold the trimmed name and exactly two items.
    throughDialog([&] { add->click(); }, Typed{QStringLiteral(" Kombi bakımı "),
                                               QStringLiteral("  Basınç kontrolü \n\n Filtre  "),
                                               QStringLiteral("45"), QStringLiteral("249,90")});
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(templates().size(), 1);
    const ServisChecklistSablonu first = templates().first();
    EXPECT_EQ(first.ad, QStringLiteral("Kombi bakımı"));
    EXPECT_EQ(first.maddeler,
              (QStringList{QStringLiteral("Basınç kontrolü"), QStringLiteral("Filtre")}));
    EXPECT_EQ(first.tahminiSureDk, 45);
    EXPECT_EQ(first.onerilenFiyat, 249.9);
    keepPicture("servis_templates.png");
    // The subtitle writes the price with two decimals, ₺249,90, while the field further down shows
    // the same 249.9 as "249,9".
    EXPECT_EQ(ChecklistSablonlariScreen::subtitleOf(first),
              QStringLiteral("Basınç kontrolü · Filtre  ·  ~45 dk  ·  ₺249,90"));

    const Seen reopened = throughDialog([&] { screen->edit(first); }, std::nullopt);
    EXPECT_EQ(reopened.price, QStringLiteral("249,9"));
    EXPECT_EQ(reopened.minutes, QStringLiteral("45"));
    // Saving the untouched dialog must give back an equal record, so reading the price into the
    // field and out again may not change it.
    EXPECT_EQ(templates().first(), first);
}

// A template's price put back into its field by the shared writer.
TEST(ServisAmountText, ReadsBackAsTheSameAmount)
{
    // The prices cover a whole number, one below 1, one above 1000 and one with three decimals.
    // They are compared exactly, so a single rounding step in either direction would fail.
    for (const double price : {249.9, 1500.0, 12.125, 0.5, 1234.56}) {
        const QString text = TurkishFormat::fieldText(price);
        EXPECT_EQ(TurkishFormat::parseAmount(text), price) << text.toStdString();
    }
    // The third decimal has to survive: a text cut to two places could not be read back as 12.125.
    EXPECT_EQ(TurkishFormat::fieldText(12.125), QStringLiteral("12,125"));
}

TEST_F(ChecklistSablonlariScreenTest, UnreadableMinutesOrPriceKeepTheDialogWithAMessage)
{
    ChecklistSablonlariScreen* screen = open();
    auto* add = findIn<QToolButton>(screen, "addTemplateButton");
    // "45 dk" starts with a number but is refused as a whole, not read as 45. The empty price adds
    // no message, so the list holds the one about minutes.
    const Seen minutes = throughDialog(
        [&] { add->click(); },
        Typed{QStringLiteral("Klima"), QStringLiteral("Gaz"), QStringLiteral("45 dk"), {}});
    EXPECT_EQ(minutes.errors,
              QStringList{QStringLiteral("Dakikayı tam sayı olarak girin (ör. 45).")});
    // Now the minutes are empty and the price is unreadable. One message again means that empty
    // minutes are accepted.
    const Seen price = throughDialog(
        [&] { add->click(); },
        Typed{QStringLiteral("Klima"), QStringLiteral("Gaz"), {}, QStringLiteral("12a")});
    EXPECT_EQ(price.errors.size(), 1);
    // A name of blanks brings no message under minutes or price, yet the final check shows that
    // nothing was stored.
    const Seen blankName = throughDialog(
        [&] { add->click(); }, Typed{QStringLiteral("   "), QStringLiteral("Gaz"), {}, {}});
    EXPECT_TRUE(blankName.errors.isEmpty());
    EXPECT_TRUE(templates().isEmpty());
}

TEST_F(ChecklistSablonlariScreenTest, ATemplateThatCannotBeStoredSaysWhyAndShowsTheDialogAgain)
{
    ChecklistSablonlariScreen* screen = open();
    // Only inserts are refused, so the screen can still read the table. SQLite reports
    // RAISE(ABORT) as a constraint error, which is the code the message is compared with below.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON servis_checklist_sablonlari "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QStringList reopened;
    // The first function fills in the dialog and saves; the second gets the dialog that is shown
    // again after the failure and reads what it still holds.
    ReshownDialog answer(
        [&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("sablonName"))
                ->setText(QStringLiteral("Kombi bakımı"));
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("sablonItems"))
                ->setPlainText(QStringLiteral("Filtre"));
            dialog->findChild<QPushButton*>(QStringLiteral("sablonSave"))->click();
        },
        [&reopened](QWidget* second) {
            reopened = {
                second->findChild<QLineEdit*>(QStringLiteral("sablonName"))->text(),
                second->findChild<QPlainTextEdit*>(QStringLiteral("sablonItems"))->toPlainText()};
        });
    findIn<QToolButton>(screen, "addTemplateButton")->click();
    // What the user typed must come back in the new dialog, so a failed save costs no retyping.
    EXPECT_EQ(reopened, (QStringList{QStringLiteral("Kombi bakımı"), QStringLiteral("Filtre")}));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_TRUE(templates().isEmpty());
}

TEST_F(ChecklistSablonlariScreenTest, AFirstReadThatFailsSaysWhyInsteadOfOfferingTheFirstTemplate)
{
    // A template is stored first, so the empty-list text would be plainly wrong when the read
    // fails.
    db().service().insertServisChecklistSablonu(
        ServisChecklistSablonu(QStringLiteral("Klima"), {QStringLiteral("Gaz")}));
    // Renaming the table makes the read fail with SQLite's general error, as the table is not
    // found, but keeps the row for the second half of the test.
    db().database().executeScript(
        QStringLiteral("ALTER TABLE servis_checklist_sablonlari RENAME TO sablonlar_gizli"));
    ChecklistSablonlariScreen* screen = open();
    auto* failure = findIn<QWidget>(screen, "templatesError");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    QStringList texts;
    // The message is looked for among all labels of the failure panel, so the test does not depend
    // on which label carries it.
    for (const QLabel* label : failure->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(databaseErrorSentence(SQLITE_ERROR)))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(findIn<QLabel>(screen, "templatesEmpty")->isVisible());

    db().database().executeScript(
        QStringLiteral("ALTER TABLE sablonlar_gizli RENAME TO servis_checklist_sablonlari"));
    // With the table back under its name, a second load on the same screen must replace the
    // failure with the one stored row.
    QCoro::waitFor(screen->load());
    EXPECT_EQ(screen->list()->model()->rowCount(), 1);
    EXPECT_TRUE(screen->list()->isVisible());
}

TEST_F(ChecklistSablonlariScreenTest, DeletingATemplateAsksFirstAndLeavesRequestsAlone)
{
    // The template and the request below share the item "Gaz", so the last check would notice if
    // deleting the template also touched the request's checklist.
    ServisChecklistSablonu sablon(QStringLiteral("Klima"), {QStringLiteral("Gaz")});
    db().service().insertServisChecklistSablonu(sablon);
    ServisTalebi talep(ayse);
    talep.checklist = {ChecklistItem(QStringLiteral("Gaz"), false)};
    const qint64 id = *db().service().insertServisTalebi(talep).id;
    ChecklistSablonlariScreen* screen = open();
    auto* list = findIn<CardListView>(screen, "templateList");
    ASSERT_EQ(list->model()->rowCount(), 1);
    QString question;
    // Collects the texts of the question before answering yes, because the dialog is gone once the
    // click on the list returns.
    ModalDriver answer([&](QWidget* dialog) {
        for (auto* label : dialog->findChildren<QLabel*>()) {
            question += label->text() + QLatin1Char('|');
        }
        static_cast<ConfirmDialog*>(dialog)->yesButton()->click();
    });
    // The delete action is an area at the end of the row that the view reports through
    // trailingRect(), so the click is aimed at the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->trailingRect(0).center());
    EXPECT_TRUE(
        question.contains(QStringLiteral("\"Klima\" şablonunu silmek istediğinize emin misiniz?")))
        << question.toStdString();
    EXPECT_TRUE(templates().isEmpty());
    EXPECT_TRUE(findIn<QLabel>(screen, "templatesEmpty")->isVisible());
    EXPECT_EQ(stored(id).checklist, talep.checklist);
}

}  // namespace

namespace {

// Whether any two of `widgets` that are shown overlap in their window.
bool anyOverlap(const QList<QWidget*>& widgets)
{
    // Starting j at i + 1 looks at each pair once and never compares a widget with itself.
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            // Positions are mapped to the window, since widgets with different parents have
            // coordinates that cannot be compared directly.
            const QRect a(widgets[i]->mapTo(widgets[i]->window(), QPoint()), widgets[i]->size());
            const QRect b(widgets[j]->mapTo(widgets[j]->window(), QPoint()), widgets[j]->size());
            // Hidden widgets are passed over, as their geometry says nothing about what is drawn.
            // Widgets that merely touch do not count: intersects() needs at least one shared
            // pixel.
            if (widgets[i]->isVisible() && widgets[j]->isVisible() && a.intersects(b)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Two wrapped messages under their fields make the dialog taller instead of pressing the fields
// over each other; its answers stay whole inside it.
TEST_F(ChecklistSablonlariScreenTest, RefusalMessagesGetTheirRoomAndPressNoFieldOverAnother)
{
    ServisChecklistSablonu stored(
        QStringLiteral("Klima Bakımı"),
        {QStringLiteral("Filtre temizliği"), QStringLiteral("Gaz ölçümü")});
    // Gives the record an id, as a stored template would have. The test inserts nothing, and the
    // dialog works from the object it is handed.
    stored.id = 7;
    auto dialog = std::make_unique<ChecklistSablonDialog>(stored);
    // show() returns at once, unlike a modal run, so the test can type and measure while the
    // dialog is open.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* minutes = dialog->findChild<QLineEdit*>(QStringLiteral("sablonMinutes"));
    auto* price = dialog->findChild<QLineEdit*>(QStringLiteral("sablonPrice"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("sablonSave"));
    // One refusal after the other, as a user mends one field and then errs in the next.
    for (QLineEdit* field : {minutes, price}) {
        // The fields are handled in turn. The minutes still read "kirk" when the price is refused,
        // so both messages stand at the end.
        field->clear();
        QTest::keyClicks(field, field == minutes ? QStringLiteral("kirk") : QStringLiteral("x"));
        save->click();
        // Lets the layout take in the new message before the next field is typed into and before
        // anything is measured.
        QCoreApplication::processEvents();
    }

    auto* minutesError = dialog->findChild<QLabel*>(QStringLiteral("sablonMinutesError"));
    auto* priceError = dialog->findChild<QLabel*>(QStringLiteral("sablonPriceError"));
    ASSERT_TRUE(minutesError->isVisible());
    ASSERT_TRUE(priceError->isVisible());
    QList<QWidget*> column{dialog->findChild<QPlainTextEdit*>(QStringLiteral("sablonItems")),
                           minutes, minutesError, price, priceError};
    // The caption of the minutes field is found by the start of its text and joins the widgets
    // that must not overlap.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("Tahmini süre"))) {
            column.append(label);
        }
    }
    EXPECT_FALSE(anyOverlap(column));
    // The save button's rectangle is mapped into the dialog, so a button pushed even partly past
    // the edge fails.
    EXPECT_TRUE(dialog->rect().contains(QRect(save->mapTo(dialog.get(), QPoint()), save->size())));
}
