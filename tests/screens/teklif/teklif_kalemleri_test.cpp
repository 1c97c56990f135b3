/*
 * Checks that a quote's amount follows its lines: the tests store a quote and its lines in the
 * database, open the lines page or the editor on the shared stack, drive them through named
 * widgets and compare labels with stored rows. Control runs from the editor's card to the lines
 * page and back, and the editor sums again once that page is gone. Deletions stay pending on the
 * fixture's timers, so a test must advance those, press undo or close the page before a line's
 * fate is settled. Other tests make SQLite refuse reads or writes and check that what was shown or
 * typed survives.
 */
#include <QAction>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_fixture.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"

namespace {

class TeklifKalemleriTest : public TeklifFixture {
protected:
    // Returns only after the first load has ended, so callers can read the model at once. The wait
    // uses EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // timeout the test therefore goes on with a page that is still loading.
    TeklifKalemleriScreen* openLines(qint64 teklifId)
    {
        auto* screen = new TeklifKalemleriScreen(teklifId);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Persons are loaded before the editor is built, because the editor takes the shared state in
    // its constructor. The quote is handed over as the test holds it, so its amount may differ
    // from the sum of the stored lines.
    TeklifEditor* openEditor(const Teklif& quote)
    {
        loadPersons();
        auto* editor = new TeklifEditor(*state, quote);
        push(editor);
        return editor;
    }
    // Opens the lines page from the editor's card.
    TeklifKalemleriScreen* openLinesFrom(TeklifEditor* editor)
    {
        // The click pushes the page synchronously, which is why the top of the stack can be cast
        // on the next line without waiting; only the page's lines arrive later.
        findIn<QPushButton>(editor, "teklifLinesCard")->click();
        auto* screen = qobject_cast<TeklifKalemleriScreen*>(stack->top());
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Closes the lines page and waits until it is gone.
    void closeLines(TeklifKalemleriScreen* screen)
    {
        // The page outlives the pop by some event loop turns, so the QPointer is taken beforehand
        // and turns null when the page is destroyed. Reading the editor's amount or the table
        // before that moment could still give the old values.
        const QPointer<TeklifKalemleriScreen> watched(screen);
        stack->pop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
    }
    // Joins the three columns of each row with a bar, in model order. A line of 2.5 at 100 gives
    // "Sıva|3 m² × ₺100,00|₺250,00", so one string comparison covers description, detail and
    // total.
    static QStringList shown(const TeklifKalemleriScreen* screen)
    {
        QStringList rows;
        const auto* model = screen->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.append(model->index(row, 0).data().toString() + QLatin1Char('|') +
                        model->index(row, 1).data().toString() + QLatin1Char('|') +
                        model->index(row, 2).data().toString());
        }
        return rows;
    }
};

TEST_F(TeklifKalemleriTest, LinesGiveTheEditorTheirSumAlsoRightAfterADeletionAndAClose)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    // The stored 999 is deliberately unlike the lines, which add up to 2.5 × 100 + 1 × 0.1 + 4 ×
    // 50 = 450.1. The editor showing 450,1 therefore proves that it summed the lines.
    const Teklif stored = quote(ayse, 999);
    line(*stored.id, 0, QStringLiteral("Sıva"), 2.5, 100);
    line(*stored.id, 1, QStringLiteral("Boya"), 1, 0.1);
    const TeklifKalemi extra = line(*stored.id, 2, QStringLiteral("İskele"), 4, 50);

    TeklifEditor* editor = openEditor(stored);
    auto* amount = findIn<QLineEdit>(editor, "teklifAmount");
    EXPECT_EQ(amount->text(), QStringLiteral("450,1"));
    EXPECT_FALSE(amount->isEnabled());
    EXPECT_EQ(findIn<QPushButton>(editor, "teklifLinesCard")->text(),
              QStringLiteral("Kalemler (3)"));

    TeklifKalemleriScreen* lines = openLinesFrom(editor);
    // The detail column rounds the quantity 2.5 to 3, while the total still comes from the exact
    // value: 250, not 300.
    EXPECT_EQ(shown(lines).first(), QStringLiteral("Sıva|3 m² × ₺100,00|₺250,00"));
    EXPECT_EQ(findIn<QLabel>(lines, "kalemToplam")->text(), QStringLiteral("₺450,10"));
    keepPicture("teklif_kalemleri.png");
    // The sum drops by 4 × 50 at once, from 450,10 to 250,10, although the deletion is still
    // waiting out its grace period.
    lines->deleteLine(*extra.id);
    EXPECT_EQ(snack(), QStringLiteral("Kalem silindi"));
    EXPECT_EQ(findIn<QLabel>(lines, "kalemToplam")->text(), QStringLiteral("₺250,10"));
    // Closed well within the grace period: the line is gone before the editor sums.
    closeLines(lines);
    // The timers have not been advanced here, so the row can only be gone because closing the page
    // carried out the pending deletion. The message with its undo button has to go with it, hence
    // the empty snack.
    EXPECT_EQ(db().trade().getTeklifKalemleri(*stored.id).size(), 2);
    EXPECT_EQ(snack(), QString());
    EXPECT_EQ(amount->text(), QStringLiteral("250,1"));
    EXPECT_EQ(findIn<QPushButton>(editor, "teklifLinesCard")->text(),
              QStringLiteral("Kalemler (2)"));
    keepPicture("teklif_editor.png");

    findIn<QPushButton>(editor, "teklifSave")->click();
    EXPECT_EQ(db().trade().getTeklifler().first().amount, 250.1);
    // "Geri Al" now finds nothing to take back.
    timers->advance(UndoService::kGraceMs);
    // Letting the grace period run out afterwards must not delete a second time or bring the line
    // back; two rows remain.
    EXPECT_EQ(db().trade().getTeklifKalemleri(*stored.id).size(), 2);
}

TEST_F(TeklifKalemleriTest, TheSumIsTakenInKurus)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 1);
    // Adding 0.1 three times in binary floating point gives 0.30000000000000004, which is not
    // equal to 0.3. Summed as whole kuruş it is 10 + 10 + 10 = 30, so the exact comparison at the
    // end of the test holds.
    for (int i = 0; i < 3; ++i) {
        line(*stored.id, i, QStringLiteral("Parça"), 1, 0.1);
    }
    TeklifEditor* editor = openEditor(stored);
    EXPECT_EQ(findIn<QLineEdit>(editor, "teklifAmount")->text(), QStringLiteral("0,3"));
    findIn<QPushButton>(editor, "teklifSave")->click();
    EXPECT_EQ(db().trade().getTeklifler().first().amount, 0.3);
}

TEST_F(TeklifKalemleriTest, AStoredAmountUnlikeTheSumOpensAsTheSumAndCountsAsChanged)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 75);
    // Without lines the stored 75 stands and the editor opens unchanged; this is the baseline for
    // the second half of the test.
    TeklifEditor* plain = openEditor(stored);
    EXPECT_EQ(findIn<QLineEdit>(plain, "teklifAmount")->text(), QStringLiteral("75"));
    EXPECT_FALSE(plain->guard()->isDirty());
    EXPECT_EQ(findIn<QPushButton>(plain, "teklifLinesCard")->text(),
              QStringLiteral("Kalem eklenmedi — tutar elle girilir"));
    stack->pop();

    // The line makes the sum 2 × 40 = 80 against a stored 75. Nothing has been typed, yet the
    // guard must report a change, or the corrected amount could be left unsaved without a word.
    line(*stored.id, 0, QStringLiteral("Kapı"), 2, 40);
    TeklifEditor* editor = openEditor(stored);
    EXPECT_EQ(findIn<QLineEdit>(editor, "teklifAmount")->text(), QStringLiteral("80"));
    EXPECT_TRUE(editor->guard()->isDirty());
    findIn<QPushButton>(editor, "teklifSaveTop")->click();
    EXPECT_EQ(db().trade().getTeklifler().first().amount, 80);
}

TEST_F(TeklifKalemleriTest, ANewLineTakesTheCountAsItsPlaceAndListsAfterTheOthers)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 1);
    line(*stored.id, 0, QStringLiteral("Bir"), 1, 10);
    const TeklifKalemi middle = line(*stored.id, 1, QStringLiteral("İki"), 1, 20);
    line(*stored.id, 2, QStringLiteral("Üç"), 1, 30);
    TeklifKalemleriScreen* screen = openLines(*stored.id);
    // The desktop's swipe: Delete on the chosen line.
    auto* list = findIn<QListView>(screen, "kalemList");
    list->setCurrentIndex(list->model()->index(1, 0));
    findIn<QAction>(list, "kalemDeleteAction")->trigger();
    EXPECT_TRUE(
        UndoService::isPending(QStringLiteral("teklif_kalemi_") + QString::number(*middle.id)));

    LineAnswer answer;
    // The driver has to exist before showEditor is called, since that call returns only when the
    // dialog is done. It types description, unit, quantity and price in this order and records in
    // the answer what the fields held on opening and which errors appeared.
    const auto driver = answerLine(
        answer, {QStringLiteral(" Dört "), QString(), QStringLiteral("2"), QStringLiteral("5")});
    screen->showEditor(std::nullopt);
    // Four empty strings, one for each field: a new line opens with nothing filled in.
    EXPECT_EQ(answer.opened, QStringList(4, QString()));
    EXPECT_TRUE(answer.errors.isEmpty());
    QStringList descriptions;
    for (const QString& row : shown(screen)) {
        descriptions.append(row.section(QLatin1Char('|'), 0, 0));
    }
    EXPECT_EQ(descriptions, (QStringList{"Bir", "Üç", "Dört"}));
    const QList<TeklifKalemi> stored3 = db().trade().getTeklifKalemleri(*stored.id);
    // The table still holds four rows because the deletion of "İki" is only pending, while the
    // page shows three.
    ASSERT_EQ(stored3.size(), 4);
    EXPECT_EQ(stored3.last().description, QStringLiteral("Dört"));
    // The place is the count of visible lines, Bir and Üç, hence 2. "Üç" already holds 2 as well,
    // so the new line must come after it on a tie.
    EXPECT_EQ(stored3.last().sira, 2);
    EXPECT_EQ(stored3.last().unit, QString());

    // "Geri Al" puts the deleted line back at its old place.
    SnackBar::current(stack)->actionButton()->click();
    descriptions.clear();
    for (const QString& row : shown(screen)) {
        descriptions.append(row.section(QLatin1Char('|'), 0, 0));
    }
    EXPECT_EQ(descriptions, (QStringList{"Bir", "İki", "Üç", "Dört"}));
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(db().trade().getTeklifKalemleri(*stored.id).size(), 4);
}

TEST_F(TeklifKalemleriTest, ARefusedLineWriteShowsItsReasonAndKeepsTheList)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 1);
    line(*stored.id, 0, QStringLiteral("Bir"), 1, 10);
    TeklifKalemleriScreen* screen = openLines(*stored.id);
    // The trigger is created after the first line has been stored, since it aborts each insert
    // into the table. SQLite reports RAISE(ABORT) as a constraint error, which is the sentence
    // expected below.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON teklif_kalemleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    LineAnswer answer;
    // The dialog opens again on what was typed; there it is given up.
    QStringList reopened;
    // Declared outside the callback so that the second driver is still alive when the dialog opens
    // again. Its reject is what lets showEditor return, as another attempt would be refused by the
    // trigger too.
    std::unique_ptr<ModalDriver> again;
    const auto driver = answerLine(
        answer, {QStringLiteral("İki"), QString(), QStringLiteral("2"), QStringLiteral("5")}, [&] {
            again = std::make_unique<ModalDriver>([&reopened](QWidget* dialog) {
                for (const char* name : {"kalemDescription", "kalemQuantity", "kalemUnitPrice"}) {
                    reopened.append(
                        dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text());
                }
                static_cast<QDialog*>(dialog)->reject();
            });
        });
    screen->showEditor(std::nullopt);
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(reopened, (QStringList{"İki", "2", "5"}));
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(db().trade().getTeklifKalemleri(*stored.id).size(), 1);
}

TEST_F(TeklifKalemleriTest, TheDialogRefusesEachFieldWithItsOwnMessage)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 1);
    TeklifKalemleriScreen* screen = openLines(*stored.id);
    // The typed values are description, unit, quantity and price; the errors are expected in field
    // order. A description of blanks counts as missing, and zero is refused for both quantity and
    // price, as are "abc" and "-3".
    const struct {
        QStringList typed;
        QStringList errors;
    } cases[] = {
        {{"Sıva", "m²", "2", "0"}, {"Geçerli bir fiyat girin"}},
        {{"  ", "m²", "abc", "-3"},
         {"Açıklama girin", "Geçerli bir miktar girin", "Geçerli bir fiyat girin"}},
        {{"Sıva", "m²", "0", "10"}, {"Geçerli bir miktar girin"}},
    };
    for (const auto& c : cases) {
        // A fresh answer and driver for each case keep the errors of one round out of the next.
        LineAnswer answer;
        const auto driver = answerLine(answer, c.typed);
        screen->showEditor(std::nullopt);
        EXPECT_EQ(answer.errors, c.errors) << c.typed.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_TRUE(db().trade().getTeklifKalemleri(*stored.id).isEmpty());
    EXPECT_TRUE(findIn<QWidget>(screen, "kalemlerEmpty")->isVisible());
}

TEST_F(TeklifKalemleriTest, AThousandthQuantityReopensAndSavesUnchanged)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 1);
    TeklifKalemleriScreen* screen = openLines(*stored.id);
    {
        // The block ends the first driver before another one is set up for the same dialog further
        // down.
        LineAnswer answer;
        const auto driver = answerLine(answer, {QStringLiteral("Kablo"), QStringLiteral("m"),
                                                QStringLiteral("1,125"), QStringLiteral("1.500")});
        screen->showEditor(std::nullopt);
    }
    ASSERT_EQ(screen->model()->rowCount(), 1);
    const TeklifKalemi first = screen->model()->at(0);
    // The comma is the decimal sign and the point groups thousands, so "1,125" is 1.125 and
    // "1.500" is 1500. The value 1.125 is exact in binary, which allows a plain equality check.
    EXPECT_EQ(first.quantity, 1.125);
    EXPECT_EQ(first.unitPrice, 1500);
    EXPECT_EQ(first.sira, 0);

    LineAnswer answer;
    // An empty list types nothing, so the dialog saves exactly what it opened with. A quantity
    // shown with fewer than three decimals would come back changed here.
    const auto driver = answerLine(answer, {});
    screen->showEditor(first);
    EXPECT_EQ(answer.opened, (QStringList{"Kablo", "m", "1,125", "1.500"}));
    const TeklifKalemi again = db().trade().getTeklifKalemleri(*stored.id).first();
    EXPECT_EQ(again.quantity, 1.125);
    EXPECT_EQ(again.unitPrice, 1500);
    // The same id shows that saving an existing line updates its row instead of adding one.
    EXPECT_EQ(again.id, first.id);
}

TEST_F(TeklifKalemleriTest, DeletingTheOnlyLineShowsTheEmptyViewWhoseButtonAddsAtPlaceZero)
{
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 1);
    // Place 5 is chosen so that the new line's place 0 can only come from the visible count, not
    // from the highest place plus one.
    const TeklifKalemi only = line(*stored.id, 5, QStringLiteral("Tek"), 1, 10);
    TeklifKalemleriScreen* screen = openLines(*stored.id);
    EXPECT_TRUE(findIn<QWidget>(screen, "kalemAddFab")->isVisible());
    screen->deleteLine(*only.id);
    EXPECT_TRUE(findIn<QWidget>(screen, "kalemlerEmpty")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(screen, "kalemAddFab")->isVisible());

    LineAnswer answer;
    const auto driver = answerLine(answer, {QStringLiteral("Yeni"), QStringLiteral("adet"),
                                            QStringLiteral("3"), QStringLiteral("7,5")});
    findIn<QPushButton>(screen, "firstKalemButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
    EXPECT_EQ(screen->model()->at(0).sira, 0);
    EXPECT_EQ(screen->model()->at(0).unitPrice, 7.5);
    // 3 × 7.5 = 22.5; the deleted line's 10 is no longer part of the sum.
    EXPECT_EQ(findIn<QLabel>(screen, "kalemToplam")->text(), QStringLiteral("₺22,50"));
}

// Lines that cannot be read are not taken for none: the editor keeps the stored amount and
// says why, and the lines page keeps the lines it showed.
TEST_F(TeklifKalemleriTest, LinesThatCannotBeReadAreNotTakenForNone)
{
    // The stored 450.1 differs by 0.1 from the lines' sum, 2.5 × 100 + 4 × 50 = 450, so each
    // amount checked below tells whether it came from the quote or from the lines.
    const Teklif stored = quote(customer(QStringLiteral("Ali")), 450.1);
    line(*stored.id, 0, QStringLiteral("Sıva"), 2.5, 100);
    line(*stored.id, 1, QStringLiteral("İskele"), 4, 50);
    TeklifKalemleriScreen* lines = openLines(*stored.id);
    ASSERT_EQ(lines->model()->rowCount(), 2);
    // Renaming the table makes each query on it fail with SQLITE_ERROR while the rows stay intact,
    // so they can be counted again after the name is restored.
    db().database().execute(QStringLiteral("ALTER TABLE teklif_kalemleri RENAME TO gone"));
    const QString reason =
        QStringLiteral("Kalemler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR);

    QCoro::waitFor(lines->load());
    EXPECT_EQ(snack(), reason);
    EXPECT_EQ(lines->model()->rowCount(), 2);
    EXPECT_TRUE(findIn<QLabel>(lines, "kalemToplam")->isVisible());
    EXPECT_EQ(findIn<QLabel>(lines, "kalemToplam")->text(), QStringLiteral("₺450,00"));
    stack->pop();
    // The page's message has the same text as the one expected from the editor. It is dismissed
    // first, or the wait below would be met by the old one.
    if (SnackBar* shown = SnackBar::current(stack)) {
        shown->dismiss();
    }

    TeklifEditor* editor = openEditor(stored);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), reason);
    EXPECT_EQ(findIn<QPushButton>(editor, "teklifLinesCard")->text(),
              QStringLiteral("Kalemler okunamadı"));
    auto* amount = findIn<QLineEdit>(editor, "teklifAmount");
    EXPECT_EQ(amount->text(), QStringLiteral("450,1"));
    // The amount stays locked: the quote may well have lines, so typing over their sum is not
    // offered.
    EXPECT_FALSE(amount->isEnabled());
    findIn<QPushButton>(editor, "teklifSave")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() != editor; }));
    // The table gets its name back before the last checks, which read it. The quote must still
    // hold 450.1, neither 0 nor the lines' 450.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO teklif_kalemleri"));
    EXPECT_EQ(db().trade().getTeklifler().first().amount, 450.1);
    EXPECT_EQ(db().trade().getTeklifKalemleri(*stored.id).size(), 2);
}

}  // namespace
