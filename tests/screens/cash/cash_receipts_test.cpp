/*
 * Drives the receipts tab of a cash book through its widgets and checks the page, the stored rows
 * and the files in the receipts folder; one test does the same for photos picked in the entry
 * dialog. Receipts come either from stored(), which writes row and file directly, or from the add
 * button, and the tab is opened afterwards so that its first read finds them. Sheets and dialogs
 * are answered by ModalDriver objects that must exist before the click that leads to them. Rows
 * and pictures arrive asynchronously and are awaited, while the grace of a deletion passes only
 * when a test advances the timers.
 */
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>

#include "screens/cash/cash_entry_dialog.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/receipt_grid_model.h"
#include "screens/cash/receipt_grid_view.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "support/url_recorder.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/tap_row.h"

namespace {

using PictureState = ReceiptGridModel::PictureState;

// The receipts tab of a book on this machine alone.
class CashReceiptsTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the lines after it use its window and stack and store a
        // book.
        AppStatePageFixture::SetUp();
        // The screen a new user sees: a 1280 × 720 window.
        window.resize(1280, 720);
        // The test of the centred cards depends on this width: it needs a view more than 200 px
        // wider than ReceiptGridView::kMostWidth.
        stack->resize(1280, 720);
        merkez = storedCashBook(QStringLiteral("Merkez"));
    }
    void TearDown() override
    {
        // UndoService is reached through static calls, so a deletion still waiting would outlive
        // the test that began it. Cancelling happens before the base tears down what such a
        // deletion would work on.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    // The book's screen on its receipts tab, once the receipts have been read.
    ReceiptsView* openReceipts()
    {
        auto* screen = new CashScreen(*state, merkez);
        push(screen);
        // Tab 1 holds the receipts; tab 0 is the one on which the add button has to be hidden.
        screen->findChild<QTabWidget*>(QStringLiteral("cashTabs"))->setCurrentIndex(1);
        ReceiptsView* view = screen->receipts();
        // The read finishes in the event loop, so rows can only be counted after this wait. It is
        // EXPECT_TRUE because the ASSERT_ macros do not compile in a function that returns a
        // value; a time-out is recorded and the view still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoading(); }));
        return view;
    }

    // Writes a picture of one plain colour into the temporary folder and gives its full path.
    // QImage::save() takes the format from the suffix, so the name must end in one such as .png.
    // Two colours give two files whose bytes differ, which the test of the copies relies on.
    QString picture(const QString& name, Qt::GlobalColor color = Qt::darkGreen)
    {
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(color);
        const QString path = picked.filePath(name);
        image.save(path);
        return path;
    }
    // A receipt stored with a picture of its own in the receipts folder.
    Receipt stored(const QString& note, qint64 capturedAt)
    {
        const QString folder = QDir(AppPaths::programDir()).filePath(QStringLiteral("receipts"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(note + QStringLiteral(".png"));
        // QFile::copy() does not overwrite, and the file is named after the note, so the notes
        // within one test must differ or two receipts would share a single picture.
        QFile::copy(picture(note + QStringLiteral(".png")), path);
        Receipt receipt(*merkez.id, path);
        receipt.note = note;
        receipt.capturedAt = capturedAt;
        // The row's new id goes into the returned receipt, which is why tests can dereference
        // receipt.id.
        receipt.id = db().cash().insertReceipt(receipt);
        return receipt;
    }
    // Gives the notes in the model's own order, so comparing the list checks both which receipts
    // are shown and how they are sorted.
    static QStringList notes(const ReceiptsView* view)
    {
        QStringList out;
        for (const Receipt& receipt : view->model()->receipts()) {
            out.append(receipt.note);
        }
        return out;
    }
    // A folder that was never made gives an empty list as well, so "no files" holds whether or not
    // the folder exists.
    QStringList receiptFiles() const
    {
        return QDir(QDir(AppPaths::programDir()).filePath(QStringLiteral("receipts")))
            .entryList(QDir::Files);
    }

    // Taps the card's menu button; `answer` then acts on the sheet it opens.
    static void tapMenu(ReceiptsView* view, int row, const std::function<void(QWidget*)>& answer)
    {
        // A card has no usable rectangle until the grid has been laid out. Clicking earlier would
        // aim at an empty menuRect(), hence the wait for a width above 100 px.
        ReceiptGridView* grid = view->grid();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return grid->visualRect(grid->model()->index(row, 0)).width() > 100; }));
        // The driver stands ready before the click and lives only until this method ends, so the
        // wait on seen() has to come before the return.
        ModalDriver driver(answer);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->menuRect(row).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.seen().isEmpty(); }));
    }
    // Clicks the row with this object name. The assertion ends the helper before a null row is
    // clicked and prints the name that was looked for.
    static void tapEntry(QWidget* sheet, const char* name)
    {
        auto* row = sheet->findChild<TapRow*>(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        QTest::mouseClick(row, Qt::LeftButton);
    }
    // The names come in the order of the widget tree, so comparing them with a list also fixes the
    // order of the entries.
    static QStringList entriesOf(QWidget* sheet)
    {
        QStringList names;
        for (const TapRow* row : sheet->findChildren<TapRow*>()) {
            names.append(row->objectName());
        }
        return names;
    }
    // "Fiş Ekle", "Galeriden seç", then the file `name` of the picked folder.
    void addThroughTheScreen(ReceiptsView* view, const QString& name)
    {
        // The file dialog's driver is made inside the sheet's answer but is still read by the wait
        // at the end, so it is owned out here rather than in the lambda.
        std::unique_ptr<ModalDriver> files;
        ModalDriver sheet([&](QWidget* dialog) {
            files = std::make_unique<ModalDriver>([&](QWidget* chooser) {
                // The name field "fileNameEdit" belongs to Qt's own widget file dialog; a native
                // dialog has no such child to fill.
                auto* fileDialog = qobject_cast<QFileDialog*>(chooser);
                ASSERT_NE(fileDialog, nullptr);
                fileDialog->setDirectory(picked.path());
                fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
                // QFileDialog declares accept() protected while QDialog has it public. Calling
                // through the base pointer compiles and, the method being virtual, still runs the
                // file dialog's version.
                static_cast<QDialog*>(fileDialog)->accept();
            });
            // The tap comes after the driver above has been made, since it is this tap that leads
            // to the file dialog.
            tapEntry(dialog, "receiptGallery");
        });
        auto* fab = findIn<QPushButton>(view, "addReceiptFab");
        ASSERT_TRUE(fab->isVisible());
        fab->click();
        // The pointer stays null until the sheet has been answered, so it is tested before seen()
        // is asked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return files && !files->seen().isEmpty(); }));
    }

    // Stored in SetUp(), so its id is set whenever a test dereferences it.
    CashBook merkez;
    // Plays the user's own picture folder, apart from the receipts folder; QTemporaryDir removes
    // it with the fixture.
    QTemporaryDir picked;
};

TEST_F(CashReceiptsTest, AnEmptyBookSaysWhatReceiptsAreForAndOffersTheAddButtonOnlyHere)
{
    ReceiptsView* view = openReceipts();
    EXPECT_TRUE(findIn<QWidget>(view, "receiptsEmpty")->isVisible());
    bool told = false;
    // The text is looked for in every label and only by its beginning, so the rest of the sentence
    // may be reworded without touching this test.
    for (const QLabel* label : view->findChildren<QLabel*>()) {
        told = told || label->text().startsWith(QStringLiteral(
                           "Aldığın fiş ve faturaların fotoğrafını buraya ekle. Sadece saklanır"));
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(findIn<QPushButton>(view, "addReceiptFab")->isVisible());
    keepPicture("cash_receipts_empty.png");
    window.findChild<QTabWidget*>(QStringLiteral("cashTabs"))->setCurrentIndex(0);
    EXPECT_FALSE(findIn<QPushButton>(view, "addReceiptFab")->isVisible());
}

// Follows one receipt from the file dialog to its deletion. The single income of 500 is there to
// show that neither step changes the entries or the balance.
TEST_F(CashReceiptsTest, AnAddedReceiptIsACopyThatLeavesTheMoneyAloneAndGoesAfterTheGrace)
{
    CashEntry start(*merkez.id, 500, true, QStringLiteral("Başlangıç"));
    db().cash().insertCash(start);
    const QString source = picture(QStringLiteral("nalbur fişi.png"));
    ReceiptsView* view = openReceipts();

    addThroughTheScreen(view, QStringLiteral("nalbur fişi.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount() == 1; }));
    const Receipt added = view->model()->receipts().first();
    EXPECT_EQ(QFileInfo(added.photoPath).dir().dirName(), QStringLiteral("receipts"));
    EXPECT_TRUE(QFileInfo(added.photoPath).fileName().startsWith(QStringLiteral("fis_")));
    EXPECT_TRUE(added.photoPath.endsWith(QStringLiteral(".png")));
    EXPECT_TRUE(QFileInfo::exists(added.photoPath));
    EXPECT_TRUE(QFileInfo::exists(source));
    // The row appears before its picture has been read, so the picture gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->model()->pictureState(*added.id) == PictureState::shown; }));
    EXPECT_EQ(db().cash().getCashEntries(*merkez.id).size(), 1);
    EXPECT_EQ(db().cash().cashBookBalances().value(*merkez.id), 500);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("cashBalance"))->text(),
              QStringLiteral("₺500,00"));
    keepPicture("cash_receipts.png");

    tapMenu(view, 0, [](QWidget* sheet) {
        EXPECT_EQ(entriesOf(sheet), (QStringList{"receiptOpen", "receiptEdit", "receiptDelete"}));
        tapEntry(sheet, "receiptDelete");
    });
    // The card goes at once, while the row and the file stay until the grace is over.
    EXPECT_EQ(view->model()->rowCount(), 0);
    EXPECT_EQ(snack(), QStringLiteral("Fiş silindi"));
    // One millisecond short of the grace nothing may be deleted yet; the advance(1) further down
    // reaches exactly kGraceMs.
    timers->advance(UndoService::kGraceMs - 1);
    EXPECT_TRUE(db().cash().getReceipt(*added.id).has_value());
    EXPECT_TRUE(QFileInfo::exists(added.photoPath));
    timers->advance(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !db().cash().getReceipt(*added.id); }));
    // Only the copy in the receipts folder goes with the row. The picture the user picked has to
    // stay.
    EXPECT_FALSE(QFileInfo::exists(added.photoPath));
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(db().cash().getCashEntries(*merkez.id).size(), 1);
}

// A deletion also removes the picture file. Here that file is already missing, which must not stop
// the row from being deleted.
TEST_F(CashReceiptsTest, APictureAlreadyGoneDoesNotKeepTheRow)
{
    const Receipt receipt = stored(QStringLiteral("Kayıp"), 1000);
    ASSERT_TRUE(QFile::remove(receipt.photoPath));
    ReceiptsView* view = openReceipts();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->model()->pictureState(*receipt.id) == PictureState::broken; }));
    tapMenu(view, 0, [](QWidget* sheet) { tapEntry(sheet, "receiptDelete"); });
    timers->advance(UndoService::kGraceMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !db().cash().getReceipt(*receipt.id); }));
}

TEST_F(CashReceiptsTest, GeriAlPutsTheReceiptAtTheEndUntilTheListIsReadAgain)
{
    stored(QStringLiteral("Eski"), 1000);
    stored(QStringLiteral("Orta"), 2000);
    stored(QStringLiteral("Yeni"), 3000);
    ReceiptsView* view = openReceipts();
    // The times 1000, 2000 and 3000 are read back newest first.
    ASSERT_EQ(notes(view), (QStringList{"Yeni", "Orta", "Eski"}));

    tapMenu(view, 0, [](QWidget* sheet) { tapEntry(sheet, "receiptDelete"); });
    EXPECT_EQ(notes(view), (QStringList{"Orta", "Eski"}));
    // A read meanwhile leaves the receipt out while its deletion waits.
    QCoro::waitFor(view->load());
    EXPECT_EQ(notes(view), (QStringList{"Orta", "Eski"}));
    timers->advance(2000);
    SnackBar* bar = SnackBar::current(stack);
    ASSERT_TRUE(bar && bar->actionButton());
    EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("Geri Al"));
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    // Undoing appends the card instead of sorting it in, so the newest receipt stands last until
    // the next read.
    EXPECT_EQ(notes(view), (QStringList{"Orta", "Eski", "Yeni"}));
    // Long enough for the deletion to have run if undoing had not stopped it; the database would
    // then hold two rows instead of three.
    timers->advance(10'000);
    EXPECT_EQ(db().cash().getReceipts(*merkez.id).size(), 3);

    QCoro::waitFor(view->load());
    EXPECT_EQ(notes(view), (QStringList{"Yeni", "Orta", "Eski"}));
}

TEST_F(CashReceiptsTest, ANewNoteAndTimeAreSavedAndTheListFollowsTheTime)
{
    stored(QStringLiteral("Birinci"),
           QDateTime(QDate(2026, 3, 1), QTime(9, 0)).toMSecsSinceEpoch());
    // The 42 seconds are not shown in the grid, and they are gone once a new time is picked: the
    // saved value is 17:40:00 exactly.
    const Receipt older =
        stored(QStringLiteral("İkinci"),
               QDateTime(QDate(2026, 2, 1), QTime(8, 15, 42)).toMSecsSinceEpoch());
    ReceiptsView* view = openReceipts();
    ASSERT_EQ(notes(view), (QStringList{"Birinci", "İkinci"}));
    EXPECT_EQ(view->model()->index(1).data(ReceiptGridModel::TimeTextRole).toString(),
              QStringLiteral("01.02.2026 · 08:15"));

    // Four windows open one from another: sheet, editor, calendar, clock. Each driver is made in
    // the answer of the window before it, just ahead of the click that opens its own, and is kept
    // here so that it outlives that answer.
    std::unique_ptr<ModalDriver> editor;
    std::unique_ptr<ModalDriver> day;
    std::unique_ptr<ModalDriver> time;
    QString shownBefore;
    QString shownAfter;
    tapMenu(view, 1, [&](QWidget* sheet) {
        editor = std::make_unique<ModalDriver>([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fiş / fatura"));
            auto* note = dialog->findChild<QLineEdit*>(QStringLiteral("receiptNote"));
            EXPECT_EQ(note->placeholderText(), QStringLiteral("ör. Nalbur faturası"));
            // The blanks around the note must be gone when it is stored.
            note->setText(QStringLiteral("  Nalbur faturası  "));
            shownBefore = dialog->findChild<QLabel*>(QStringLiteral("receiptWhen"))->text();
            if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES");
                !keep.isEmpty()) {
                dialog->grab().save(QDir(keep).filePath(QStringLiteral("cash_receipt_dialog.png")));
            }
            day = std::make_unique<ModalDriver>([&](QWidget* picker) {
                auto* calendar = picker->findChild<QCalendarWidget*>();
                EXPECT_EQ(calendar->selectedDate(), QDate(2026, 2, 1));
                calendar->setSelectedDate(QDate(2026, 3, 5));
                time = std::make_unique<ModalDriver>([&](QWidget* clock) {
                    auto* edit = clock->findChild<QTimeEdit*>(QStringLiteral("timeEdit"));
                    EXPECT_EQ(edit->time(), QTime(8, 15));
                    edit->setTime(QTime(17, 40));
                    clock->findChild<QPushButton*>(QStringLiteral("pickTimeButton"))->click();
                });
                picker->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
            });
            dialog->findChild<QPushButton*>(QStringLiteral("receiptChangeTime"))->click();
            // Read straight after the click, so the day and the time must both be chosen by the
            // time click() returns.
            shownAfter = dialog->findChild<QLabel*>(QStringLiteral("receiptWhen"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("receiptSave"))->click();
        });
        tapEntry(sheet, "receiptEdit");
    });
    // 5 March 17:40 is later than the 1 March 09:00 of "Birinci", so the edited receipt moves from
    // row 1 to row 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notes(view).first() == "Nalbur faturası"; }));
    EXPECT_EQ(shownBefore, QStringLiteral("01.02.2026 08:15"));
    EXPECT_EQ(shownAfter, QStringLiteral("05.03.2026 17:40"));
    const Receipt saved = *db().cash().getReceipt(*older.id);
    EXPECT_EQ(saved.note, QStringLiteral("Nalbur faturası"));
    EXPECT_EQ(saved.capturedAt, QDateTime(QDate(2026, 3, 5), QTime(17, 40)).toMSecsSinceEpoch());
    EXPECT_EQ(notes(view), (QStringList{"Nalbur faturası", "Birinci"}));
}

TEST_F(CashReceiptsTest, ANoteThatCannotBeStoredSaysWhyAndShowsTheDialogAgainAsTyped)
{
    const Receipt receipt = stored(QStringLiteral("Eski"), 1000);
    ReceiptsView* view = openReceipts();
    // The trigger aborts each UPDATE of receipts with SQLITE_CONSTRAINT, the code whose sentence
    // the snack has to contain, while reading still works.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON receipts "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    std::unique_ptr<ModalDriver> editor;
    std::unique_ptr<ModalDriver> again;
    QString reopened;
    tapMenu(view, 0, [&](QWidget* sheet) {
        editor = std::make_unique<ModalDriver>([&](QWidget* dialog) {
            // The dialog that comes back gets its own driver, ready before the save that fails. It
            // rejects the dialog, because saving again would fail in the same way.
            again = std::make_unique<ModalDriver>([&](QWidget* second) {
                reopened = second->findChild<QLineEdit*>(QStringLiteral("receiptNote"))->text();
                static_cast<QDialog*>(second)->reject();
            });
            dialog->findChild<QLineEdit*>(QStringLiteral("receiptNote"))
                ->setText(QStringLiteral("Nalbur faturası"));
            dialog->findChild<QPushButton*>(QStringLiteral("receiptSave"))->click();
        });
        tapEntry(sheet, "receiptEdit");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reopened.isEmpty(); }));
    EXPECT_EQ(reopened, QStringLiteral("Nalbur faturası"));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(db().cash().getReceipt(*receipt.id)->note, QStringLiteral("Eski"));
}

TEST_F(CashReceiptsTest, AMissingOrUnreadablePictureShowsTheBrokenBox)
{
    const Receipt good = stored(QStringLiteral("İyi"), 3000);
    const Receipt gone = stored(QStringLiteral("Yok"), 2000);
    ASSERT_TRUE(QFile::remove(gone.photoPath));
    const Receipt garbled = stored(QStringLiteral("Bozuk"), 1000);
    // The file keeps its .png name but now holds plain text, so it exists and still cannot be read
    // as a picture.
    QFile file(garbled.photoPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("resim değil");
    file.close();
    ReceiptsView* view = openReceipts();
    // The list empties once each receipt's picture is settled as shown or broken, so the three
    // states below are final.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->withoutPicture().isEmpty(); }));
    EXPECT_EQ(view->model()->pictureState(*good.id), PictureState::shown);
    EXPECT_EQ(view->model()->pictureState(*gone.id), PictureState::broken);
    EXPECT_EQ(view->model()->pictureState(*garbled.id), PictureState::broken);
    keepPicture("cash_receipts_broken.png");
}

TEST_F(CashReceiptsTest, PhotosPickedInOneMomentInAnEntryKeepACopyEachNamedByTheProgramClock)
{
    // The clock stands still, so both photos are picked in the same millisecond and would ask for
    // the same file name.
    const FakeClock clock(qint64(1741176429123));
    const QString red = picture(QStringLiteral("kırmızı.png"), Qt::red);
    const QString blue = picture(QStringLiteral("mavi.png"), Qt::blue);
    CashEntry entry(*merkez.id, 0, false, {});
    entry.ts = Clock::nowMs();
    CashEntryDialog dialog(entry, true, {}, {}, &window);
    const QString folder = QDir(AppPaths::programDir()).filePath(QStringLiteral("receipts"));
    // The first copy takes the clock's value, 1741176429123. That name is then in use, so the
    // second copy must get the next number, 1741176429124.
    const struct {
        QString source;
        QString copy;
    } picks[] = {{red, QStringLiteral("fis_1741176429123.png")},
                 {blue, QStringLiteral("fis_1741176429124.png")}};
    for (const auto& pick : picks) {
        ModalDriver files([&](QWidget* chooser) {
            auto* fileDialog = qobject_cast<QFileDialog*>(chooser);
            ASSERT_NE(fileDialog, nullptr);
            fileDialog->setDirectory(picked.path());
            fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QFileInfo(pick.source).fileName());
            static_cast<QDialog*>(fileDialog)->accept();
        });
        findIn<QPushButton>(&dialog, "entryGallery")->click();
        // No wait here: click() returns only after the file dialog has been answered, and the
        // record is read right after it.
        ASSERT_FALSE(files.seen().isEmpty());
        EXPECT_EQ(dialog.record().photoPath.value_or(QString()).toStdString(),
                  QDir(folder).filePath(pick.copy).toStdString());
    }
    // The first copy is still the first picture: nothing was written over it.
    for (const auto& pick : picks) {
        QFile source(pick.source);
        QFile copy(QDir(folder).filePath(pick.copy));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << pick.copy.toStdString();
        EXPECT_EQ(copy.readAll(), source.readAll());
    }
}

TEST_F(CashReceiptsTest, AFailedStoreSaysWhyAndLeavesNoCopy)
{
    // Inserting the row fails after a picture has been picked, so a copy left in the receipts
    // folder would belong to no receipt.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON receipts "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    picture(QStringLiteral("fis.png"));
    ReceiptsView* view = openReceipts();
    addThroughTheScreen(view, QStringLiteral("fis.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    keepPicture("cash_receipts_failed_store.png");
    EXPECT_TRUE(receiptFiles().isEmpty()) << receiptFiles().join(',').toStdString();
    EXPECT_EQ(view->model()->rowCount(), 0);
}

TEST_F(CashReceiptsTest, AFailedDeletionSaysWhyAndBringsTheReceiptBack)
{
    const Receipt receipt = stored(QStringLiteral("Kalan"), 1000);
    // Made after stored(), and for DELETE only, so the receipt is in place and can be read but not
    // removed.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON receipts "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    ReceiptsView* view = openReceipts();
    tapMenu(view, 0, [](QWidget* sheet) { tapEntry(sheet, "receiptDelete"); });
    EXPECT_EQ(view->model()->rowCount(), 0);
    // The database is first asked to delete when the grace ends, so this is where the failure
    // shows and the card has to return.
    timers->advance(UndoService::kGraceMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount() == 1; }));
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_NE(snack(), QStringLiteral("Fiş silindi"));
    // The picture may not be removed ahead of a row that then stays, or the returned receipt would
    // show a broken box.
    EXPECT_TRUE(QFileInfo::exists(receipt.photoPath));
}

// On a wide window the cards stand in the middle, no wider than two cards need; the scroll bar
// keeps to the view's right edge, clear of the middle of the page.
TEST_F(CashReceiptsTest, TheCardsStandInTheMiddleAndTheScrollBarAtTheEdge)
{
    for (int i = 0; i < 3; ++i) {
        stored(QStringLiteral("Fiş %1").arg(i + 1), 1000 + i);
    }
    ReceiptsView* view = openReceipts();
    ReceiptGridView* grid = view->grid();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return grid->visualRect(grid->model()->index(0, 0)).width() > 100; }));
    ASSERT_GT(view->width(), ReceiptGridView::kMostWidth + 200);
    QScrollBar* bar = grid->verticalScrollBar();
    // The point one bar width from the bar's left is its right edge; in the view's coordinates
    // that has to equal the view's width.
    EXPECT_EQ(bar->mapTo(view, QPoint(bar->width(), 0)).x(), view->width());
    const QRect cards(grid->viewport()->mapTo(view, QPoint(0, 0)), grid->viewport()->size());
    EXPECT_LE(cards.width(), ReceiptGridView::kMostWidth);
    // QRect::right() is left + width - 1, so the gap on the right is width - 1 - right. An odd
    // remainder cannot be halved: cards 701 wide in a view of 1000 leave 149 and 150, a difference
    // of 1.
    EXPECT_LE(std::abs(cards.left() - (view->width() - 1 - cards.right())), 1);
}

TEST_F(CashReceiptsTest, ATapOpensThePictureAndALongPressOrAChoiceOffersTheSame)
{
    const Receipt receipt = stored(QStringLiteral("Fatura"), 1000);
    ReceiptsView* view = openReceipts();
    ReceiptGridView* grid = view->grid();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return grid->visualRect(grid->model()->index(0, 0)).width() > 100; }));
    const QPoint middle = grid->visualRect(grid->model()->index(0, 0)).center();
    UrlRecorder urls;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.urls().size() == 1; }));
    EXPECT_EQ(urls.urls()[0].toLocalFile(), receipt.photoPath);

    // Held down: the actions, and the release opens nothing.
    QStringList offered;
    ModalDriver sheet([&](QWidget* dialog) {
        offered = entriesOf(dialog);
        static_cast<QDialog*>(dialog)->reject();
    });
    // A press without a release. The wait that follows keeps the event loop running, so the time
    // of a long press can pass.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.seen().isEmpty(); }));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(offered, (QStringList{"receiptOpen", "receiptEdit", "receiptDelete"}));
    // Still the one address from the first tap, so the release after a long press did not count as
    // a tap.
    EXPECT_EQ(urls.urls().size(), 1);

    tapMenu(view, 0, [](QWidget* sheet) { tapEntry(sheet, "receiptOpen"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.urls().size() == 2; }));
    EXPECT_EQ(urls.urls()[1].toLocalFile(), receipt.photoPath);
}

}  // namespace
