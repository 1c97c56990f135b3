/*
 * Drives the stock page, its movement dialog and the material editor through their widgets, then
 * checks both what is shown and what the database holds. A typical test stores a material and its
 * movements, opens the page, acts on widgets found by object name and compares labels, snack bar
 * and stored rows. A dialog is answered by a ModalDriver or ReshownDialog, which has to exist
 * before the action that opens it. Page reads and some dialogs finish later, so tests wait on a
 * visible result. Deletions hang on the fixture's timers, which the tests advance by hand.
 */
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "models/project.h"
#include "screens/stock/barcode_scan_screen.h"
#include "screens/stock/hareket_dialog.h"
#include "screens/stock/stock_fixture.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "support/modal_driver.h"
#include "support/pdf_probe.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_dialog.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/qr_code_view.h"
#include "widgets/stok_format.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// Adds lookups and a dialog filler to the fixture. The helpers keep no state of their own, so what
// a test builds on comes from StockFixture alone.
class StokScreenTest : public StockFixture {
protected:
    // A missing or hidden label reads as an empty string, so comparing the result with a text also
    // proves that the label is shown. isVisibleTo() asks relative to the screen and does not need
    // the window itself to be on display.
    QString header(StokScreen* screen, const char* name)
    {
        auto* label = findIn<QLabel>(screen, name);
        return label && label->isVisibleTo(screen) ? label->text() : QString();
    }
    // Fires the action without opening the menu. The ASSERT leaves this helper only, so a wrong
    // name is reported as a failure while the calling test runs on.
    void trigger(StokScreen* screen, const char* action)
    {
        auto* entry = screen->menu()->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        entry->trigger();
    }
    // Fills the movement dialog and presses "Kaydet"; the error shown, if any.
    static QString fillMovement(QWidget* dialog, const QString& quantity, const QString& cost = {})
    {
        // The quantity field, the save button and the error label are used without a null check,
        // so the dialog passed in must contain all three and must outlive the click, because the
        // label is read afterwards.
        dialog->findChild<QLineEdit*>(QStringLiteral("hareketMiktar"))->setText(quantity);
        // An exit's dialog has no unit price field, so the cost is skipped there instead of being
        // an error.
        if (auto* price = dialog->findChild<QLineEdit*>(QStringLiteral("hareketBirimFiyat"))) {
            price->setText(cost);
        }
        dialog->findChild<QPushButton*>(QStringLiteral("hareketSave"))->click();
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("hareketMiktarError"));
        // An empty result means that no quantity error is showing; callers that need to know
        // whether the dialog was accepted check its result() or the stored rows.
        return error->isVisibleTo(dialog) ? error->text() : QString();
    }
};

// 10 in and 12 out give a raw balance of -2, but the valued quantity stops at 0 while the average
// cost stays 5. The quantity label shows the first number and the value label 0 × 5.
TEST_F(StokScreenTest, HeaderShowsTheRawBalanceAndTheValueOfTheValuedQuantity)
{
    const StokMalzeme m = material(QStringLiteral("Çimento"), QStringLiteral("torba"), 1);
    move(m, StokHareketTuru::giris, 10, 5, 1000);
    move(m, StokHareketTuru::cikis, 12, std::nullopt, 2000);
    StokScreen* screen = openMaterial(m);
    EXPECT_EQ(header(screen, "stokHeaderQuantity"), QStringLiteral("-2 torba"));
    EXPECT_TRUE(findIn<QWidget>(screen, "stokHeaderWarning")->isVisibleTo(screen));
    // Emptied: the average stays, so the value shows at 0.
    EXPECT_EQ(header(screen, "stokHeaderValue"), QStringLiteral("≈ ₺0,00"));
    EXPECT_EQ(screen->stokValue(), (StokValue{0, 5}));
    // Rows run from newest to oldest, so row 0 is the exit of 12 at time 2000 and not the entry at
    // 1000. The model shows an exit with a minus sign although it was stored as 12.
    ASSERT_EQ(screen->movements().size(), 2);
    EXPECT_EQ(screen->model()->index(0, 0).data().toString(), QStringLiteral("-12 torba"));
    keepPicture("stok_screen.png");
}

// A first read that fails says so in place of the movements, and stops its spinner.
TEST_F(StokScreenTest, MovementsThatCannotBeReadSaySoInPlaceOfTheList)
{
    const StokMalzeme m = material(QStringLiteral("Kum"), QStringLiteral("ton"), 1);
    // Renaming the table makes the page's query fail while the rows stay intact.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE stok_hareketleri RENAME TO gone"));
    StokScreen* screen = openMaterial(m);
    // The name is put back only after the page has been opened. Restored earlier, the read would
    // succeed and there would be no failure to show.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO stok_hareketleri"));
    auto* failure = findIn<QWidget>(screen, "stokScreenError");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisibleTo(screen));
    // The list and the "no movements" note must both be hidden: either one would present a failed
    // read as a material without history.
    EXPECT_FALSE(findIn<QWidget>(screen, "stokMovementList")->isVisibleTo(screen));
    EXPECT_FALSE(findIn<QWidget>(screen, "stokMovementsEmpty")->isVisibleTo(screen));
    keepPicture("stok_screen_failure.png");
}

// Movements that could not be read give no entry or exit against a balance of nothing: the
// buttons wait while the failure's page says why, and "Tekrar Dene" brings the page and them
// back with the true balance.
TEST_F(StokScreenTest, MovementsThatCannotBeReadHoldTheButtonsUntilTekrarDeneReadsThem)
{
    const StokMalzeme m = material(QStringLiteral("Kum"), QStringLiteral("ton"), 1);
    // This stored balance of 5 is what a failed read must not pass off as nothing; the header has
    // to show it once the retry succeeds.
    move(m, StokHareketTuru::giris, 5, 100, 1000);
    SqliteDatabase& db = DatabaseHelper::instance().database();
    db.execute(QStringLiteral("ALTER TABLE stok_hareketleri RENAME TO gone"));
    StokScreen* screen = openMaterial(m);
    ASSERT_TRUE(findIn<QWidget>(screen, "stokScreenError")->isVisibleTo(screen));
    EXPECT_FALSE(findIn<QWidget>(screen, "stokGirisButton")->isVisibleTo(screen));
    EXPECT_FALSE(findIn<QWidget>(screen, "stokCikisButton")->isVisibleTo(screen));
    auto* retry = findIn<QPushButton>(screen, "stokScreenErrorRetry");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->isVisibleTo(screen));

    // The table has to be back before the click, or the second read would fail like the first.
    db.execute(QStringLiteral("ALTER TABLE gone RENAME TO stok_hareketleri"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // The retry reads in the background, so the list appearing is the sign that the buttons and
    // the header can be checked.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return findIn<QWidget>(screen, "stokMovementList")->isVisibleTo(screen); }));
    EXPECT_TRUE(findIn<QWidget>(screen, "stokGirisButton")->isVisibleTo(screen));
    EXPECT_TRUE(findIn<QWidget>(screen, "stokCikisButton")->isVisibleTo(screen));
    EXPECT_EQ(header(screen, "stokHeaderQuantity"), QStringLiteral("5 ton"));
}

// The raw balance is -2 here, yet the question has to speak of 0 on hand, because it compares the
// withdrawal with the valued quantity. Answering no stores nothing; answering yes stores the exit
// anyway.
TEST_F(StokScreenTest, OverWithdrawalAsksAgainstTheValuedQuantity)
{
    const StokMalzeme m = material(QStringLiteral("Çimento"), QStringLiteral("torba"));
    move(m, StokHareketTuru::giris, 10, 5, 1000);
    move(m, StokHareketTuru::cikis, 12, std::nullopt, 2000);
    StokScreen* screen = openMaterial(m);
    struct Case {
        bool yes;
        int stored;
    };
    // The cases build on each other and their order matters: refusing leaves the 2 movements in
    // place, then accepting makes 3.
    for (const Case& c : {Case{false, 2}, Case{true, 3}}) {
        // Declared outside the callback because the question may open after that callback has
        // returned; a local driver would be gone by then.
        std::unique_ptr<ModalDriver> question;
        QString asked;
        ModalDriver answer([&](QWidget* dialog) {
            // Set up before fillMovement() presses save, since that press leads to the question
            // this driver answers.
            question = std::make_unique<ModalDriver>([&](QWidget* confirm) {
                asked = confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text();
                confirm
                    ->findChild<QPushButton*>(c.yes ? QStringLiteral("confirmYesButton")
                                                    : QStringLiteral("confirmNoButton"))
                    ->click();
            });
            fillMovement(dialog, QStringLiteral("4"));
        });
        QTest::mouseClick(findIn<QPushButton>(screen, "stokCikisButton"), Qt::LeftButton);
        // The click may return before the question has been put, so the text it leaves behind is
        // waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
        EXPECT_EQ(asked, QStringLiteral("Elinizde 0 torba görünüyor ama 4 torba çıkış "
                                        "giriyorsunuz. Yine de kaydedilsin mi?"));
        EXPECT_EQ(stock().getStokHareketleri(*m.id).size(), c.stored);
    }
    // The page reads its movements again off the UI thread after the write.
    (void)QTest::qWaitFor([&] { return header(screen, "stokHeaderQuantity") == u"-6 torba"; });
    // -2 minus the accepted 4 gives -6: the raw balance goes on falling while the valued quantity
    // stays at 0. If the wait above runs out, this comparison reports the text that was found.
    EXPECT_EQ(header(screen, "stokHeaderQuantity"), QStringLiteral("-6 torba"));
}

// Covers the boundary of the question: 2.5 on hand and 2.5 taken out is not more than there is. No
// driver is prepared for a question, and the second stored movement shows that the exit went
// straight through.
TEST_F(StokScreenTest, AnExitOfExactlyWhatIsOnHandNeedsNoQuestion)
{
    const StokMalzeme m = material(QStringLiteral("Boya"), QStringLiteral("lt"));
    move(m, StokHareketTuru::giris, 2.5, 4);
    StokScreen* screen = openMaterial(m);
    ModalDriver answer([&](QWidget* dialog) { fillMovement(dialog, QStringLiteral("2,5")); });
    screen->showHareketDialog(StokHareketTuru::cikis);
    EXPECT_EQ(stock().getStokHareketleri(*m.id).size(), 2);
    (void)QTest::qWaitFor([&] { return header(screen, "stokHeaderQuantity") == u"0 lt"; });
    EXPECT_EQ(header(screen, "stokHeaderQuantity"), QStringLiteral("0 lt"));
}

TEST_F(StokScreenTest, AMovementThatCannotBeStoredSaysWhyAndShowsTheDialogAgainAsTyped)
{
    const StokMalzeme m = material(QStringLiteral("Kum"), QStringLiteral("ton"));
    StokScreen* screen = openMaterial(m);
    // The trigger stops inserts only, so the page can still read its movements. RAISE(ABORT) makes
    // SQLite report SQLITE_CONSTRAINT, hence the sentence expected below is the one for that code.
    DatabaseHelper::instance().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON stok_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QString reopened;
    // The first callback fills in and saves; the second looks at the dialog that comes up again
    // after the failed write. Both must be in place before showHareketDialog() is called.
    ReshownDialog answer(
        [&](QWidget* dialog) { fillMovement(dialog, QStringLiteral("3,5")); },
        [&reopened](QWidget* second) {
            reopened = second->findChild<QLineEdit*>(QStringLiteral("hareketMiktar"))->text();
        });
    screen->showHareketDialog(StokHareketTuru::giris);
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    // The typed text itself has to return, with its comma, and not a number formatted anew.
    EXPECT_EQ(reopened, QStringLiteral("3,5"));
    EXPECT_TRUE(stock().getStokHareketleri(*m.id).isEmpty());
}

TEST_F(StokScreenTest, MovementDialogReadsTurkishAmounts)
{
    // An empty `stored` marks input that the dialog must refuse; `unitCost` then plays no part.
    struct Case {
        QString quantity;
        QString cost;
        std::optional<double> stored;
        std::optional<double> unitCost;
    };
    // A dot groups thousands and a comma starts the decimals, so "1.234,5" becomes 1234.5. A price
    // of "0" counts as no price and gives an empty unit cost, not 0. A quantity of zero, a
    // negative one and a word are all refused with the same message.
    const Case cases[] = {{"2,5", "", 2.5, std::nullopt},
                          {"1.234,5", "12,50", 1234.5, 12.5},
                          {"3", "0", 3, std::nullopt},
                          {"0", "", std::nullopt, std::nullopt},
                          {"-3", "", std::nullopt, std::nullopt},
                          {"abc", "", std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        // The dialog is never shown or run. Saving still sets result(), and the error label is
        // judged relative to the dialog, so no ModalDriver is needed.
        HareketDialog dialog(StokHareketTuru::giris, QStringLiteral("kg"), {}, 1000);
        const QString error = fillMovement(&dialog, c.quantity, c.cost);
        if (!c.stored) {
            EXPECT_EQ(error, QStringLiteral("Geçerli bir miktar girin"))
                << c.quantity.toStdString();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.quantity.toStdString();
        const StokHareket movement = dialog.movement(7);
        EXPECT_EQ(movement.miktar, *c.stored);
        EXPECT_EQ(movement.unitCost, c.unitCost);
        // The dialog was given an empty project list, so the movement must carry no project.
        EXPECT_EQ(movement.projectId, std::nullopt);
    }
}

TEST_F(StokScreenTest, ExitsMayNameAProjectAndTheChosenDayIsItsMidnight)
{
    Project site(QStringLiteral("Konak Şantiyesi"), std::nullopt);
    // The returned copy replaces the local one because it carries the id that the dialog hands on
    // and the check below compares.
    site = DatabaseHelper::instance().projects().insertProject(site);
    HareketDialog dialog(StokHareketTuru::cikis, QStringLiteral("kg"), {site}, 1000);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("hareketBirimFiyat")), nullptr);
    auto* project = dialog.findChild<QComboBox*>(QStringLiteral("hareketProje"));
    ASSERT_NE(project, nullptr);
    // Item 0 is the dash, which pushes the one project passed in to index 1.
    EXPECT_EQ(project->itemText(0), QStringLiteral("—"));
    project->setCurrentIndex(1);
    dialog.setDate(QDate(2025, 3, 5));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("hareketTarih"))->text(),
              QStringLiteral("5 Mart 2025"));
    fillMovement(&dialog, QStringLiteral("1"));
    const StokHareket movement = dialog.movement(3);
    EXPECT_EQ(movement.projectId, site.id);
    // The movement carries the start of the chosen day in the local time zone as milliseconds, so
    // the expected value is computed the same way and holds in whatever zone the test runs.
    EXPECT_EQ(movement.ts, QDate(2025, 3, 5).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(movement.tur, StokHareketTuru::cikis);
}

// The balance follows the page's list at once: 10 - 3 + 1 is 8, without the exit it is 11, and
// undoing brings back 8. The stored row is removed only when the grace period has run out.
TEST_F(StokScreenTest, MovementDeletionWaitsAndGeriAlPutsItBackInPlace)
{
    const StokMalzeme m = material(QStringLiteral("Kum"), QStringLiteral("m³"));
    move(m, StokHareketTuru::giris, 10, 2, 1000);
    move(m, StokHareketTuru::cikis, 3, std::nullopt, 2000);
    move(m, StokHareketTuru::giris, 1, std::nullopt, 3000);
    StokScreen* screen = openMaterial(m);
    // The exit is the middle one by time and so sits at index 1. Comparing the whole list later
    // proves that it returned to that place and not to an end.
    const QList<StokHareket> before = screen->movements();
    const qint64 middle = *before[1].id;
    screen->deleteHareket(middle);
    EXPECT_EQ(snack(), QStringLiteral("Hareket silindi"));
    EXPECT_EQ(header(screen, "stokHeaderQuantity"), QStringLiteral("11 m³"));
    // Presses the snack bar's action, "Geri Al", while the deletion is still waiting.
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(screen->movements(), before);
    EXPECT_EQ(header(screen, "stokHeaderQuantity"), QStringLiteral("8 m³"));
    // Going well past the grace period proves that undoing cancelled the deletion and did not
    // merely show the row again.
    timers->advance(UndoService::kGraceMs * 2);
    EXPECT_EQ(stock().getStokHareketleri(*m.id).size(), 3);

    // The same deletion without undoing it: after one grace period 2 of the 3 rows are left.
    screen->deleteHareket(middle);
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(stock().getStokHareketleri(*m.id).size(), 2);
}

TEST_F(StokScreenTest, AMovementWaitingForItsDeletionStaysOutOfThePageOpenedAgain)
{
    const StokMalzeme m = material(QStringLiteral("Kum"), QStringLiteral("m³"));
    move(m, StokHareketTuru::giris, 10, 2, 1000);
    move(m, StokHareketTuru::cikis, 3, std::nullopt, 2000);
    StokScreen* first = openMaterial(m);
    // Newest first, so entry 0 is the exit. Its id is copied now because the page is about to be
    // closed.
    const qint64 exit = *first->movements().at(0).id;
    first->deleteHareket(exit);
    stack->closePage(first);

    // The row is still in the database at this point, so the new page has to leave out the pending
    // deletion itself. Otherwise it would show 2 movements and a balance of 10 - 3 = 7.
    StokScreen* again = openMaterial(m);
    ASSERT_EQ(again->movements().size(), 1);
    EXPECT_NE(again->movements().at(0).id, exit);
    EXPECT_EQ(header(again, "stokHeaderQuantity"), QStringLiteral("10 m³"));
    // The deletion does not depend on the page that started it: that page is closed, and the row
    // still goes when the time is up.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(stock().getStokHareketleri(*m.id).size(), 1);
}

TEST_F(StokScreenTest, CancelledLabelCountStillStoresTheInternalCode)
{
    // Uses up the ids 1 to 41 so that the next material gets 42, the number its internal code is
    // expected to contain.
    for (int i = 1; i < 42; ++i) {
        material(QStringLiteral("Önceki %1").arg(i));
    }
    const StokMalzeme m = material(QStringLiteral("Boya"));
    ASSERT_EQ(m.id, 42);
    StokScreen* screen = openMaterial(m);
    // Gathers the print jobs, so the test can check that none was made and later examine the bytes
    // of the one that was.
    StockPrinting printing;
    ModalDriver answer([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("labelCountTitle"))->text(),
                  QStringLiteral("Etiket Yazdır"));
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    trigger(screen, "stokLabelAction");
    // The code is the id padded to six digits, 42 giving ORV000042. It is stored although the
    // count was cancelled, and the page's own copy must carry it as well, or the next use of the
    // page would work with a material without a code.
    EXPECT_EQ(stock().getStokMalzeme(42)->barkod, QStringLiteral("ORV000042"));
    EXPECT_EQ(screen->malzeme().barkod, QStringLiteral("ORV000042"));
    EXPECT_TRUE(printing.dialogJobs.isEmpty());

    ModalDriver print([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("labelCountField"))->setText("22");
        dialog->findChild<QPushButton*>(QStringLiteral("labelCountPrint"))->click();
    });
    trigger(screen, "stokLabelAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return printing.dialogJobs.size() == 1; }));
    // 22 labels have to fill two pages, which the produced PDF itself confirms.
    const PdfProbe sheet(printing.dialogJobs[0].value(QStringLiteral("bytes")).toByteArray(),
                         homeDir(), QStringLiteral("one.pdf"));
    EXPECT_EQ(sheet.pageCount(), 2);
}

TEST_F(StokScreenTest, ALabelThatCannotBeBuiltSaysWhyAndPrintsNothing)
{
    StokMalzeme m = material(QStringLiteral("Şeker"));
    // A code the material already has is not replaced by an internal one, so the letter Ş reaches
    // the label builder and makes it fail.
    m.barkod = QStringLiteral("ŞKR-1");
    stock().updateStokMalzeme(m);
    StokScreen* screen = openMaterial(m);
    StockPrinting printing;
    ModalDriver answer([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("labelCountPrint"))->click();
    });
    trigger(screen, "stokLabelAction");
    // The message is waited for first; only then does an empty job list mean that printing was
    // given up and not just late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(printing.dialogJobs.isEmpty());
    EXPECT_TRUE(snack().contains(QStringLiteral("Barkodda kullanılamayan karakter var: Ş")))
        << snack().toStdString();
    EXPECT_EQ(stock().getStokMalzeme(*m.id)->barkod, QStringLiteral("ŞKR-1"));
}

TEST_F(StokScreenTest, QrCodeNamesTheMaterialAndScansBack)
{
    const StokMalzeme m = material(QStringLiteral("Vida"));
    StokScreen* screen = openMaterial(m);
    QString title;
    const QString png = QDir(homeDir()).filePath(QStringLiteral("qr.png"));
    ModalDriver answer([&](QWidget* dialog) {
        auto* qr = qobject_cast<QrCodeDialog*>(dialog);
        // An ASSERT in a callback ends only that callback; the test body continues after
        // trigger().
        ASSERT_NE(qr, nullptr);
        title = dialog->findChild<QLabel*>(QStringLiteral("qrTitle"))->text();
        // Saves the code as it is painted, so the decoder below judges the picture a user would
        // scan and not the text it was made from.
        qr->codeView()->grab().save(png);
        dialog->findChild<QPushButton*>(QStringLiteral("qrCloseButton"))->click();
    });
    trigger(screen, "stokQrAction");
    EXPECT_EQ(title, QStringLiteral("Vida"));
    // zbarimg is an external program and must be installed for this test. It puts "QR-Code:"
    // before the content, so the code itself holds orvo:malzeme: and the material's id.
    EXPECT_EQ(
        PdfProbe::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png}).trimmed(),
        QStringLiteral("QR-Code:orvo:malzeme:%1").arg(*m.id));
}

TEST_F(StokScreenTest, DeleteRemovesTheMaterialWithItsHistoryAndCloses)
{
    const StokMalzeme m = material(QStringLiteral("Vida"));
    move(m, StokHareketTuru::giris, 5);
    StokScreen* screen = openMaterial(m);
    QString asked;
    ModalDriver answer([&](QWidget* dialog) {
        asked = dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    // Closing may delete the page, and a QPointer turns null in that case where a plain pointer
    // would dangle. The last check therefore holds its meaning whether or not the page still
    // exists.
    const QPointer<StokScreen> watched(screen);
    trigger(screen, "stokDeleteMaterialAction");
    EXPECT_EQ(asked, QStringLiteral("Vida ve tüm hareket geçmişi silinecek."));
    EXPECT_FALSE(stock().getStokMalzeme(*m.id));
    EXPECT_TRUE(stock().getStokHareketleri(*m.id).isEmpty());
    EXPECT_NE(stack->top(), watched.data());
}

TEST_F(StokScreenTest, EditShowsTheSavedMaterialAndKeepsItsCostPrice)
{
    StokMalzeme m = material(QStringLiteral("Vida"), QStringLiteral("adet"), 1.125);
    // The cost price goes straight into the database so that the save further down can be shown to
    // leave it alone.
    m.costPrice = 3.75;
    m.salePrice = 1500;
    stock().updateStokMalzeme(m);
    StokScreen* screen = new StokScreen(m, false);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    trigger(screen, "stokEditAction");
    auto* editor = qobject_cast<StokMalzemeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // The two fields show the separators apart: 1.125 is written with a comma, 1500 with a dot for
    // the thousands. Confusing them would change a value by a factor of a thousand on saving.
    EXPECT_EQ(findIn<QLineEdit>(editor, "stokCritical")->text(), QStringLiteral("1,125"));
    EXPECT_EQ(findIn<QLineEdit>(editor, "stokSalePrice")->text(), QStringLiteral("1.500"));
    keepPicture("stok_editor.png");
    auto* name = findIn<QLineEdit>(editor, "stokName");
    // With the old name selected, the typed keys replace it instead of being added to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Vida 4x40"));
    EXPECT_TRUE(editor->guard()->isDirty());
    QTest::mouseClick(findIn<QPushButton>(editor, "stokSave"), Qt::LeftButton);
    // A successful save closes the editor, so the page below becoming the top one is the sign that
    // the write is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == screen; }));
    const StokMalzeme saved = *stock().getStokMalzeme(*m.id);
    EXPECT_EQ(saved.name, QStringLiteral("Vida 4x40"));
    EXPECT_EQ(saved.criticalLevel, 1.125);
    EXPECT_EQ(saved.salePrice, 1500);
    EXPECT_EQ(saved.costPrice, 3.75);
    EXPECT_EQ(saved.createdAt, m.createdAt);
    // The page that was open all along has to take up the new name without being opened again.
    EXPECT_EQ(findIn<QLabel>(screen, "pageTitle")->text(), QStringLiteral("Vida 4x40"));
}

// Needs no fixture because only pure conversions run. Each value is written for the editor and
// parsed back: 1500 gives "1.500" and then 1500 again. Zero gives an empty field, which is why a
// missing parse result is taken as 0. All the values are exact in binary, so they can be compared
// with ==.
TEST(StokFormat, EditorNumbersReadBackAsThemselves)
{
    struct Case {
        double value;
        QString text;
    };
    for (const Case& c : {Case{0, ""}, Case{5, "5"}, Case{12.5, "12,5"}, Case{1.125, "1,125"},
                          Case{1500, "1.500"}, Case{0.5, "0,5"}, Case{2.125, "2,125"}}) {
        const QString text = StokFormat::editorNumber(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(TurkishFormat::parseAmount(text).value_or(0), c.value) << c.value;
    }
}

TEST_F(StokScreenTest, EditorRefusesAnEmptyNameAndStoresANewMaterial)
{
    auto* editor = new StokMalzemeEditor(std::nullopt);
    push(editor);
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Yeni Malzeme"));
    // Spaces alone count as an empty name.
    QTest::keyClicks(findIn<QLineEdit>(editor, "stokName"), QStringLiteral("   "));
    editor->save();
    EXPECT_EQ(snack(), QStringLiteral("Malzeme adı gerekli."));
    EXPECT_TRUE(stock().getStokMalzemeleri().isEmpty());

    findIn<QLineEdit>(editor, "stokName")->setText(QStringLiteral(" Çimento "));
    // A price that is no number is said and kept, not stored as 0.
    findIn<QLineEdit>(editor, "stokSalePrice")->setText(QStringLiteral("on iki"));
    editor->save();
    EXPECT_EQ(snack(), QStringLiteral("Satış fiyatı için geçerli bir tutar girin"));
    EXPECT_TRUE(stock().getStokMalzemeleri().isEmpty());
    EXPECT_EQ(findIn<QLineEdit>(editor, "stokSalePrice")->text(), QStringLiteral("on iki"));

    findIn<QLineEdit>(editor, "stokUnit")->setText(QStringLiteral(" torba "));
    findIn<QLineEdit>(editor, "stokCritical")->setText(QStringLiteral("5"));
    findIn<QLineEdit>(editor, "stokSalePrice")->setText(QStringLiteral("1.250,50"));
    findIn<QLineEdit>(editor, "stokBarkod")->setText(QStringLiteral(" 8690001 "));
    bool saved = false;
    // Connected only now, after the two refused attempts, so the flag speaks for the last save
    // alone.
    QObject::connect(editor, &StokMalzemeEditor::saved, editor, [&] { saved = true; });
    editor->save();
    EXPECT_TRUE(saved);
    const QList<StokMalzeme> all = stock().getStokMalzemeleri();
    // Exactly one row also shows that the refused saves left nothing behind. Name, unit and
    // barcode are stored without their outer spaces, and "1.250,50" is read as 1250.5.
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].name, QStringLiteral("Çimento"));
    EXPECT_EQ(all[0].unit, QStringLiteral("torba"));
    EXPECT_EQ(all[0].criticalLevel, 5);
    EXPECT_EQ(all[0].salePrice, 1250.5);
    EXPECT_EQ(all[0].barkod, QStringLiteral("8690001"));
    EXPECT_EQ(all[0].costPrice, 0);
}

// The dialogs follow one another: the prompt leads to the entry dialog, saving there brings the
// prompt back, and cancelling it ends the round. Each driver is created inside the callback before
// it, just ahead of the click that opens its dialog.
TEST_F(StokScreenTest, OpenedByAScanItAsksAgainAfterEverySavedMovement)
{
    const StokMalzeme m = material(QStringLiteral("Boya"), QStringLiteral("lt"));
    int asked = 0;
    // Both drivers live in the test body because their dialogs may open after the callback that
    // created them has returned.
    std::unique_ptr<ModalDriver> movement;
    std::unique_ptr<ModalDriver> again;
    ModalDriver first([&](QWidget* prompt) {
        ++asked;
        movement = std::make_unique<ModalDriver>([&](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("hareketTitle"))->text(),
                      QStringLiteral("Giriş Ekle"));
            again = std::make_unique<ModalDriver>([&](QWidget* second) {
                ++asked;
                second->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            });
            fillMovement(dialog, QStringLiteral("5"), QStringLiteral("2,5"));
        });
        prompt->findChild<QPushButton*>(QStringLiteral("promptGiris"))->click();
    });
    // Passing true opens the page as after a scan, which makes it ask without a click.
    auto* screen = new StokScreen(m, true);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 2; }));
    // Lets the page deal with the cancelled prompt, so that the final check of `asked` would
    // notice a third question.
    QCoreApplication::processEvents();
    const QList<StokHareket> stored = stock().getStokHareketleri(*m.id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].miktar, 5);
    EXPECT_EQ(stored[0].unitCost, 2.5);
    // 5 at a price of 2.5 is worth 12.50; the header has to include the movement saved during the
    // round.
    EXPECT_EQ(header(screen, "stokHeaderValue"), QStringLiteral("≈ ₺12,50"));
    EXPECT_EQ(asked, 2);
}

TEST_F(StokScreenTest, EditorScanPutsTheCodeIntoTheBarcodeField)
{
    auto* editor = new StokMalzemeEditor(std::nullopt);
    push(editor);
    // Scanning opens a page on the stack and not a dialog, so it is fetched from the top and needs
    // no ModalDriver.
    editor->scanBarkod();
    auto* scan = qobject_cast<BarcodeScanScreen*>(stack->top());
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(findIn<QLabel>(scan, "pageTitle")->text(), QStringLiteral("Barkod Okut"));
    QTest::keyClicks(scan->codeField(), QStringLiteral("8690002"));
    QTest::keyClick(scan->codeField(), Qt::Key_Return);
    // Return hands the code over and closes the scan page. The field is waited for because the
    // code may arrive after the key press has returned.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return findIn<QLineEdit>(editor, "stokBarkod")->text() == "8690002"; }));
    EXPECT_EQ(stack->top(), editor);
    // A scanned code counts as an unsaved change just like a typed one, so leaving the editor must
    // not drop it silently.
    EXPECT_TRUE(editor->guard()->isDirty());
}

}  // namespace
