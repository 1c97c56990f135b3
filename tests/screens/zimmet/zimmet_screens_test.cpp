/*
 * Tests the screens for items handed to workers: the list of workers with its filters, CSV export
 * and side panel, one person's page, and the dialogs for adding an item and changing its status.
 * Tests write workers and items straight to the database, open a screen, wait for its read and
 * compare the rows as joined text. Modal dialogs are answered by helper objects that must exist
 * before the click or call that opens the dialog. Changes are then checked in the database as well
 * as on the page.
 */
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "operations/zimmet_operations.h"
#include "screens/leave/leave_fixture.h"
#include "screens/shell/destination_pages.h"
#include "screens/zimmet/zimmet_add_dialog.h"
#include "screens/zimmet/zimmet_list_model.h"
#include "screens/zimmet/zimmet_list_screen.h"
#include "screens/zimmet/zimmet_quick_view.h"
#include "screens/zimmet/zimmet_screen.h"
#include "screens/zimmet/zimmet_status_dialog.h"
#include "services/export_service.h"
#include "support/modal_driver.h"
#include "support/pdf_probe.h"
#include "support/save_dialog_answer.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/qr_code_view.h"
#include "widgets/snack_bar.h"

namespace {

// QDateTime built from a date and a time uses local time, so the day given here is the local day
// that the screens and the CSV are expected to show.
qint64 onDay(int year, int month, int day, int hour = 9)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

// The assignment screens over a real AppState and database on 14 May 2025.
class ZimmetScreensTest : public LeaveFixture {
protected:
    // Stores an item without going through a dialog and returns the stored record, whose id later
    // calls rely on. `who` must already be stored, as its id is dereferenced. `returned` serves
    // for lost items too, where the page shows it as the day of the loss.
    ZimmetKaydi item(const Employee& who, const QString& name, ZimmetDurumu status, qint64 assigned,
                     int quantity = 1, std::optional<qint64> returned = {},
                     const QString& note = {})
    {
        ZimmetKaydi kayit(*who.id, name, quantity, assigned, note);
        kayit.status = status;
        kayit.returnDate = returned;
        return db().tasks().insertZimmetKaydi(kayit);
    }
    // Builds the screen from its sidebar destination, so the route from the id "zimmet" to this
    // screen is tested as well. It returns once the first read is over. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    ZimmetListScreen* openList()
    {
        QCoro::waitFor(state->load());
        const SidebarDestination destination{
            QStringLiteral("zimmet"), QStringLiteral("Zimmet"), {}, {}};
        auto* screen = qobject_cast<ZimmetListScreen*>(
            DestinationPages::buildScreen(destination, state.get()));
        EXPECT_NE(screen, nullptr);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Waits for the page's first read, so the caller can look at the rows at once. What is stored
    // before the call is part of that read.
    ZimmetScreen* openPerson(const Employee& person)
    {
        auto* screen = new ZimmetScreen(person);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    static QStringList names(const QList<Employee>& persons)
    {
        QStringList shown;
        for (const Employee& person : persons) {
            shown.append(person.fullName);
        }
        return shown;
    }
    // Joins the three columns of each row, for example "Baret (2 adet) | Veriliş: 3 Mart 2025 |
    // Zimmette", so one comparison covers texts, number and order.
    static QStringList statusCards(const QAbstractItemModel* model)
    {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            shown.append(model->index(row, 0).data().toString() + QStringLiteral(" | ") +
                         model->index(row, 1).data().toString() + QStringLiteral(" | ") +
                         model->index(row, 2).data().toString());
        }
        return shown;
    }
    // Reads the database again instead of asking the page's model, so a change that reached only
    // the screen is noticed. Gives nullopt once the item is deleted.
    std::optional<ZimmetKaydi> stored(const Employee& who, qint64 id)
    {
        for (const ZimmetKaydi& kayit : db().tasks().getZimmetKayitlari(*who.id)) {
            if (kayit.id == id) {
                return kayit;
            }
        }
        return std::nullopt;
    }
    // Answers the status dialog of `row`: a tap on the chip of `status`, then "Kaydet".
    void chooseStatus(ZimmetScreen* page, int row, ZimmetDurumu status)
    {
        // In place before the tap, because the dialog is modal and nothing after the tap could
        // answer it in time.
        ModalDriver answer([status](QWidget* modal) {
            auto* dialog = qobject_cast<ZimmetStatusDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The chip's object name ends in the number of the enum value, so renumbering
            // ZimmetDurumu also changes the names looked up here.
            dialog->findChild<QPushButton*>(QStringLiteral("zimmetStatus_%1").arg(int(status)))
                ->click();
            dialog->findChild<QPushButton*>(QStringLiteral("zimmetStatusSave"))->click();
        });
        // The spy starts before the tap so that it cannot miss the signal. Waiting for the page's
        // next read lets callers compare the new rows directly.
        QSignalSpy loaded(page, &ZimmetScreen::loaded);
        tapRow(findIn<QListView>(page, "zimmetItemList"), row);
        ASSERT_TRUE(loaded.wait());
    }
};

TEST_F(ZimmetScreensTest, TheListOrdersByItemsHeldThenNameAndFiltersByChip)
{
    const Employee zeki = worker(QStringLiteral("Zeki Usta"));
    const Employee celik = worker(QStringLiteral("Çelik Ali"));
    const Employee bora = worker(QStringLiteral("Bora Kaya"));
    const Employee ayse = worker(QStringLiteral("Ayşe Demir"));
    // Stored with another type than the workers; it appears in none of the lists expected below.
    worker(QStringLiteral("Kalıp Ltd"), std::nullopt, QStringLiteral("tedarikci"));
    item(zeki, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 1, 2));
    item(celik, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 1, 2));
    item(bora, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 1, 2));
    // The count is of items, not pieces: Bora holds Baret and four Eldiven and shows 2, not 5. The
    // lost Matkap below is not counted either.
    item(bora, QStringLiteral("Eldiven"), ZimmetDurumu::zimmette, onDay(2025, 1, 3), 4);
    item(bora, QStringLiteral("Matkap"), ZimmetDurumu::kayip, onDay(2025, 1, 4), 1,
         onDay(2025, 2, 1));
    item(ayse, QStringLiteral("Yelek"), ZimmetDurumu::iadeEdildi, onDay(2025, 1, 5), 1,
         onDay(2025, 3, 1));
    ZimmetListScreen* screen = openList();
    EXPECT_EQ(screen->title(), QStringLiteral("Zimmet"));

    // Most items held first; equal counts by name in the Turkish alphabet, "Ç" before "Z".
    EXPECT_EQ(rows(screen->proxy()),
              (QStringList{"Bora Kaya | 2 eşya zimmette | ", "Çelik Ali | 1 eşya zimmette | ",
                           "Zeki Usta | 1 eşya zimmette | ", "Ayşe Demir | 0 eşya zimmette | "}));
    // Bora leads the list and has a lost item, which gives the row its red error icon. Ayşe in row
    // 3 has only a returned one, so her icon name is empty.
    const QModelIndex first = screen->proxy()->index(0, 0);
    EXPECT_EQ(first.data(WorkerRows::TrailingIconRole).toString(), QStringLiteral("error"));
    EXPECT_EQ(first.data(WorkerRows::TrailingColorRole).value<QColor>(), QColor(0xF4, 0x43, 0x36));
    EXPECT_TRUE(
        screen->proxy()->index(3, 0).data(WorkerRows::TrailingIconRole).toString().isEmpty());

    screen->chooseSort(ZimmetListProxy::byName);
    EXPECT_EQ(names(screen->proxy()->shown()),
              (QStringList{"Ayşe Demir", "Bora Kaya", "Çelik Ali", "Zeki Usta"}));
    // Back to the order by items held, because the names expected under each chip are listed in
    // that order.
    screen->chooseSort(ZimmetListProxy::byActive);

    struct FilterCase {
        const char* chip;
        QStringList names;
    };
    const FilterCase filters[] = {
        {"zimmetFilter_zimmetli", {"Bora Kaya", "Çelik Ali", "Zeki Usta"}},
        {"zimmetFilter_kayip", {"Bora Kaya"}},
        {"zimmetFilter_tumu", {"Bora Kaya", "Çelik Ali", "Zeki Usta", "Ayşe Demir"}},
    };
    // Each chip replaces the one before it. Bora passes both narrow filters, as one worker can
    // have held and lost items at once; the last chip brings all four back.
    for (const FilterCase& c : filters) {
        SCOPED_TRACE(c.chip);
        findIn<QPushButton>(screen, c.chip)->click();
        EXPECT_EQ(names(screen->proxy()->shown()), c.names);
    }
    EXPECT_TRUE(screen->exportButton()->isVisible());
    keepPicture("zimmet_list.png");
}

TEST_F(ZimmetScreensTest, NoLostItemUnderKayipShowsTheEmptyViewAndNoItemHidesTheExport)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    ZimmetListScreen* screen = openList();
    // The worker is listed even without items, so the export button depends on the items and not
    // on the number of rows.
    EXPECT_FALSE(screen->exportButton()->isVisible());
    keepPicture("zimmet_list_no_items.png");
    // Written straight to the database while the list is open, with no call to the screen.
    const ZimmetKaydi lost = item(can, QStringLiteral("Matkap"), ZimmetDurumu::kayip,
                                  onDay(2025, 1, 4), 1, onDay(2025, 2, 1));
    // The write announces itself and the list reads again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->exportButton()->isVisible(); }));
    findIn<QPushButton>(screen, "zimmetFilter_kayip")->click();
    EXPECT_EQ(names(screen->proxy()->shown()), QStringList{"Can Usta"});
    // Set back to held, the worker leaves the lost filter after the read.
    ZimmetKaydi held = lost;
    // The copy keeps the id, so the update changes the same item. The day of the loss is cleared
    // with the status, as a held item has none.
    held.status = ZimmetDurumu::zimmette;
    held.returnDate.reset();
    db().tasks().updateZimmetKaydi(held);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->proxy()->rowCount() == 0; }));
    auto* empty = findIn<EmptyState>(screen, "zimmetListEmpty");
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Kayıt yok")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Kişiler sekmesinden çalışan ekleyip zimmet takibi başlatabilirsin.")));
    // The export holds every item whatever the filter.
    EXPECT_TRUE(screen->exportButton()->isVisible());
    keepPicture("zimmet_list_empty.png");
}

TEST_F(ZimmetScreensTest, TheCsvHoldsEveryLoadedItemByteForByteWithBilinmeyenForAGonePerson)
{
    // The semicolon in the name is also the CSV's separator. The file is expected to hold "Can,
    // Usta", so the name cannot split into two columns.
    const Employee can = worker(QStringLiteral("Can; Usta"));
    const Employee ali = worker(QStringLiteral("Ali Kaya"));
    // Late in the evening: the day is the local one.
    item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3, 23), 2);
    // A line break inside a name would break the row in two; the file is expected to hold a space
    // in its place.
    item(can, QStringLiteral("Matkap\nbüyük"), ZimmetDurumu::kayip, onDay(2025, 1, 4), 1,
         onDay(2025, 2, 1));
    item(ali, QStringLiteral("Yelek"), ZimmetDurumu::iadeEdildi, onDay(2024, 12, 31), 3,
         onDay(2025, 3, 1));
    ZimmetListScreen* screen = openList();
    // The lost filter leaves only one worker in view, yet the file must hold all three items, so
    // the export cannot be reading the filtered rows.
    findIn<QPushButton>(screen, "zimmetFilter_kayip")->click();
    // Set up before the click, as it answers the request for a place to save and records what was
    // asked.
    SaveDialogAnswer answer(homeDir());
    screen->exportButton()->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.first().title, QStringLiteral("Zimmet"));
    const QString path = answer.last();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_Zimmet_")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".csv")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The workers in the persons' order (by name), each one's items in their stored order.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "Çalışan;Eşya;Adet;Durum;Veriliş Tarihi\n"
                                         "Ali Kaya;Yelek;3;İade Edildi;31.12.2024\n"
                                         "Can, Usta;Baret;2;Zimmette;03.03.2025\n"
                                         "Can, Usta;Matkap büyük;1;Kayıp;04.01.2025\n"));

    // A person gone from the persons since the read is written as "Bilinmeyen".
    const QList<QStringList> rows =
        ZimmetListModel::csvRows(screen->model()->loaded(), QList<Employee>{ali});
    // The rows still hold the line break in "Matkap\nbüyük", while the file below has a space. The
    // cleaning therefore belongs to the writing of the file, not to csvRows().
    EXPECT_EQ(rows,
              (QList<QStringList>{{"Ali Kaya", "Yelek", "3", "İade Edildi", "31.12.2024"},
                                  {"Bilinmeyen", "Baret", "2", "Zimmette", "03.03.2025"},
                                  {"Bilinmeyen", "Matkap\nbüyük", "1", "Kayıp", "04.01.2025"}}));
    // buildGenericCsv() gives the path of the file it wrote. The same rows go through it to
    // compare the bytes, including the byte order mark at the start.
    QFile unknown(ExportService::buildGenericCsv(QStringLiteral("Orvanta_Zimmet"),
                                                 ZimmetListModel::csvHeaders(), rows));
    ASSERT_TRUE(unknown.open(QIODevice::ReadOnly));
    EXPECT_EQ(unknown.readAll(), QByteArray("\xEF\xBB\xBF"
                                            "Çalışan;Eşya;Adet;Durum;Veriliş Tarihi\n"
                                            "Ali Kaya;Yelek;3;İade Edildi;31.12.2024\n"
                                            "Bilinmeyen;Baret;2;Zimmette;03.03.2025\n"
                                            "Bilinmeyen;Matkap büyük;1;Kayıp;04.01.2025\n"));
}

TEST_F(ZimmetScreensTest, AWideWindowShowsTheWorkersItemsBesideTheList)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    const Employee ali = worker(QStringLiteral("Ali Kaya"));
    item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3), 2);
    item(can, QStringLiteral("Matkap"), ZimmetDurumu::kayip, onDay(2025, 1, 4), 1,
         onDay(2025, 2, 1));
    ZimmetListScreen* screen = openList();
    // The tap fills the panel beside the list. Only the panel's own button, used at the end, opens
    // the person's page.
    screen->tapWorker(can);
    ZimmetQuickView* panel = screen->quickView();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(findIn<QLabel>(panel, "zimmetQuickName")->text(), QStringLiteral("Can Usta"));
    // The summary counts held items only, so it says 1 although the panel lists two lines, the
    // second of them the lost Matkap.
    EXPECT_EQ(findIn<QLabel>(panel, "zimmetQuickSummary")->text(),
              QStringLiteral("1 eşya zimmette"));
    const QuickLinesModel* lines = panel->lines();
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->index(0).data().toString(), QStringLiteral("Baret (2)"));
    EXPECT_EQ(lines->index(0).data(QuickLinesModel::SubtitleRole).toString(),
              QStringLiteral("Zimmette"));
    EXPECT_EQ(lines->index(0).data(QuickLinesModel::DotRole).value<QColor>(),
              QColor(0x15, 0x65, 0xC0));
    EXPECT_EQ(lines->index(1).data().toString(), QStringLiteral("Matkap (1)"));
    EXPECT_EQ(lines->index(1).data(QuickLinesModel::SubtitleRole).toString(),
              QStringLiteral("Kayıp"));
    EXPECT_FALSE(findIn<QLabel>(panel, "zimmetQuickEmpty")->isVisible());
    keepPicture("zimmet_list_panel.png");

    // The panel found earlier is filled again for the next worker. With no items the count falls
    // to 0 and the hint, hidden for Can, appears.
    screen->tapWorker(ali);
    EXPECT_EQ(findIn<QLabel>(panel, "zimmetQuickSummary")->text(),
              QStringLiteral("0 eşya zimmette"));
    EXPECT_TRUE(findIn<QLabel>(panel, "zimmetQuickEmpty")->isVisible());
    EXPECT_EQ(findIn<QLabel>(panel, "zimmetQuickEmpty")->text(),
              QStringLiteral("Henüz zimmet kaydı yok"));

    findIn<QPushButton>(panel, "zimmetQuickOpen")->click();
    auto* page = qobject_cast<ZimmetScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    // Ali was tapped last, so the button must follow the panel's present worker and not the first
    // one shown.
    EXPECT_EQ(page->person().id, ali.id);
}

TEST_F(ZimmetScreensTest, ThePersonsItemsShowQuantityDaysAndStatus)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3), 2);
    // The only item here with a note, which comes last in the middle column, after the two days.
    item(can, QStringLiteral("Yelek"), ZimmetDurumu::iadeEdildi, onDay(2025, 1, 5), 1,
         onDay(2025, 4, 9), QStringLiteral("yırtık"));
    item(can, QStringLiteral("Matkap"), ZimmetDurumu::kayip, onDay(2025, 1, 4), 1,
         onDay(2025, 2, 1));
    ZimmetScreen* page = openPerson(can);
    EXPECT_EQ(page->title(), QStringLiteral("Can Usta"));
    EXPECT_EQ(findIn<QLabel>(page, "zimmetActiveCount")->text(), QStringLiteral("1 eşya zimmette"));
    // The middle column is put together from what the item has: the day it was handed over, then
    // the day of return or loss under its own word, then the note. Baret has only the first part,
    // so no separator follows it.
    EXPECT_EQ(statusCards(page->model()),
              (QStringList{"Baret (2 adet) | Veriliş: 3 Mart 2025 | Zimmette",
                           "Yelek (1 adet) | Veriliş: 5 Ocak 2025  ·  İade: 9 Nisan 2025  ·  "
                           "yırtık | İade Edildi",
                           "Matkap (1 adet) | Veriliş: 4 Ocak 2025  ·  Kayıp: 1 Şubat 2025 | "
                           "Kayıp"}));
    EXPECT_EQ(page->model()->index(2, 2).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0xF4, 0x43, 0x36));
    EXPECT_TRUE(findIn<QPushButton>(page, "zimmetAddFab")->isVisible());
    keepPicture("zimmet_person.png");

    const Employee yeni = worker(QStringLiteral("Ali Yeni"));
    // Opened on top of Can's page, which stays in the stack. The lookups below therefore search
    // inside this page and not in the whole window.
    ZimmetScreen* empty = openPerson(yeni);
    EXPECT_TRUE(findIn<EmptyState>(empty, "zimmetItemsEmpty")->isVisible());
    EXPECT_EQ(findIn<QLabel>(empty, "zimmetActiveCount")->text(),
              QStringLiteral("0 eşya zimmette"));
    keepPicture("zimmet_person_empty.png");
}

TEST_F(ZimmetScreensTest, AReturnedItemSetBackToHeldLosesItsDayAndALostOneWithoutDayIsLostNow)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    const ZimmetKaydi yelek = item(can, QStringLiteral("Yelek"), ZimmetDurumu::iadeEdildi,
                                   onDay(2025, 1, 5), 1, onDay(2025, 4, 9));
    ZimmetScreen* page = openPerson(can);
    chooseStatus(page, 0, ZimmetDurumu::zimmette);
    EXPECT_EQ(stored(can, *yelek.id)->status, ZimmetDurumu::zimmette);
    // The item was stored with 9 April as its return day. Setting it back to held must remove that
    // day, not just hide it on the card.
    EXPECT_EQ(stored(can, *yelek.id)->returnDate, std::nullopt);
    EXPECT_EQ(statusCards(page->model()),
              QStringList{"Yelek (1 adet) | Veriliş: 5 Ocak 2025 | Zimmette"});

    chooseStatus(page, 0, ZimmetDurumu::kayip);
    EXPECT_EQ(stored(can, *yelek.id)->status, ZimmetDurumu::kayip);
    // No day was picked in the dialog, so the loss is dated by the clock. Comparing for equality
    // works only while the test's clock stands still.
    EXPECT_EQ(stored(can, *yelek.id)->returnDate, clock->now());
    EXPECT_EQ(findIn<QLabel>(page, "zimmetActiveCount")->text(), QStringLiteral("0 eşya zimmette"));
}

TEST_F(ZimmetScreensTest, TheDialogOffersADayForAReturnAndVazgecChangesNothing)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    const ZimmetKaydi baret =
        item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3));
    ZimmetStatusDialog dialog(baret);
    auto* day = dialog.findChild<QPushButton*>(QStringLiteral("zimmetDateRow"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("zimmetStatusTitle"))->text(),
              QStringLiteral("Baret"));
    // The dialog has not been shown yet, so isVisible() would be false for all of its children.
    // isHidden() tells whether the row itself was hidden.
    EXPECT_TRUE(day->isHidden());
    dialog.findChild<QPushButton*>(QStringLiteral("zimmetStatus_1"))->click();
    EXPECT_FALSE(day->isHidden());
    // Choosing a return offers the clock's day, 14 May, without opening the date picker.
    EXPECT_EQ(day->text(), QStringLiteral("14 Mayıs 2025"));
    QDate offered;
    // Stands in for the calendar: it notes the day offered, checks the allowed range and answers
    // with 9 April.
    dialog.setDatePicker([&](const QDate& initial, const QDate& first, const QDate& last) {
        offered = initial;
        EXPECT_EQ(first, QDate(2015, 1, 1));
        EXPECT_EQ(last, QDate(2100, 1, 1));
        return std::optional<QDate>(QDate(2025, 4, 9));
    });
    dialog.pickDate();
    EXPECT_EQ(offered, QDate(2025, 5, 14));
    EXPECT_EQ(day->text(), QStringLiteral("9 Nisan 2025"));
    // A picked day is kept as its local midnight, without the time of the clock.
    EXPECT_EQ(dialog.date(), QDate(2025, 4, 9).startOfDay().toMSecsSinceEpoch());
    // Returning to held drops the day that was just picked, so an earlier choice cannot be stored
    // with a held item.
    dialog.chooseStatus(ZimmetDurumu::zimmette);
    EXPECT_EQ(dialog.date(), std::nullopt);
    EXPECT_TRUE(day->isHidden());
    keepDialog(&dialog, "zimmet_status_dialog.png");

    ZimmetScreen* page = openPerson(can);
    // Picks the lost status and then cancels. The whole record is compared afterwards, so a change
    // to any field that the comparison covers would show.
    ModalDriver answer([](QWidget* modal) {
        modal->findChild<QPushButton*>(QStringLiteral("zimmetStatus_2"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    QCoro::waitFor(page->showStatusDialog(baret));
    EXPECT_EQ(stored(can, *baret.id), baret);
}

// An item or a status that cannot be stored says why and shows its dialog again as typed.
TEST_F(ZimmetScreensTest, AnAnswerThatCannotBeStoredShowsItsDialogAgainAsTyped)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    const ZimmetKaydi baret =
        item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3));
    // One dialog to be refused: `failingWrite` is the SQL statement made to fail, `ask` opens the
    // dialog, `type` fills it in and saves, and `typed` reads the answer back as text for the
    // comparison.
    struct Case {
        const char* failingWrite;
        std::function<void(QWidget*)> type;
        std::function<QString(QWidget*)> typed;
        std::function<QCoro::Task<>(ZimmetScreen*)> ask;
    };
    const Case cases[] = {
        {"INSERT",
         [](QWidget* dialog) {
             dialog->findChild<QLineEdit*>(QStringLiteral("zimmetNameField"))
                 ->setText(QStringLiteral("Eldiven"));
             dialog->findChild<QPushButton*>(QStringLiteral("zimmetAddSave"))->click();
         },
         [](QWidget* dialog) {
             return dialog->findChild<QLineEdit*>(QStringLiteral("zimmetNameField"))->text();
         },
         [](ZimmetScreen* page) { return page->showAddDialog(); }},
        {"UPDATE",
         [](QWidget* dialog) {
             dialog->findChild<QPushButton*>(QStringLiteral("zimmetStatus_2"))->click();
             dialog->findChild<QPushButton*>(QStringLiteral("zimmetStatusSave"))->click();
         },
         [](QWidget* dialog) {
             return QString::number(int(qobject_cast<ZimmetStatusDialog*>(dialog)->status()));
         },
         [&baret](ZimmetScreen* page) { return page->showStatusDialog(baret); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingWrite);
        ZimmetScreen* page = openPerson(can);
        // The trigger stays in the database after its round, so the old one is dropped before one
        // of the same name is created. It comes after Baret is stored, which the INSERT trigger
        // would otherwise stop. RAISE(ABORT) ends the statement with SQLITE_CONSTRAINT, the code
        // whose sentence is looked for in the snack bar.
        db().database().executeScript(QStringLiteral("DROP TRIGGER IF EXISTS fail; "
                                                     "CREATE TRIGGER fail BEFORE %1 ON "
                                                     "zimmet_kayitlari BEGIN SELECT "
                                                     "RAISE(ABORT, 'disk dolu'); END")
                                          .arg(QString::fromLatin1(c.failingWrite)));
        QString first;
        QString reopened;
        // The first function answers the dialog and the second sees it when it is shown again. The
        // second only reads, so what it finds was put there by the page.
        ReshownDialog answer(
            [&](QWidget* dialog) {
                c.type(dialog);
                first = c.typed(dialog);
            },
            [&](QWidget* second) { reopened = c.typed(second); });
        QCoro::waitFor(c.ask(page));
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << snack().toStdString();
        // If the dialog never came back, `reopened` would still be empty; this check tells that
        // apart from a dialog that came back with other content.
        EXPECT_FALSE(reopened.isEmpty());
        EXPECT_EQ(reopened, first);
        // Baret must be the only item and unchanged: the refused insert added none and the refused
        // update altered nothing.
        EXPECT_EQ(db().tasks().getZimmetKayitlari(*can.id), QList<ZimmetKaydi>{baret});
        stack->pop();
    }
}

TEST_F(ZimmetScreensTest, TheQrCodeOfItem42ScansBackAsItsAssignmentText)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    const ZimmetKaydi baret =
        item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3));
    // The stored id is changed to 42 and the copy below follows, so the text in the code is known
    // whatever id the insert gave.
    db().database().execute(QStringLiteral("UPDATE zimmet_kayitlari SET id = 42 WHERE id = ?"),
                            {*baret.id});
    ZimmetKaydi numbered = baret;
    numbered.id = 42;
    ZimmetStatusDialog dialog(numbered);
    const QString png = QDir(homeDir()).filePath(QStringLiteral("zimmet_qr.png"));
    QString title;
    ModalDriver answer([&](QWidget* modal) {
        auto* qr = qobject_cast<QrCodeDialog*>(modal);
        ASSERT_NE(qr, nullptr);
        title = qr->findChild<QLabel*>(QStringLiteral("qrTitle"))->text();
        // Saves the code as it is drawn on the screen, so the scan covers the picture and not just
        // the text given to the view.
        qr->codeView()->grab().save(png);
        qr->findChild<QPushButton*>(QStringLiteral("qrCloseButton"))->click();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("zimmetQrButton"))->click();
    EXPECT_EQ(title, QStringLiteral("Baret"));
    // zbarimg, an external program, puts the kind of code before the content. The code itself
    // therefore holds "orvo:zimmet:42".
    EXPECT_EQ(
        PdfProbe::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png}).trimmed(),
        QStringLiteral("QR-Code:orvo:zimmet:42"));
    // The status dialog stays open behind it, unchanged.
    EXPECT_EQ(dialog.status(), ZimmetDurumu::zimmette);
}

TEST_F(ZimmetScreensTest, AdetTakesAWholeNumberOfAtLeastOneAndKeepsTheDialogOpenOtherwise)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    struct Case {
        const char* typed;
        std::optional<int> stored;
    };
    // An empty field counts as one piece. Zero, a negative number and "2,5" are refused, so
    // nullopt stands for a dialog that stays open and stores nothing.
    const Case cases[] = {
        {"", 1}, {"3", 3}, {"0", std::nullopt}, {"-2", std::nullopt}, {"2,5", std::nullopt},
    };
    ZimmetScreen* page = openPerson(can);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one worker and their items add up: the count is 0 before the first case,
        // 1 before the second and 2 before each refused one.
        const int before = int(db().tasks().getZimmetKayitlari(*can.id).size());
        bool stillOpen = false;
        QString message;
        ModalDriver answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<ZimmetAddDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The blanks around the name are there to be trimmed; the stored name is compared with
            // "Baret" alone.
            dialog->findChild<QLineEdit*>(QStringLiteral("zimmetNameField"))
                ->setText(QStringLiteral(" Baret "));
            auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("zimmetQuantityField"));
            EXPECT_EQ(quantity->text(), QStringLiteral("1"));
            quantity->setText(QString::fromUtf8(c.typed));
            dialog->findChild<QPushButton*>(QStringLiteral("zimmetAddSave"))->click();
            // Read right after the click, since an accepted dialog closes within it and a refused
            // one is still visible.
            stillOpen = dialog->isVisible();
            auto* error = dialog->findChild<QLabel*>(QStringLiteral("zimmetQuantityError"));
            message = error->isVisible() ? error->text() : QString();
            if (stillOpen) {
                keepDialog(dialog, "zimmet_add_refused.png");
                // A refused dialog has to be closed by hand, or showAddDialog() would not finish
                // and the wait for it would hang.
                dialog->reject();
            }
        });
        QCoro::waitFor(page->showAddDialog());
        const QList<ZimmetKaydi> items = db().tasks().getZimmetKayitlari(*can.id);
        if (c.stored) {
            EXPECT_FALSE(stillOpen);
            ASSERT_EQ(items.size(), before + 1);
            // Handed over at the same moment: the newest is the one with the highest id.
            const ZimmetKaydi newest = *std::max_element(
                items.begin(), items.end(),
                [](const ZimmetKaydi& a, const ZimmetKaydi& b) { return a.id < b.id; });
            EXPECT_EQ(newest.quantity, *c.stored);
            EXPECT_EQ(newest.itemName, QStringLiteral("Baret"));
        } else {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(message, QStringLiteral("Geçerli bir adet girin"));
            EXPECT_EQ(items.size(), before);
        }
    }
}

TEST_F(ZimmetScreensTest, TheNewItemCarriesThePickedDayAtMidnightOrTheMomentTheDialogOpened)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    // The second argument is the moment of opening, which the item keeps until another day is
    // picked.
    ZimmetAddDialog dialog(*can.id, clock->now());
    auto* day = dialog.findChild<QPushButton*>(QStringLiteral("zimmetAddDateRow"));
    EXPECT_EQ(day->text(), QStringLiteral("Veriliş: 14 Mayıs 2025"));
    dialog.findChild<QLineEdit*>(QStringLiteral("zimmetNameField"))
        ->setText(QStringLiteral("Baret"));
    dialog.findChild<QLineEdit*>(QStringLiteral("zimmetNoteField"))
        ->setText(QStringLiteral(" sarı "));
    // The row shows only the day, but the item carries the exact moment. Taking midnight here as
    // well would lose the time of the handover.
    EXPECT_EQ(dialog.item().assignedDate, clock->now());
    EXPECT_EQ(dialog.item().note, QStringLiteral("sarı"));
    dialog.setDatePicker([](const QDate&, const QDate&, const QDate&) {
        return std::optional<QDate>(QDate(2025, 5, 2));
    });
    dialog.pickDate();
    EXPECT_EQ(day->text(), QStringLiteral("Veriliş: 2 Mayıs 2025"));
    // Once a day is picked the moment of opening no longer counts: 2 May is stored as its local
    // midnight.
    EXPECT_EQ(dialog.item().assignedDate, QDate(2025, 5, 2).startOfDay().toMSecsSinceEpoch());
    // An empty name keeps the dialog open with its message.
    dialog.findChild<QLineEdit*>(QStringLiteral("zimmetNameField"))->clear();
    // accept() would hide the dialog if the name were valid, so it must be visible beforehand for
    // the check after it to mean anything.
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("zimmetNameError"))->text(),
              QStringLiteral("Ekipman adı girin"));
    keepDialog(&dialog, "zimmet_add_dialog.png");
}

TEST_F(ZimmetScreensTest, ASwipedItemLeavesAtOnceAndGeriAlPutsItBackAtTheEnd)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    const ZimmetKaydi baret =
        item(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette, onDay(2025, 3, 3));
    item(can, QStringLiteral("Eldiven"), ZimmetDurumu::zimmette, onDay(2025, 1, 3));
    // The round with the undo comes first because it leaves Baret stored. The other round deletes
    // it for good, so in the reverse order the second page would open with one item.
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "Geri Al" : "grace passed");
        ZimmetScreen* page = openPerson(can);
        ASSERT_EQ(page->model()->rowCount(), 2);
        page->swipeDelete(*baret.id);
        EXPECT_EQ(snack(), QStringLiteral("Zimmet kaydı silindi"));
        // The key joins "zimmet_" and the item's id, so each item has its own pending deletion.
        // The card is already gone while the deletion still waits.
        EXPECT_TRUE(UndoService::isPending(QStringLiteral("zimmet_") + QString::number(*baret.id)));
        EXPECT_EQ(statusCards(page->model()),
                  QStringList{"Eldiven (1 adet) | Veriliş: 3 Ocak 2025 | Zimmette"});
        if (undo) {
            SnackBar::current(stack)->actionButton()->click();
            // Row 1 is the last of the two: the item returns behind Eldiven.
            EXPECT_EQ(page->model()->index(1, 0).data().toString(),
                      QStringLiteral("Baret (1 adet)"));
        }
        // The time of grace is run through in both rounds. After the undo the item must still be
        // stored, so a deletion that was only hidden and not cancelled would be caught here;
        // without the undo it must be gone.
        timers->advance(UndoService::kGraceMs);
        EXPECT_EQ(stored(can, *baret.id).has_value(), undo);
        // Takes this round's page off the stack, so the next round reads the items into a new one.
        stack->pop();
    }
}

}  // namespace
