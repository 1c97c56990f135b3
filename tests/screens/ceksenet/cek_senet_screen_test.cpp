/*
 * Tests the cheque and promissory note screen against a real database, with a fixed clock and
 * manually advanced timers. The fixture stores persons, accounts and papers directly, then open()
 * loads the state, pushes a screen and keeps its list for the helpers that read cards or tap rows.
 * Dialogs are answered by a ModalDriver that must exist before the action that opens the dialog.
 * Results are checked twice, on the screen and in the stored rows, and failures are provoked with
 * renamed or dropped tables and aborting triggers.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include <QCoroTask>

#include "db/database_helper.h"
#include "operations/cek_senet_operations.h"
#include "screens/ceksenet/cek_senet_add_dialog.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/shell/destination_pages.h"
#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "support/save_dialog_answer.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/sort_menu_button.h"

namespace {

// One day is 86,400,000 ms. The LL suffix keeps the products in 64 bits: 30 days are 2,592,000,000
// ms, more than a 32-bit int can hold.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// Adds a fixed clock, a customer, a bank account and a cash box to the page fixture, with helpers
// that store papers and read the list of the screen opened last.
class CekSenetScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // The size a user's window has at the smallest.
        window.resize(1280, 720);
        stack->resize(1280, 720);
        // Due dates in the expectations are counted from this moment, 10 March 2026 at 14:30:
        // three days later is 13 March, thirty days later is 9 April.
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
        ayse = person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
        CashBook bank(QStringLiteral("Ziraat"));
        // The flag separates this account from the cash box below; the status dialog is expected
        // to offer the first and not the second.
        bank.isBank = true;
        ziraat = db().cash().insertCashBook(bank);
        db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    }
    void TearDown() override
    {
        // A deletion still in its grace period is cancelled here, so that it cannot run against
        // the next test's records.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        // The clock outlives the base teardown, which therefore still runs under the fixed time.
        AppStatePageFixture::TearDown();
        clock.reset();
    }

    // Stores a person and returns the new id. The role text decides which direction of paper
    // offers the person: "musteri" for received ones, "tedarikci" for given ones.
    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // Stores a cheque and returns it with its id; by default it is received and in the portfolio.
    // A person id without a row, such as 424242, is allowed and takes the direct insert below
    // instead of insertCekSenet.
    CekSenet paper(qint64 personId, double amount, qint64 dueMs,
                   CekSenetDurumu status = CekSenetDurumu::portfoyde,
                   CekSenetYon yon = CekSenetYon::alinan)
    {
        CekSenet made(yon, CekSenetTuru::cek, personId, amount, dueMs, {}, {});
        made.status = status;
        if (!db().persons().getEmployeeById(personId)) {
            // A paper whose person's row went long ago, stored as it was left.
            made.id = db().database().insert(QStringLiteral("cek_senet"), made.toMap());
            return made;
        }
        return db().cari().insertCekSenet(made);
    }
    qint64 now() const { return clock->now(); }
    // Loads the state first, then builds and pushes the screen and waits until it has finished
    // loading. It also points list at the new screen, so cards(), subtitleColour() and tap() need
    // a call to this first and afterwards refer to the latest screen.
    CekSenetScreen* open()
    {
        QCoro::waitFor(state->load());
        auto* screen = new CekSenetScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        list = findIn<QListView>(screen, "cekSenetList");
        return screen;
    }
    // "title|subtitle|status" of the visible cards, in order.
    QStringList cards() const
    {
        // Read from the list's own model, so the rows come after filter and sort, in the order the
        // user sees them.
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            shown.append(index.data().toString() + QLatin1Char('|') +
                         index.siblingAtColumn(1).data().toString() + QLatin1Char('|') +
                         index.siblingAtColumn(2).data().toString());
        }
        return shown;
    }
    // The subtitle is column 1. Without a foreground colour in the model the value converts to an
    // invalid QColor, which is how the tests recognise a plain subtitle.
    QColor subtitleColour(int row) const
    {
        return list->model()->index(row, 1).data(Qt::ForegroundRole).value<QColor>();
    }
    void tap(int row)
    {
        // Item views receive mouse events on their viewport, and visualRect is given in viewport
        // coordinates, so both must be used together.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    // A picture of a dialog for a look when asked for, as keepPicture.
    static void keepDialog(QWidget* dialog, const char* name)
    {
        // The variable names the folder to write to; unset or empty, no picture is taken.
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            dialog->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }

    std::unique_ptr<FakeClock> clock;
    // Null until open() has run, and replaced by each later call.
    QListView* list = nullptr;
    qint64 ayse = 0;
    qint64 ziraat = 0;
};

TEST_F(CekSenetScreenTest, TheDestinationOpensAnEmptyPortfolioThatInvitesTheFirstPaper)
{
    const SidebarDestination destination{
        QStringLiteral("ceksenet"), QStringLiteral("Çek ve Senet"), {}, {}};
    // Built without a parent and never pushed, so the unique_ptr is what deletes it. The cast
    // gives null if the destination leads to another kind of screen.
    std::unique_ptr<QWidget> built(DestinationPages::buildScreen(destination, state.get()));
    EXPECT_NE(qobject_cast<CekSenetScreen*>(built.get()), nullptr);

    CekSenetScreen* screen = open();
    EXPECT_TRUE(findIn<QWidget>(screen, "cekSenetEmpty")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(screen, "firstCekSenetButton")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(screen, "cekSenetExportButton")->isVisible());
    // With no papers there is nothing to select, so the button is shown disabled while the export
    // button is hidden.
    EXPECT_FALSE(findIn<QToolButton>(screen, "enterSelectionButton")->isEnabled());
    EXPECT_TRUE(findIn<QPushButton>(screen, "ceksenet-add-fab")->isVisible());
    keepPicture("ceksenet_empty.png");
}

// The add dialog: a received cheque by default, customers only, due now + 30 days; switching
// the direction clears the customer; a bad amount is refused under its field.
TEST_F(CekSenetScreenTest, TheAddDialogStoresAPaperInThePortfolio)
{
    // A supplier and an employee are stored beside the two customers to show that the person list
    // is narrowed by role.
    person(QStringLiteral("Nalbur Ali"), QStringLiteral("tedarikci"));
    person(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
    const qint64 bora = person(QStringLiteral("Bora İnşaat"), QStringLiteral("musteri"));
    CekSenetScreen* screen = open();

    QStringList opened;
    QStringList errors;
    // Set up before showAddDialog, because that call does not finish until the dialog is closed
    // from in here.
    ModalDriver answer([&](QWidget* dialog) {
        auto* who = dialog->findChild<QComboBox*>(QStringLiteral("cekPerson"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("cekSave"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("cekPersonLabel"));
        // The texts are taken before anything is touched, so they record the defaults: title,
        // person label, due date and then the names offered.
        opened << dialog->windowTitle() << label->text()
               << dialog->findChild<QPushButton*>(QStringLiteral("cekDue"))->text();
        for (int i = 0; i < who->count(); ++i) {
            opened << who->itemText(i);
        }
        EXPECT_FALSE(save->isEnabled());
        who->setCurrentIndex(0);
        EXPECT_TRUE(save->isEnabled());
        // Nalbur Ali is the one supplier, so the list shrinks from two names to one. The chosen
        // customer must not carry over, and without a person "Kaydet" goes off again.
        dialog->findChild<QPushButton*>(QStringLiteral("cekYonVerilen"))->click();
        EXPECT_EQ(label->text(), QStringLiteral("Tedarikçi *"));
        EXPECT_EQ(who->currentIndex(), -1);
        EXPECT_EQ(who->count(), 1);
        EXPECT_FALSE(save->isEnabled());
        dialog->findChild<QPushButton*>(QStringLiteral("cekYonAlinan"))->click();
        // The choice was lost when the direction changed, so the customer is picked again after
        // switching back.
        who->setCurrentIndex(0);
        dialog->findChild<QPushButton*>(QStringLiteral("cekTurSenet"))->click();
        auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("cekAmount"));
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("cekAmountError"));
        // Empty, not a number, zero and negative: each should add one sentence, which gives the
        // four errors expected below. An input that was accepted would close the dialog and leave
        // the count short.
        for (const char* bad : {"", "12a", "0", "-5"}) {
            amount->setText(QString::fromUtf8(bad));
            save->click();
            if (error->isVisibleTo(dialog)) {
                errors << error->text();
            }
        }
        EXPECT_TRUE(dialog->isVisible());
        // Turkish notation, with a dot for thousands and a comma for decimals, so this is stored
        // as 1250.5.
        amount->setText(QStringLiteral("1.250,50"));
        keepDialog(dialog, "ceksenet_add_refused.png");
        // The spaces around the text are deliberate; the stored value is expected without them.
        dialog->findChild<QLineEdit*>(QStringLiteral("cekBank"))
            ->setText(QStringLiteral(" Akbank 7 "));
        save->click();
    });
    QCoro::waitFor(screen->showAddDialog());
    // 10 March plus 30 days is 9 April. The supplier and the employee are missing from the names.
    EXPECT_EQ(opened, (QStringList{"Yeni Çek/Senet", "Müşteri *", "Vade: 9 Nisan 2026",
                                   "Ayşe Yılmaz", "Bora İnşaat"}));
    // This constructor repeats the sentence four times, once for each refused amount.
    EXPECT_EQ(errors, QStringList(4, QStringLiteral("Geçerli bir tutar girin")));

    const QList<CekSenet> papers = db().cari().getCekSenetler();
    ASSERT_EQ(papers.size(), 1);
    const CekSenet& stored = papers.first();
    EXPECT_EQ(stored.employeeId, ayse);
    EXPECT_EQ(stored.yon, CekSenetYon::alinan);
    EXPECT_EQ(stored.tur, CekSenetTuru::senet);
    // 1250.5 has an exact binary form, so comparing the doubles for equality is sound here.
    EXPECT_EQ(stored.amount, 1250.5);
    EXPECT_EQ(stored.status, CekSenetDurumu::portfoyde);
    // Untouched, the due keeps the time of day: now + 30 days.
    EXPECT_EQ(stored.dueDate, now() + 30 * kDayMs);
    EXPECT_EQ(stored.bankInfo, QStringLiteral("Akbank 7"));
    // The row reaches the screen through the event loop, so it is waited for, not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
    EXPECT_EQ(cards(),
              (QStringList{"Ayşe Yılmaz|Senet · ₺1.250,50  ·  Vade: 9 Nisan 2026|Portföyde"}));
    (void)bora;
}

// Persons that could not be read are no firm without customers: the list says so, the reason
// shows under it, and "Kaydet" stays off; read again, they are offered as before. A stored
// paper's card does not call its person unknown meanwhile.
TEST_F(CekSenetScreenTest, TheAddDialogSaysWhenThePersonsCouldNotBeRead)
{
    paper(ayse, 400, now() - kDayMs);
    // The paper's announcement is heard before the persons go away.
    QCoreApplication::processEvents();
    // With the table under another name, reading persons fails while the papers can still be read.
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO away"));
    // A state that never read the persons: one that had keeps them through a failed read.
    state = std::make_unique<AppState>();
    CekSenetScreen* screen = open();
    ASSERT_TRUE(state->error().has_value());
    ASSERT_TRUE(state->hasNoEmployees());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }));
    EXPECT_EQ(cards(), QStringList{"Kişi okunamadı|Çek · ₺400,00  ·  Vade: 9 Mart 2026|Portföyde"});
    // Taken from the error the state holds, so the dialog is compared with the actual reason and
    // not with a fixed text.
    const QString reason = friendlyError(*state->error());
    // What the dialog shows about its persons at one moment, copied out because the dialog is gone
    // by the time the values are checked.
    struct Shown {
        QString placeholder;
        int count;
        bool saveEnabled;
        QString message;
    };
    // Takes one such snapshot. The message is empty both when the error label does not exist and
    // when it is hidden, so either counts as no error shown.
    const auto read = [](QWidget* dialog) {
        auto* who = dialog->findChild<QComboBox*>(QStringLiteral("cekPerson"));
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("cekPersonReadError"));
        return Shown{who->placeholderText(), who->count(),
                     dialog->findChild<QPushButton*>(QStringLiteral("cekSave"))->isEnabled(),
                     error && error->isVisibleTo(dialog) ? error->text() : QString()};
    };
    QList<Shown> shown;
    {
        ModalDriver answer([&](QWidget* dialog) {
            // One snapshot for received papers and one for given ones, since switching the
            // direction fills the person list anew.
            shown << read(dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("cekYonVerilen"))->click();
            shown << read(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("cekAmount"))
                ->setText(QStringLiteral("500"));
            // A click on a disabled button does nothing, so the dialog is still open even with a
            // valid amount. It has to be rejected below for showAddDialog to finish.
            dialog->findChild<QPushButton*>(QStringLiteral("cekSave"))->click();
            EXPECT_TRUE(dialog->isVisible());
            keepDialog(dialog, "ceksenet_add_persons_unread.png");
            static_cast<QDialog*>(dialog)->reject();
        });
        QCoro::waitFor(screen->showAddDialog());
    }
    ASSERT_EQ(shown.size(), 2);
    for (const Shown& one : shown) {
        EXPECT_EQ(one.placeholder, QStringLiteral("Kişiler okunamadı"));
        EXPECT_EQ(one.count, 0);
        EXPECT_FALSE(one.saveEnabled);
        EXPECT_EQ(one.message, QStringLiteral("Kişiler okunamadı: ") + reason);
        EXPECT_FALSE(one.message.isEmpty());
    }
    // Only the paper stored before.
    EXPECT_EQ(db().cari().getCekSenetler().size(), 1);

    // The same screen and state are used again; after a successful load the dialog must offer
    // persons without the screen being reopened.
    db().database().executeScript(QStringLiteral("ALTER TABLE away RENAME TO employees"));
    QCoro::waitFor(state->load());
    ASSERT_FALSE(state->error().has_value());
    shown.clear();
    {
        ModalDriver answer([&](QWidget* dialog) {
            shown << read(dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("cekYonVerilen"))->click();
            shown << read(dialog);
            static_cast<QDialog*>(dialog)->reject();
        });
        QCoro::waitFor(screen->showAddDialog());
    }
    ASSERT_EQ(shown.size(), 2);
    // Ayşe is the one customer and there is no supplier, so the first snapshot offers a choice and
    // the second says that none is recorded. Neither shows an error.
    EXPECT_EQ(shown[0].placeholder, QStringLiteral("Seçin"));
    EXPECT_EQ(shown[0].count, 1);
    EXPECT_EQ(shown[0].message, QString());
    EXPECT_EQ(shown[1].placeholder, QStringLiteral("Kayıtlı tedarikçi yok"));
    EXPECT_EQ(shown[1].message, QString());
}

// Sort 0: the portfolio first, each group by due; the subtitle is red once overdue, amber within
// a week while in the portfolio, plain otherwise.
TEST_F(CekSenetScreenTest, PapersSortByPortfolioThenDueAndTheirSubtitlesWarn)
{
    // Stored out of order on purpose, with amounts that tell the papers apart. The last one
    // belongs to a person id that has no row, which the card shows as "Bilinmeyen".
    paper(ayse, 100, now() - kDayMs, CekSenetDurumu::karsiliksiz);
    paper(ayse, 200, now() + 365 * kDayMs);
    paper(ayse, 300, now() + 3 * kDayMs);
    paper(ayse, 400, now() - kDayMs);
    paper(424242, 500, now() - kDayMs, CekSenetDurumu::tahsilEdildi, CekSenetYon::verilen);
    CekSenetScreen* screen = open();
    // The three portfolio papers come first by due date: 9 March, 13 March, 10 March 2027. The two
    // others follow although they were also due on 9 March. A collected paper reads "Ödendi" here
    // because it was given, not received.
    EXPECT_EQ(cards(), (QStringList{"Ayşe Yılmaz|Çek · ₺400,00  ·  Vade: 9 Mart 2026|Portföyde",
                                    "Ayşe Yılmaz|Çek · ₺300,00  ·  Vade: 13 Mart 2026|Portföyde",
                                    "Ayşe Yılmaz|Çek · ₺200,00  ·  Vade: 10 Mart 2027|Portföyde",
                                    "Ayşe Yılmaz|Çek · ₺100,00  ·  Vade: 9 Mart 2026|Karşılıksız",
                                    "Bilinmeyen|Çek · ₺500,00  ·  Vade: 9 Mart 2026|Ödendi"}));
    // Row 0 was due yesterday and is red; row 1 is due in three days and is amber; row 2 is a year
    // away. Rows 3 and 4 are past due too, but have left the portfolio and so carry no warning
    // colour.
    EXPECT_EQ(subtitleColour(0), QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(subtitleColour(1), QColor(0xFF, 0x8F, 0x00));
    EXPECT_FALSE(subtitleColour(2).isValid());
    EXPECT_FALSE(subtitleColour(3).isValid());
    EXPECT_FALSE(subtitleColour(4).isValid());
    EXPECT_EQ(list->model()->index(4, 2).data(Qt::ForegroundRole).value<QColor>(),
              cekSenetDurumColor(CekSenetDurumu::tahsilEdildi));
    keepPicture("ceksenet_list.png");

    // Option 1 orders by amount, largest first: 500 leads and 100 comes last, whatever their
    // status. The signal is emitted directly, without opening the menu.
    emit findIn<SortMenuButton>(screen, "cekSenetSortButton")->optionSelected(1);
    EXPECT_TRUE(cards().first().contains(QStringLiteral("₺500,00")));
    EXPECT_TRUE(cards().last().contains(QStringLiteral("₺100,00")));
    // The 500 paper is the one given; the portfolio filter then shows those of 200, 300 and 400.
    findIn<QPushButton>(screen, "cekSenetFilter_verilen")->click();
    EXPECT_EQ(list->model()->rowCount(), 1);
    findIn<QPushButton>(screen, "cekSenetFilter_portfoyde")->click();
    EXPECT_EQ(list->model()->rowCount(), 3);
}

// A tap opens the status; "Tahsil Edildi" with the bank account books the income once.
TEST_F(CekSenetScreenTest, TheStatusDialogCollectsIntoTheChosenBankAccount)
{
    const CekSenet stored = paper(ayse, 750, now() + 10 * kDayMs);
    open();
    QStringList seen;
    ModalDriver answer([&](QWidget* dialog) {
        seen << dialog->windowTitle();
        auto* book = dialog->findChild<QComboBox*>(QStringLiteral("cekStatusBook"));
        // Written as "0" or "1": the account box is hidden for a paper in the portfolio and
        // appears once the collected status is chosen.
        seen << QString::number(book->isVisibleTo(dialog));
        dialog->findChild<QPushButton*>(QStringLiteral("cekStatus_1"))->click();
        seen << QString::number(book->isVisibleTo(dialog));
        for (int i = 0; i < book->count(); ++i) {
            seen << book->itemText(i);
        }
        // Index 0 is the dash, meaning no account; index 1 is Ziraat.
        book->setCurrentIndex(1);
        keepDialog(dialog, "ceksenet_status.png");
        dialog->findChild<QPushButton*>(QStringLiteral("cekStatusSave"))->click();
    });
    tap(0);
    // value(0) gives an empty string while the list has no rows, so the wait can go on polling
    // while the list is being refilled.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cards().value(0).endsWith(QStringLiteral("|Tahsil Edildi")); }));
    // Cash boxes are never offered; the bank account is.
    EXPECT_EQ(seen, (QStringList{"₺750,00", "0", "1", "—", "Ziraat"}));
    const QList<CashEntry> entries = db().cash().getCashEntries(ziraat);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().note, QStringLiteral("Çek/senet tahsilatı"));
    // The paper keeps the id of the entry it booked, which ties the two records together.
    EXPECT_EQ(db().cari().getCekSenetler().first().cashEntryId, entries.first().id);
    (void)stored;
}

// A swipe takes the paper out at once; after the grace period the paper and its booked entry
// are gone; "Geri Al" keeps both.
TEST_F(CekSenetScreenTest, DeletingAPaperTakesItsEntryAndGeriAlKeepsBoth)
{
    // Both outcomes run through the same steps, so the rows left by one round have to be cleared
    // for the next.
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "Geri Al" : "grace passed");
        // The undone deletion of the first round leaves its paper behind; it would otherwise be
        // counted in the second.
        db().database().execute(QStringLiteral("DELETE FROM cek_senet"));
        const CekSenet collected = paper(ayse, 900, now() - kDayMs);
        CekSenetScreen* screen = open();
        // Collected directly in the database, so that there is a booked entry for the deletion to
        // take along.
        db().cari().changeCekSenetStatus(*collected.id, CekSenetDurumu::tahsilEdildi, ziraat);
        ASSERT_EQ(db().cash().getCashEntries(ziraat).size(), 1);

        screen->swipeDelete(*collected.id);
        EXPECT_EQ(snack(), QStringLiteral("Kayıt silindi"));
        EXPECT_TRUE(
            UndoService::isPending(QStringLiteral("ceksenet_") + QString::number(*collected.id)));
        EXPECT_EQ(screen->model()->rowCount(), 0);
        // One millisecond before the grace period ends the deletion is still waiting, so undoing
        // it must still work.
        timers->advance(UndoService::kGraceMs - 1);
        if (undo) {
            SnackBar::current(stack)->actionButton()->click();
            EXPECT_EQ(screen->model()->rowCount(), 1);
        }
        // This passes the end of the grace period in both rounds. Without the undo the deletion is
        // carried out; with it, the time passes and nothing is deleted.
        timers->advance(UndoService::kGraceMs);
        EXPECT_EQ(db().cari().getCekSenetler().size(), undo ? 1 : 0);
        EXPECT_EQ(db().cash().getCashEntries(ziraat).size(), undo ? 1 : 0);
        // The entry kept by the undo must go too, or the next round would find two in the account.
        db().database().execute(QStringLiteral("DELETE FROM cash_entries"));
        stack->pop();
    }
}

// With "Portföyde", "Tümünü seç" ticks only the papers shown; the bulk deletion waits under
// one key; the CSV still lists every paper, in due order.
TEST_F(CekSenetScreenTest, SelectAllTakesTheShownPapersAndTheCsvListsThemAll)
{
    // Stored out of due order, so that the order of the CSV rows further down cannot come from the
    // order of insertion. The returned paper in the middle is the one the portfolio filter leaves
    // out.
    paper(ayse, 100, QDate(2026, 4, 1).startOfDay().toMSecsSinceEpoch());
    paper(ayse, 200, QDate(2026, 3, 20).startOfDay().toMSecsSinceEpoch(),
          CekSenetDurumu::iadeEdildi);
    paper(ayse, 300, QDate(2026, 5, 2).startOfDay().toMSecsSinceEpoch());
    CekSenetScreen* screen = open();
    findIn<QPushButton>(screen, "cekSenetFilter_portfoyde")->click();
    findIn<QToolButton>(screen, "enterSelectionButton")->click();
    EXPECT_FALSE(findIn<QPushButton>(screen, "ceksenet-add-fab")->isVisible());
    findIn<QPushButton>(screen, "selectAllButton")->click();
    // Two of the three papers pass the filter, and "Tümünü seç" takes no more than those.
    EXPECT_EQ(findIn<QLabel>(screen, "selectionCountLabel")->text(), QStringLiteral("2 seçili"));
    keepPicture("ceksenet_selecting.png");
    // While selecting, the status column gives no text.
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), QString());
    // In selection mode a tap toggles the row instead of opening its status: two selected become
    // one, and the second tap brings back two for the deletion.
    tap(0);
    EXPECT_EQ(screen->selection()->count(), 1);
    tap(0);
    findIn<QPushButton>(screen, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("2 kayıt silindi"));
    EXPECT_FALSE(screen->selection()->isActive());
    // One key for both papers means that a single "Geri Al" restores them together.
    const QStringList keys = UndoService::pendingKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(keys.first().startsWith(QStringLiteral("ceksenet_bulk_")));
    SnackBar::current(stack)->actionButton()->click();
    // The screen's model also counts the paper that the filter keeps out of the list, hence three
    // and not two.
    EXPECT_EQ(screen->model()->rowCount(), 3);

    // Must exist before the export is clicked, as it answers the save dialog with a path in the
    // home folder and remembers what was asked.
    SaveDialogAnswer answer(homeDir());
    findIn<QToolButton>(screen, "cekSenetExportButton")->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    ASSERT_EQ(answer.asked.size(), 1);
    const QString path = answer.last();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_CekSenet_")));
    // The bytes begin with the UTF-8 byte order mark. Fields are separated by semicolons because
    // the amounts contain a decimal comma. The returned paper is included and comes first, being
    // due on 20 March.
    EXPECT_EQ(FileFixture::read(path),
              QByteArray("\xEF\xBB\xBF"
                         "Kişi;Yön;Tür;Tutar;Vade;Durum\n"
                         "Ayşe Yılmaz;Alınan;Çek;200,00;20.03.2026;İade Edildi\n"
                         "Ayşe Yılmaz;Alınan;Çek;100,00;01.04.2026;Portföyde\n"
                         "Ayşe Yılmaz;Alınan;Çek;300,00;02.05.2026;Portföyde\n"));
    EXPECT_EQ(answer.asked.first().title, QStringLiteral("Çek/Senet"));
    // The bulk deletion was undone, so going past its grace period must leave the three papers in
    // place.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(db().cari().getCekSenetler().size(), 3);
}

// Exported while the persons could not be read, each paper says so where its person's name
// would stand, as its card does, rather than a blank taken for a paper of no one.
TEST_F(CekSenetScreenTest, TheCsvSaysWhenThePersonsCouldNotBeRead)
{
    paper(ayse, 100, QDate(2026, 4, 1).startOfDay().toMSecsSinceEpoch());
    // The paper's announcement is heard before the persons go away.
    QCoreApplication::processEvents();
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO away"));
    // A new state has no persons from an earlier read to fall back on, so open() leaves it with an
    // error and no names.
    state = std::make_unique<AppState>();
    CekSenetScreen* screen = open();
    ASSERT_TRUE(state->error().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }));
    // Takes the first of the three parts of the card, its title.
    EXPECT_EQ(cards().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Kişi okunamadı"));
    // The table is back before the export, but the state is not loaded again. The text in the CSV
    // therefore reflects the read that failed earlier.
    db().database().executeScript(QStringLiteral("ALTER TABLE away RENAME TO employees"));

    SaveDialogAnswer answer(homeDir());
    findIn<QToolButton>(screen, "cekSenetExportButton")->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    EXPECT_EQ(FileFixture::read(answer.last()),
              QByteArray("\xEF\xBB\xBF"
                         "Kişi;Yön;Tür;Tutar;Vade;Durum\n"
                         "Kişi okunamadı;Alınan;Çek;100,00;01.04.2026;Portföyde\n"));
}

// A failed status write shows the failure's sentence and leaves the paper as it was; a failed
// read shows its sentence instead of the list, with no way to add.
TEST_F(CekSenetScreenTest, APaperThatCannotBeStoredSaysWhyAndShowsTheDialogAgainAsTyped)
{
    CekSenetScreen* screen = open();
    // Added after the screen has opened, so that loading succeeds and the insert is what fails.
    // SQLite reports RAISE(ABORT) as a constraint error, which is why the sentence for that code
    // is expected below.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cek_senet "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    QString reopened;
    std::optional<ModalDriver> again;
    ModalDriver answer([&](QWidget* dialog) {
        // The second driver is made while the first dialog is still open and before "Kaydet" is
        // clicked, so it is ready when the dialog comes back. It notes the amount and rejects,
        // which ends the call.
        again.emplace([&](QWidget* second) {
            reopened = second->findChild<QLineEdit*>(QStringLiteral("cekAmount"))->text();
            static_cast<QDialog*>(second)->reject();
        });
        dialog->findChild<QComboBox*>(QStringLiteral("cekPerson"))->setCurrentIndex(0);
        dialog->findChild<QLineEdit*>(QStringLiteral("cekAmount"))
            ->setText(QStringLiteral("1.250,50"));
        dialog->findChild<QPushButton*>(QStringLiteral("cekSave"))->click();
    });
    QCoro::waitFor(screen->showAddDialog());
    // The text is compared as typed, not as a reformatted number.
    EXPECT_EQ(reopened, QStringLiteral("1.250,50"));
    EXPECT_TRUE(snack().endsWith(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_TRUE(db().cari().getCekSenetler().isEmpty());
}

TEST_F(CekSenetScreenTest, AFailedWriteOrReadShowsItsSentenceAndChangesNothing)
{
    const CekSenet stored = paper(ayse, 750, now() + 10 * kDayMs);
    CekSenetScreen* screen = open();
    // The abort hits the cash entry, not the paper. It shows that the status change and the entry
    // stand or fall together: if the entry cannot be booked, the paper must stay in the portfolio.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cash_entries "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    QString reopened;
    {
        // The dialog comes back with the status and the account chosen.
        std::optional<ModalDriver> again;
        ModalDriver answer([&](QWidget* dialog) {
            again.emplace([&](QWidget* second) {
                reopened =
                    second->findChild<QComboBox*>(QStringLiteral("cekStatusBook"))->currentText();
                static_cast<QDialog*>(second)->reject();
            });
            dialog->findChild<QPushButton*>(QStringLiteral("cekStatus_1"))->click();
            dialog->findChild<QComboBox*>(QStringLiteral("cekStatusBook"))->setCurrentIndex(1);
            dialog->findChild<QPushButton*>(QStringLiteral("cekStatusSave"))->click();
        });
        // Called directly with the stored paper, so the test can wait for the whole exchange,
        // including the second dialog.
        QCoro::waitFor(screen->showStatusDialog(stored));
    }
    EXPECT_EQ(reopened, QStringLiteral("Ziraat"));
    EXPECT_TRUE(snack().endsWith(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    // The whole record is compared, so a change to any field covered by its equality would show,
    // not just one to the status.
    EXPECT_EQ(db().cari().getCekSenetler().first(), stored);
    EXPECT_EQ(cards(), (QStringList{"Ayşe Yılmaz|Çek · ₺750,00  ·  Vade: 20 Mart 2026|Portföyde"}));
    EXPECT_TRUE(db().cash().getCashEntries(ziraat).isEmpty());
    // Removes the first screen before the table is dropped, leaving the failed read to the screen
    // opened next.
    stack->pop();

    // Without its table the portfolio cannot be read at all, which brings up the error view in
    // place of the list.
    db().database().executeScript(QStringLiteral("DROP TABLE cek_senet"));
    CekSenetScreen* failed = open();
    auto* error = findIn<QWidget>(failed, "cekSenetError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(findIn<QListView>(failed, "cekSenetList")->isVisible());
    EXPECT_FALSE(findIn<QPushButton>(failed, "ceksenet-add-fab")->isVisible());
    EXPECT_FALSE(findIn<SortMenuButton>(failed, "cekSenetSortButton")->isVisible());
    QStringList texts;
    // The heading and the reason are separate labels, so their texts are gathered and searched
    // without relying on their order.
    for (const QLabel* label : error->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Çek/senetler okunamadı")));
    // Runs the same read again to obtain the expected sentence from the real exception. The lambda
    // captures nothing, so the coroutine does not depend on the lambda object staying alive.
    // Should the read succeed, the result is empty.
    const QString sentence = QCoro::waitFor([]() -> QCoro::Task<QString> {
        try {
            co_await CekSenetOperations::portfolio();
        } catch (...) {
            co_return friendlyError(std::current_exception());
        }
        co_return QString();
    }());
    // Rules out an empty sentence, which could otherwise match a label without text in the next
    // check.
    EXPECT_FALSE(sentence.isEmpty());
    EXPECT_TRUE(texts.contains(sentence)) << texts.join(QLatin1Char('|')).toStdString();
    keepPicture("ceksenet_error.png");
}
}  // namespace
