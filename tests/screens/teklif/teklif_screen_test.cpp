/*
 * Exercises the quote list from its cards to what they lead to: editor, lines, PDF, CSV and
 * conversion into a project. Each test stores its data first, since open() loads persons and
 * quotes and sets the list view that cards() and the mouse clicks rely on. Dialogs are answered by
 * a driver set up before the call that opens them, and work that finishes later is awaited by
 * polling the model, the saved files or the previews. Deletions sit in the undo service until the
 * fixture's timers advance, and failed writes or reads are provoked in the database itself.
 */
#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QPointer>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "screens/shell/destination_pages.h"
#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_filter_proxy.h"
#include "screens/teklif/teklif_fixture.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "services/draft_service.h"
#include "support/file_fixture.h"
#include "support/pdf_probe.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_state.h"
#include "widgets/sort_menu_button.h"

namespace {

// Start of a day in March 2026 in local time, as milliseconds since the epoch; day(5) is shown as
// "05 Mar 2026" on a card.
qint64 day(int d)
{
    return QDate(2026, 3, d).startOfDay().toMSecsSinceEpoch();
}

class TeklifScreenTest : public TeklifFixture {
protected:
    // Call it after the test data is stored, as the page reads the quotes while opening. It also
    // points the list member at the new page's view, so that member is only usable from here on.
    TeklifScreen* open()
    {
        loadPersons();
        auto* screen = new TeklifScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        list = findIn<QListView>(screen, "teklifList");
        return screen;
    }
    // The titles and subtitles of the visible cards, in order.
    QStringList cards() const
    {
        QStringList shown;
        // Goes through the view's own model, so the current filter and sort apply, unlike
        // screen->model(), which keeps hidden quotes too. A row reads like "Ayşe Yılmaz|₺1.234,50
        // · 05 Mar 2026".
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            shown.append(index.data().toString() + QLatin1Char('|') +
                         index.siblingAtColumn(1).data().toString());
        }
        return shown;
    }
    QString pdfText(const QByteArray& pdf, const char* name)
    {
        return PdfProbe(pdf, homeDir(), QString::fromLatin1(name)).text();
    }

    // Null until open() has run.
    QListView* list = nullptr;
};

TEST_F(TeklifScreenTest, TheDestinationOpensTheListAndAnEmptyModuleInvitesTheFirstQuote)
{
    const SidebarDestination teklif{QStringLiteral("teklif"), QStringLiteral("Teklifler"), {}, {}};
    // The built page is never pushed onto the stack, so the unique_ptr owns and destroys it.
    std::unique_ptr<QWidget> built(DestinationPages::buildScreen(teklif, state.get()));
    EXPECT_NE(qobject_cast<TeklifScreen*>(built.get()), nullptr);

    TeklifScreen* screen = open();
    EXPECT_TRUE(findIn<QWidget>(screen, "teklifEmpty")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(screen, "firstTeklifButton")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(screen, "teklifExportButton")->isVisible());
    // With no quotes there is nothing to select or export: the selection button stays but is
    // disabled, while the export button is hidden.
    EXPECT_FALSE(findIn<QToolButton>(screen, "enterSelectionButton")->isEnabled());
    findIn<QPushButton>(screen, "teklif-add-fab")->click();
    EXPECT_NE(qobject_cast<TeklifEditor*>(stack->top()), nullptr);
}

TEST_F(TeklifScreenTest, CardsShowStatusChipsSortsAndTheUnknownCustomer)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    quote(ayse, 1234.5, day(5));
    // No customer has the id 424242, so the card must fall back to "Bilinmeyen" instead of
    // dropping the quote.
    const Teklif accepted = quote(424242, 80, day(9), TeklifDurumu::kabulEdildi);
    quote(ayse, 5000, day(1), TeklifDurumu::reddedildi);
    TeklifScreen* screen = open();
    // Before a sort is chosen the newest quote comes first, although the quotes were stored in the
    // order 5, 9 and 1 March.
    EXPECT_EQ(cards(),
              (QStringList{"Bilinmeyen|₺80,00 · 09 Mar 2026", "Ayşe Yılmaz|₺1.234,50 · 05 Mar 2026",
                           "Ayşe Yılmaz|₺5.000,00 · 01 Mar 2026"}));
    keepPicture("teklif_list.png");

    // Emitting the signal picks the option without opening the popup menu.
    emit findIn<SortMenuButton>(screen, "teklifSortButton")->optionSelected(1);
    EXPECT_EQ(cards().first(), QStringLiteral("Ayşe Yılmaz|₺5.000,00 · 01 Mar 2026"));
    findIn<QPushButton>(screen, "teklifFilter_1")->click();
    EXPECT_EQ(cards(), (QStringList{"Bilinmeyen|₺80,00 · 09 Mar 2026"}));
    // A filter that matches nothing shows the same view as an empty module.
    db().trade().deleteTeklif(*accepted.id);
    // The row was removed behind the page's back, so the page has to load again. The filter
    // survives the reload: two quotes exist, but neither is accepted, and the empty view appears
    // until the filter is lifted.
    QCoro::waitFor(screen->load());
    EXPECT_TRUE(findIn<QWidget>(screen, "teklifEmpty")->isVisible());
    findIn<QPushButton>(screen, "teklifFilter_all")->click();
    EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(TeklifScreenTest, ConvertingMakesTheProjectWithTheLinesAndDropsTheMenuEntry)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const Teklif stored = quote(ayse, 650, day(3), TeklifDurumu::kabulEdildi);
    // The lines are stored against their places, 1 before 0, so that the project's items prove
    // they are ordered by place. The quote's 650 equals 2.5 × 100 + 4 × 100.
    line(*stored.id, 1, QStringLiteral("Sıva"), 2.5, 100);
    line(*stored.id, 0, QStringLiteral("Boya"), 4, 100, QStringLiteral("kutu"));
    TeklifScreen* screen = open();

    QMenu* menu = openCardMenu(list, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(actionNames(menu),
              (QStringList{"Düzenle", "PDF Olarak Aç", "Projeye Dönüştür", "Sil"}));
    QString proposed;
    // Set up before the action is triggered, because the dialog blocks inside trigger(). It notes
    // the proposed name and accepts it unchanged.
    ModalDriver answer([&proposed](QWidget* dialog) {
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("projectNameField"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("projectCreate"))->click();
    });
    QAction* convert = menu->findChild<QAction*>(QStringLiteral("teklifConvertAction"));
    // The menu is closed before its action runs, as happens when a user clicks an entry; the
    // dialog then does not open beneath a popup.
    menu->close();
    convert->trigger();
    EXPECT_EQ(proposed, QStringLiteral("Ayşe Yılmaz Projesi"));

    const QList<Project> projects = db().projects().getProjects();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects.first().name, QStringLiteral("Ayşe Yılmaz Projesi"));
    EXPECT_EQ(projects.first().customerId, ayse);
    const QList<PozKalemi> items = db().projects().getPozKalemleriByProject(*projects.first().id);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].description, QStringLiteral("Boya"));
    EXPECT_EQ(items[0].sira, 0);
    EXPECT_EQ(items[0].unit, QStringLiteral("kutu"));
    EXPECT_EQ(items[1].sira, 1);
    EXPECT_EQ(items[1].contractQuantity, 2.5);
    EXPECT_EQ(items[1].unitPrice, 100);
    EXPECT_EQ(items[1].kod, QString());
    // The quote keeps its amount and status and only gains the link to the project.
    const Teklif linked = db().trade().getTeklifler().first();
    EXPECT_EQ(linked.projectId, projects.first().id);
    EXPECT_EQ(linked.amount, 650);
    EXPECT_EQ(linked.status, TeklifDurumu::kabulEdildi);

    // The link reaches the page's model with a later reload. Once it is there, the menu has no
    // convert entry, so one quote is not turned into two projects.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->at(0).projectId.has_value(); }));
    menu = openCardMenu(list, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(actionNames(menu), (QStringList{"Düzenle", "PDF Olarak Aç", "Sil"}));
    menu->close();
}

TEST_F(TeklifScreenTest, AnEmptyNameOrVazgecConvertsNothing)
{
    // The customer is unknown, so there is no name to build a proposal from and the field opens
    // empty.
    const Teklif stored = quote(424242, 100);
    TeklifScreen* screen = open();
    // The first round presses the create button with a name of three blanks, the second types the
    // same and cancels. Neither may leave a project or a link behind.
    for (const bool cancel : {false, true}) {
        ModalDriver answer([cancel](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("projectNameField"));
            EXPECT_EQ(name->text(), QString());
            name->setText(QStringLiteral("   "));
            if (cancel) {
                static_cast<QDialog*>(dialog)->reject();
            } else {
                dialog->findChild<QPushButton*>(QStringLiteral("projectCreate"))->click();
            }
        });
        screen->convertToProject(stored);
    }
    EXPECT_TRUE(db().projects().getProjects().isEmpty());
    EXPECT_FALSE(db().trade().getTeklifler().first().projectId.has_value());
}

TEST_F(TeklifScreenTest, SelectAllThenAFilterChangeStillDeletesTheHiddenOnes)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    quote(ayse, 100, day(1));
    quote(ayse, 200, day(2), TeklifDurumu::kabulEdildi);
    quote(ayse, 300, day(3), TeklifDurumu::reddedildi);
    TeklifScreen* screen = open();
    findIn<QToolButton>(screen, "enterSelectionButton")->click();
    EXPECT_FALSE(findIn<QPushButton>(screen, "teklif-add-fab")->isVisible());
    findIn<QPushButton>(screen, "selectAllButton")->click();
    EXPECT_EQ(findIn<QLabel>(screen, "selectionCountLabel")->text(), QStringLiteral("3 seçili"));
    // The filter leaves one card visible, but the selection still covers all three quotes.
    findIn<QPushButton>(screen, "teklifFilter_1")->click();
    EXPECT_EQ(list->model()->rowCount(), 1);
    // A tap in selection mode ticks the card off instead of opening it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    // The first tap takes the visible quote out, 3 to 2, and the second puts it back, so the
    // deletion below covers three again. The editor must not have opened meanwhile.
    EXPECT_EQ(screen->selection()->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(stack->top(), screen);

    findIn<QPushButton>(screen, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("3 teklif silindi"));
    EXPECT_FALSE(screen->selection()->isActive());
    EXPECT_EQ(screen->model()->rowCount(), 0);
    const QStringList keys = UndoService::pendingKeys();
    // The whole selection is one pending entry, so a single undo or a single timeout settles the
    // three quotes together.
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(keys.first().startsWith(QStringLiteral("teklif_bulk_")));
    timers->advance(UndoService::kGraceMs);
    // The quotes vanish from the model at once but leave the database only when the grace period
    // ends.
    EXPECT_TRUE(db().trade().getTeklifler().isEmpty());
}

TEST_F(TeklifScreenTest, ADeletedQuoteComesBackAtTheEndWithGeriAl)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const Teklif first = quote(ayse, 100, day(1));
    quote(ayse, 200, day(2));
    TeklifScreen* screen = open();
    screen->deleteQuote(*first.id);
    EXPECT_EQ(snack(), QStringLiteral("Teklif silindi"));
    EXPECT_TRUE(UndoService::isPending(QStringLiteral("teklif_") + QString::number(*first.id)));
    EXPECT_EQ(screen->model()->rowCount(), 1);
    // Undo puts the quote back into the model without a reload, at the end of its rows. It also
    // cancels the pending deletion, so advancing the timers afterwards must leave both quotes
    // stored.
    SnackBar::current(stack)->actionButton()->click();
    EXPECT_EQ(screen->model()->rowCount(), 2);
    EXPECT_EQ(screen->model()->rows().last().id, first.id);
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(db().trade().getTeklifler().size(), 2);

    // The CSV keeps the loaded order, the quote taken back at its end.
    findIn<QToolButton>(screen, "teklifExportButton")->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(saved.last()); }));
    ASSERT_EQ(saved.asked.size(), 1);
    // The file starts with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Turkish letters. Fields are separated by semicolons because the amounts use
    // a decimal comma.
    EXPECT_EQ(FileFixture::read(saved.last()),
              QByteArray("\xEF\xBB\xBF"
                         "Müşteri;Tutar;Tarih;Durum\n"
                         "Ayşe Yılmaz;200,00;02.03.2026;Beklemede\n"
                         "Ayşe Yılmaz;100,00;01.03.2026;Beklemede\n"));
    EXPECT_EQ(saved.asked.first().title, QStringLiteral("Teklifler"));
}

TEST_F(TeklifScreenTest, ThePdfPrintsTheCustomerOrMusteriWhenUnknown)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const Teklif known = quote(ayse, 250.1, day(4));
    line(*known.id, 0, QStringLiteral("Sıva işi"), 2.5, 100);
    const Teklif unknown = quote(424242, 90, day(2));
    TeklifScreen* screen = open();
    // Each export is awaited before the next one starts, so the previews arrive in call order and
    // index 0 is the known customer.
    QCoro::waitFor(screen->exportPdf(known));
    QCoro::waitFor(screen->exportPdf(unknown));
    ASSERT_EQ(preview.previews.size(), 2);
    const QString withName = pdfText(preview.previews[0], "teklif_known.pdf");
    EXPECT_TRUE(withName.contains(QStringLiteral("Ayşe Yılmaz"))) << withName.toStdString();
    EXPECT_TRUE(withName.contains(QStringLiteral("Sıva işi")));
    const QString withoutName = pdfText(preview.previews[1], "teklif_unknown.pdf");
    EXPECT_TRUE(withoutName.contains(QStringLiteral("Müşteri"))) << withoutName.toStdString();
    // The word for an unknown customer on the cards must not reach a printed quote, which says
    // "Müşteri" instead.
    EXPECT_FALSE(withoutName.contains(QStringLiteral("Bilinmeyen")));

    // Without a print preview the failure is told.
    NativeChannel::setRegistry(nullptr);
    QCoro::waitFor(screen->exportPdf(known));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("PDF oluşturulamadı: ")))
        << snack().toStdString();
}

// Persons that could not be read are not printed as an unknown customer nor exported as an
// empty one: the PDF and the CSV wait, and the user is told why.
TEST_F(TeklifScreenTest, ThePdfAndCsvOfQuotesWhoseCustomersCouldNotBeReadAreRefusedWithTheReason)
{
    // The customer and the quote are stored while the table still has its name; after the rename
    // persons can be neither written nor read.
    const Teklif known = quote(customer(QStringLiteral("Ayşe Yılmaz")), 250, day(4));
    // The program starts with persons it cannot read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A new state holds no persons from an earlier read. open() then tries to load them, fails,
    // and leaves the error that both exports report.
    state = std::make_unique<AppState>();
    TeklifScreen* screen = open();
    ASSERT_TRUE(state->error().has_value());
    QCoro::waitFor(screen->exportPdf(known));
    EXPECT_TRUE(preview.previews.isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("PDF oluşturulamadı: Kişiler okunamadı: ") +
                           databaseErrorSentence(SQLITE_ERROR));
    findIn<QToolButton>(screen, "teklifExportButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // The refusal comes before the user is asked for a file name, so no file can be written with
    // wrong customers.
    EXPECT_TRUE(saved.asked.isEmpty());

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    // The page stays open and is not rebuilt: reading the persons again into the shared state is
    // enough for both exports to work.
    loadPersons();
    QCoro::waitFor(screen->exportPdf(known));
    ASSERT_EQ(preview.previews.size(), 1);
    const QString text = pdfText(preview.previews.first(), "teklif_reread.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("Ayşe Yılmaz"))) << text.toStdString();
    findIn<QToolButton>(screen, "teklifExportButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(saved.last()); }));
    EXPECT_TRUE(
        QString::fromUtf8(FileFixture::read(saved.last())).contains(QStringLiteral("Ayşe Yılmaz")));
}

TEST_F(TeklifScreenTest, EditingFromTheCardReloadsAfterASave)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    quote(ayse, 100, day(1));
    TeklifScreen* screen = open();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    auto* editor = qobject_cast<TeklifEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    auto* amount = findIn<QLineEdit>(editor, "teklifAmount");
    // The point groups thousands, so "1.500" is saved as 1500, not 1.5.
    amount->setText(QStringLiteral("1.500"));
    findIn<QPushButton>(editor, "teklifSave")->click();
    // The editor was opened by a tap on the card, so the list itself must notice the save and
    // reload; no load() is called here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->at(0).amount == 1500; }));
    EXPECT_EQ(stack->top(), screen);
}

}  // namespace

namespace {

// A new user's way through: add a quote, give it lines, print it and make it a project.
TEST_F(TeklifScreenTest, AQuoteGoesFromTheEditorThroughItsLinesToAPdfAndAProject)
{
    customer(QStringLiteral("Ayşe Yılmaz"));
    TeklifScreen* screen = open();
    findIn<QPushButton>(screen, "firstTeklifButton")->click();
    auto* editor = qobject_cast<TeklifEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    auto* combo = findIn<QComboBox>(editor, "teklifCustomer");
    combo->setCurrentIndex(0);
    // QComboBox emits activated only when the user chooses, not on setCurrentIndex, so the signal
    // is sent by hand for the editor to take the customer.
    emit combo->activated(0);
    QTest::keyClicks(findIn<QLineEdit>(editor, "teklifAmount"), "1000");
    findIn<QPushButton>(editor, "teklifSave")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
    // The quote gets today's date, so the expected text is built from the current date in the
    // Turkish locale instead of a fixed string.
    EXPECT_EQ(
        cards(),
        (QStringList{"Ayşe Yılmaz|₺1.000,00 · " +
                     QLocale(QLocale::Turkish).toString(QDate::currentDate(), "dd MMM yyyy")}));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    editor = qobject_cast<TeklifEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    findIn<QPushButton>(editor, "teklifLinesCard")->click();
    auto* lines = qobject_cast<TeklifKalemleriScreen*>(stack->top());
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines->isLoading(); }));
    // The two lines add up to 2.5 × 100 + 1 × 0.1 = 250.1, which replaces the 1000 typed for the
    // quote earlier.
    for (const QStringList& typed :
         {QStringList{"Sıva işi", "m²", "2,5", "100"}, QStringList{"Boya", "kutu", "1", "0,1"}}) {
        LineAnswer answer;
        const auto driver = answerLine(answer, typed);
        lines->showEditor(std::nullopt);
        ASSERT_TRUE(answer.errors.isEmpty());
    }
    keepPicture("teklif_journey_lines.png");
    // Taken before the back button is pressed, since the page destroys itself afterwards. The
    // editor's amount is read only when the page is gone.
    const QPointer<TeklifKalemleriScreen> watched(lines);
    findIn<QToolButton>(lines, "backButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
    EXPECT_EQ(findIn<QLineEdit>(editor, "teklifAmount")->text(), QStringLiteral("250,1"));
    // Chooses the accepted status, which the PDF must later print as "Kabul Edildi".
    findIn<QPushButton>(editor, "teklifStatus_1")->click();
    findIn<QPushButton>(editor, "teklifSave")->click();
    // Waiting for 250.1 rather than for a row tells the reload from the old state, as the list
    // already holds this quote with 1000.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->at(0).amount == 250.1; }));
    EXPECT_EQ(stack->top(), screen);

    QMenu* menu = openCardMenu(list, 0);
    ASSERT_NE(menu, nullptr);
    QAction* pdf = menu->findChild<QAction*>(QStringLiteral("teklifPdfAction"));
    menu->close();
    pdf->trigger();
    // The PDF is laid out off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.previews.isEmpty(); }));
    ASSERT_EQ(preview.previews.size(), 1);
    const QString text = pdfText(preview.previews.first(), "teklif_journey.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("Sıva işi")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kabul Edildi")));
    EXPECT_TRUE(text.contains(QStringLiteral("₺250,10")));

    menu = openCardMenu(list, 0);
    ASSERT_NE(menu, nullptr);
    QAction* convert = menu->findChild<QAction*>(QStringLiteral("teklifConvertAction"));
    menu->close();
    // Accepts the proposed name as it stands; the driver only has to exist before convert is
    // triggered.
    ModalDriver answer([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("projectCreate"))->click();
    });
    convert->trigger();
    const QList<Project> projects = db().projects().getProjects();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(db().projects().getPozKalemleriByProject(*projects.first().id).size(), 2);
    // After the conversion the list is on top again; if not, the failure message names the page
    // that is.
    EXPECT_EQ(stack->top(), screen) << stack->top()->metaObject()->className();
    keepPicture("teklif_journey_list.png");
}

}  // namespace

namespace {

TEST_F(TeklifScreenTest, RefusedWritesShowTheirReasonAndChangeNothing)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const Teklif stored = quote(ayse, 100);
    TeklifScreen* screen = open();
    // Both triggers are added after the quote is stored and refuse inserts only, so reading and
    // showing the existing quote still works.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON projects "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                       "CREATE TRIGGER full_disk_quotes BEFORE INSERT ON teklifler "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));

    // The dialog shows again after the failure, still holding the typed name.
    QString shownAgain;
    // Kept outside the first driver's callback, because the second dialog opens after that
    // callback has returned.
    std::unique_ptr<ModalDriver> again;
    ModalDriver answer([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("projectNameField"))
            ->setText(QStringLiteral("Okul Projesi"));
        // The second driver must be in place before the create button is clicked: the click leads
        // to the refused write and from there to the dialog that opens again. Rejecting that one
        // ends the attempts.
        again = std::make_unique<ModalDriver>([&](QWidget* second) {
            shownAgain = second->findChild<QLineEdit*>(QStringLiteral("projectNameField"))->text();
            static_cast<QDialog*>(second)->reject();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("projectCreate"))->click();
    });
    screen->convertToProject(stored);
    // The second dialog may open after convertToProject has returned, so the test waits until its
    // text has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAgain.isEmpty(); }));
    EXPECT_EQ(shownAgain, QStringLiteral("Okul Projesi"));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_TRUE(db().projects().getProjects().isEmpty());
    EXPECT_FALSE(db().trade().getTeklifler().first().projectId.has_value());

    findIn<QPushButton>(screen, "teklif-add-fab")->click();
    auto* editor = qobject_cast<TeklifEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    auto* combo = findIn<QComboBox>(editor, "teklifCustomer");
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QTest::keyClicks(findIn<QLineEdit>(editor, "teklifAmount"), "75");
    auto* save = findIn<QPushButton>(editor, "teklifSave");
    save->click();
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    // After a refused save the editor stays open with its button enabled and labelled "Kaydet"
    // again, so the user can retry.
    EXPECT_EQ(stack->top(), editor);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(save->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(db().trade().getTeklifler().size(), 1);
    timers->advance(DraftService::kSaveDelayMs);
    // The draft is written only after its delay, so the timers are advanced first. It must exist
    // because the quote was not stored, and the typed values would otherwise be lost on closing.
    EXPECT_TRUE(DraftService::load(TeklifEditor::kDraftKey).has_value());
}

}  // namespace
