/*
 * Exercises the account screen of one person against a real database: tests store people,
 * movements, cash books and quotes, open the screen on the page stack, press its buttons, and
 * compare labels, model rows, summary chips and stored rows. Dialogs are answered by ModalDriver
 * callbacks, which have to exist before the click that opens the dialog; a dialog opened from
 * within another needs its driver set up inside the first callback. Loading and saving finish
 * later than the click, so results are waited for before they are read. Movements are listed
 * newest first, so row 0 is the latest one. Pending deletes are kept by UndoService outside the
 * fixture and are cancelled after each test.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "screens/cari/cari_movement_model.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/summary_chip.h"
#include "screens/projects/project_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/teklif/teklif_editor.h"
#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/modal_driver.h"
#include "support/pdf_probe.h"
#include "utils/app_paths.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/destination_placeholder.h"

namespace {

// Milliseconds in 24 hours: 24 * 60 * 60 * 1000. It is a fixed span, not a calendar day, so it
// does not follow a daylight saving change.
constexpr qint64 kDay = 86'400'000;

// Counts back from the real clock. Tests that hold a FakeClock take their times from clock.now()
// or from fixed dates instead. The product is computed in 64 bits because kDay is qint64; 25 days,
// 2,160,000,000 ms, would already overflow a 32-bit int.
qint64 daysAgo(int days)
{
    return QDateTime::currentMSecsSinceEpoch() - days * kDay;
}

// Adds short ways to store test data and to read the screen. The window, the page stack, the fake
// timers and the app state are inherited from AppStatePageFixture.
class CariScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // Window and stack get the same fixed size, so lists are laid out alike in each test;
        // several clicks aim at the coordinates of a row.
        window.resize(560, 900);
        stack->resize(560, 900);
    }
    void TearDown() override
    {
        // UndoService is reached through static calls, so a delete still waiting at the end of a
        // test would outlive it. TheDeleteKeyTakesTheChosenRowOut ends in just that state.
        // Cancelling comes before the base tears down.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    // Returns the stored person, whose id is filled in; the other helpers dereference that id
    // without a check. The role string decides the wording of the screen.
    Employee person(const QString& name, const QString& role)
    {
        return db().persons().insertEmployee(Employee(name, role));
    }
    // Stores one movement and returns its row id, which swipeDelete and the undo key need. The
    // amount is passed as a positive number for debts and payments alike, since the kind carries
    // the direction. The time is set explicitly, so the test and not the order of insertion
    // decides which movement is newest.
    qint64 move(const Employee& who, CariHareketTuru tur, double amount, qint64 ts,
                std::optional<qint64> due = std::nullopt, const QString& note = {})
    {
        CariHareket h(*who.id, tur, amount, note);
        h.ts = ts;
        h.dueDate = due;
        return db().cari().insertCariHareket(h);
    }
    CashBook book(const QString& name)
    {
        // The insert returns only the id, so it is put back into the local copy; callers
        // dereference it to look up the entries of the book.
        CashBook stored(name);
        stored.id = db().cash().insertCashBook(stored);
        return stored;
    }

    // Opens the screen without an app state and returns once loading has ended, whether it
    // succeeded or failed. Before that the model may still be empty. A timeout is recorded as a
    // failure but does not stop the test, because EXPECT_TRUE carries on and the screen is
    // returned all the same.
    CariScreen* open(const Employee& who)
    {
        auto* screen = new CariScreen(who);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    static QString text(QWidget* root, const char* name)
    {
        // A missing label is recorded as a failure and read as an empty string, so the test goes
        // on to its other checks without dereferencing null.
        auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    // Reads one role of a row as text. Numbers come back as strings too, so callers that want a
    // movement id convert it again with toLongLong.
    static QString rowData(const CariScreen* screen, int row, int role = Qt::DisplayRole)
    {
        return screen->movements()->index(row).data(role).toString();
    }
    // The rows of a related sheet as "title/subtitle".
    static QStringList relatedRows(QWidget* sheet)
    {
        QStringList rows;
        const QAbstractItemModel* model =
            sheet->findChild<CardListView*>(QStringLiteral("relatedList"))->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex index = model->index(i, 0);
            rows.append(index.data().toString() + QLatin1Char('/') +
                        index.data(CardListModel::SubtitleRole).toString());
        }
        return rows;
    }
    static void clickRelated(QWidget* sheet, int row)
    {
        auto* list = sheet->findChild<CardListView*>(QStringLiteral("relatedList"));
        // Item views take mouse input on their viewport, and visualRect is in viewport
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Gives each chip as "label=value", for example "Açık Teklifler=1". A chip that does not exist
    // adds nothing, so comparing the whole list also proves that no other chip is shown.
    static QStringList chipLabels(QWidget* screen)
    {
        QStringList labels;
        for (const SummaryChip* chip : screen->findChildren<SummaryChip*>()) {
            labels.append(chip->label() + QLatin1Char('=') + chip->value());
        }
        return labels;
    }
    static void click(QWidget* root, const char* name)
    {
        auto* button = root->findChild<QAbstractButton*>(QString::fromLatin1(name));
        // A failed ASSERT leaves only this helper, not the calling test, so after a missing button
        // the caller still runs on, usually into its next wait. Looking for QAbstractButton covers
        // both push buttons and tool buttons.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Answers the movement dialog the click opens with an amount, a note and a book choice,
    // then waits for the reload that follows.
    // With `reopened`, the write is to fail: the dialog shown again gives its amount there and
    // is dismissed.
    void recordMovement(CariScreen* screen, const char* button, const QString& amount,
                        const QString& note, int bookIndex, QString* reopened = nullptr)
    {
        // The callbacks below write to this local and to the second driver by reference, so the
        // function has to stay alive until they have run; the waits at its end see to that.
        bool answered = false;
        std::unique_ptr<ModalDriver> again;
        ModalDriver driver([&](QWidget* dialog) {
            if (reopened) {
                // The second driver is made before Save is pressed, so it is ready when the
                // refused dialog is shown again. It is kept outside the callback because it has to
                // outlive it. Rejecting the second dialog ends the exchange without another write.
                again = std::make_unique<ModalDriver>([reopened](QWidget* second) {
                    *reopened = second->findChild<QLineEdit*>(QStringLiteral("cariAmount"))->text();
                    static_cast<QDialog*>(second)->reject();
                });
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("cariAmount"))->setText(amount);
            dialog->findChild<QLineEdit*>(QStringLiteral("cariNote"))->setText(note);
            // Index 0 leaves the payment off any book and 1 is the first book, as the payment
            // tests show. The box is optional here, so a dialog without one is still answered.
            if (auto* books = dialog->findChild<QComboBox*>(QStringLiteral("cariBook"))) {
                books->setCurrentIndex(bookIndex);
            }
            click(dialog, "cariSave");
            answered = true;
        });
        click(screen, button);
        // This tells only that the dialog was answered. The tests that expect a stored movement
        // wait for the row count themselves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }));
        if (reopened) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !again->seen().isEmpty(); }));
        }
    }
};

// A debt of 1000 followed by a payment of 400 gives running balances of 1000 and then 600. With
// the newest on top, row 0 is the payment and its balance equals the one on the card, while row 1
// still shows the 1000 reached at that point.
TEST_F(CariScreenTest, CustomerBalanceAndRunningBalanceNewestFirst)
{
    const Employee customer = person(QStringLiteral("Deniz Yapı"), QStringLiteral("musteri"));
    move(customer, CariHareketTuru::borc, 1000, daysAgo(5));
    move(customer, CariHareketTuru::odeme, 400, daysAgo(2));
    CariScreen* screen = open(customer);
    keepPicture("cari_screen.png");

    EXPECT_EQ(text(screen, "cariBalanceLabel"), QStringLiteral("Alacağınız"));
    EXPECT_EQ(text(screen, "cariBalance"), QStringLiteral("₺600,00"));
    ASSERT_EQ(screen->movements()->rowCount(), 2);
    EXPECT_EQ(rowData(screen, 0), QStringLiteral("Tahsilat"));
    EXPECT_EQ(rowData(screen, 0, CariMovementModel::AmountTextRole), QStringLiteral("−₺400,00"));
    EXPECT_EQ(rowData(screen, 0, CariMovementModel::BalanceTextRole),
              QStringLiteral("Bakiye: ₺600,00"));
    EXPECT_EQ(rowData(screen, 1), QStringLiteral("Borç"));
    EXPECT_EQ(rowData(screen, 1, CariMovementModel::AmountTextRole), QStringLiteral("+₺1.000,00"));
    EXPECT_EQ(rowData(screen, 1, CariMovementModel::BalanceTextRole),
              QStringLiteral("Bakiye: ₺1.000,00"));
    EXPECT_TRUE(screen->findChild<QToolButton*>(QStringLiteral("statementAction"))->isVisible());
    // The whole chip list is compared, so a debt without a due date must not bring up an overdue
    // chip either.
    EXPECT_EQ(chipLabels(screen), (QStringList{QStringLiteral("Son Tahsilat=2 gün önce")}));
}

// The card shows the size of the balance without a sign and lets the label tell the direction. A
// customer who owes 100 and paid 130 stands at -30, shown as ₺30,00 under the label for an
// overpayment. The role picks both the label and the text of the payment button.
TEST_F(CariScreenTest, BalanceCardWordedByRoleAndSign)
{
    struct Case {
        const char* role;
        double debt;
        double paid;
        const char* label;
        const char* amount;
        const char* payButton;
    };
    const Case cases[] = {
        {"musteri", 0, 0, "Alacağınız", "₺0,00", "Tahsilat Ekle"},
        {"musteri", 100, 130, "Fazla tahsilat", "₺30,00", "Tahsilat Ekle"},
        {"tedarikci", 200, 50, "Borcunuz", "₺150,00", "Ödeme Ekle"},
        {"tedarikci", 100, 150, "Fazla ödeme", "₺50,00", "Ödeme Ekle"},
        {"calisan", 0, 0, "Borcunuz", "₺0,00", "Ödeme Ekle"},
    };
    for (const Case& c : cases) {
        const Employee who = person(QString::fromUtf8(c.label), QString::fromUtf8(c.role));
        // The cases with zero debt store no movement at all, so they check the wording of an empty
        // account.
        if (c.debt > 0) {
            move(who, CariHareketTuru::borc, c.debt, daysAgo(3));
            move(who, CariHareketTuru::odeme, c.paid, daysAgo(1));
        }
        CariScreen* screen = open(who);
        EXPECT_EQ(text(screen, "cariBalanceLabel"), QString::fromUtf8(c.label)) << c.role;
        EXPECT_EQ(text(screen, "cariBalance"), QString::fromUtf8(c.amount)) << c.label;
        EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("addPayment"))->text(),
                  QString::fromUtf8(c.payButton));
        const QColor tone = screen->findChild<QLabel*>(QStringLiteral("cariBalance"))
                                ->palette()
                                .windowText()
                                .color();
        // The figure may lean towards green only when more was paid than owed. A balance of
        // exactly zero counts as not overpaid, so green must not exceed red there.
        EXPECT_EQ(tone.green() > tone.red(), c.paid > c.debt) << c.label;
        // The statement button follows the existence of movements, not the balance: an account
        // without movements has nothing to print.
        EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("statementAction"))->isVisible(),
                  c.debt > 0);
        // Takes the screen off the stack, so the next case starts with its own on top.
        stack->pop();
    }
}

TEST_F(CariScreenTest, EmptyAccountShowsTheRolesHint)
{
    // Only the opening of the hint depends on the role: an invoice issued for a customer, one
    // received for a supplier. The rest of the sentence is shared and is appended in the check
    // below.
    for (const auto& [role, start] :
         {std::pair{"musteri", "Kestiğiniz faturayı \"Borç Ekle\" ile"},
          std::pair{"tedarikci", "Aldığınız faturayı \"Borç Ekle\" ile"}}) {
        CariScreen* screen = open(person(QStringLiteral("Boş"), QString::fromLatin1(role)));
        QWidget* empty = screen->findChild<QWidget*>(QStringLiteral("cariEmpty"));
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->isVisible());
        QStringList texts;
        for (const QLabel* label : empty->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Henüz hareket yok")));
        // The label texts are joined into the failure message, so a changed wording can be read
        // directly from the test output.
        EXPECT_TRUE(texts.contains(QString::fromUtf8(start) +
                                   QStringLiteral(", tahsilat/ödemeyi diğer butonla kaydedin.")))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(chipLabels(screen).isEmpty());
        stack->pop();
    }
}

TEST_F(CariScreenTest, AnAccountThatCannotBeReadSaysSoInPlaceOfTheBalance)
{
    const Employee who = person(QStringLiteral("Okunamaz"), QStringLiteral("musteri"));
    // With the table renamed, the read of the movements fails with an ordinary SQL error. open()
    // returns only after loading has ended, so the name can be put back straight afterwards
    // without rescuing the failed read.
    db().database().execute(QStringLiteral("ALTER TABLE cari_hareketleri RENAME TO gone"));
    CariScreen* screen = open(who);
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO cari_hareketleri"));
    auto* failure = screen->findChild<QWidget*>(QStringLiteral("cariError"));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    // A failed read must not look like a settled account, so the balance card is hidden instead of
    // showing zero, and so are the two actions that rely on the movements.
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("cariBalanceCard"))->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("statementAction"))->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("mutabakatAction"))->isVisible());
}

TEST_F(CariScreenTest, AnAccountThatCannotBeReadIsTriedAgainFromItsFailurePage)
{
    const Employee who = person(QStringLiteral("Okunamaz"), QStringLiteral("musteri"));
    // The stored movement lets the test tell a successful retry from an empty result: the row
    // count can reach 1 only if the table was really read again.
    move(who, CariHareketTuru::borc, 400, QDateTime::currentMSecsSinceEpoch());
    db().database().execute(QStringLiteral("ALTER TABLE cari_hareketleri RENAME TO gone"));
    CariScreen* screen = open(who);
    // The table must be back before the retry button is pressed, or the second read would fail
    // like the first.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO cari_hareketleri"));
    auto* failure = screen->findChild<QWidget*>(QStringLiteral("cariError"));
    ASSERT_NE(failure, nullptr);
    auto* retry = failure->findChild<QPushButton*>(QStringLiteral("cariErrorRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->movements()->rowCount() == 1; }));
    // After the retry the failure page is expected to be gone from the widget tree, not merely
    // hidden, since the lookup would still find a hidden child.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cariError")), nullptr);
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("cariBalanceCard"))->isVisible());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("mutabakatAction"))->isVisible());
    EXPECT_EQ(screen->balance(), 400);
}

// The mark on a row and the overdue chip follow different rules. The row looks only at its own due
// date, so a debt due yesterday is marked as past even when it has been paid. The chip looks at
// the account as a whole and stays away once payments cover the debt.
TEST_F(CariScreenTest, CoveredPastDueDebtIsMarkedButNotOverdue)
{
    const Employee customer = person(QStringLiteral("Ege"), QStringLiteral("musteri"));
    move(customer, CariHareketTuru::borc, 300, daysAgo(10), daysAgo(1), QStringLiteral("Fatura 7"));
    move(customer, CariHareketTuru::odeme, 300, daysAgo(0));
    CariScreen* screen = open(customer);
    // Row 1 is the debt, because the payment made today is newer and takes row 0.
    const QString subtitle = rowData(screen, 1, CariMovementModel::SubtitleRole);
    EXPECT_TRUE(subtitle.contains(QStringLiteral("Vade: ")));
    EXPECT_TRUE(subtitle.endsWith(QStringLiteral(" (geçti)"))) << subtitle.toStdString();
    EXPECT_EQ(screen->movements()->index(1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0xC6, 0x28, 0x28));
    for (const QString& chip : chipLabels(screen)) {
        EXPECT_FALSE(chip.startsWith(QStringLiteral("Vadesi Geçen"))) << chip.toStdString();
    }
    stack->pop();

    // Left uncovered, the netted figure appears.
    const Employee other = person(QStringLiteral("Ece"), QStringLiteral("musteri"));
    // Here 300 is past due and only 100 has been paid, so the chip has to show the remaining 200
    // and not the full debt.
    move(other, CariHareketTuru::borc, 300, daysAgo(10), daysAgo(1));
    move(other, CariHareketTuru::odeme, 100, daysAgo(0));
    screen = open(other);
    keepPicture("cari_overdue.png");
    EXPECT_TRUE(chipLabels(screen).contains(QStringLiteral("Vadesi Geçen=₺200,00")));
}

// Swiping takes the movement out of the list and the balance at once, but the stored row is
// deleted only when the grace period runs out. Undo within that time brings back the row and the
// balance.
TEST_F(CariScreenTest, SwipeAndUndoDeletesNothing)
{
    const Employee customer = person(QStringLiteral("Fırat"), QStringLiteral("musteri"));
    move(customer, CariHareketTuru::borc, 1000, daysAgo(5));
    const qint64 paid = move(customer, CariHareketTuru::odeme, 400, daysAgo(2));
    CariScreen* screen = open(customer);

    screen->swipeDelete(paid);
    // Without the payment of 400 the balance returns to the full debt of 1000, though the payment
    // is still in the database.
    EXPECT_EQ(screen->movements()->rowCount(), 1);
    EXPECT_EQ(text(screen, "cariBalance"), QStringLiteral("₺1.000,00"));
    // The key of a pending delete is the prefix followed by the movement id, so each movement can
    // be waited for and undone separately.
    EXPECT_TRUE(UndoService::isPending(QStringLiteral("carihareket_") + QString::number(paid)));
    EXPECT_EQ(snack(), QStringLiteral("Hareket silindi"));
    QPushButton* undo = SnackBar::current(stack)->actionButton();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("Geri Al"));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(screen->movements()->rowCount(), 2);
    EXPECT_EQ(rowData(screen, 0, CariMovementModel::MovementIdRole).toLongLong(), paid);
    EXPECT_EQ(text(screen, "cariBalance"), QStringLiteral("₺600,00"));
    // The fake timers are moved past the grace period after the undo. Both rows must still be
    // stored, which shows that undo really called off the delete and did not just redraw the list.
    timers->advance(UndoService::kGraceMs + 1000);
    EXPECT_EQ(db().cari().getCariHareketler(*customer.id).size(), 2);

    // Without undo the movement goes after the grace period, and only it.
    screen->swipeDelete(paid);
    timers->advance(UndoService::kGraceMs + 1000);
    const QList<CariHareket> left = db().cari().getCariHareketler(*customer.id);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].tur, CariHareketTuru::borc);
}

TEST_F(CariScreenTest, TheDeleteKeyTakesTheChosenRowOut)
{
    const Employee supplier = person(QStringLiteral("Göksu"), QStringLiteral("tedarikci"));
    const qint64 older = move(supplier, CariHareketTuru::borc, 70, daysAgo(5));
    const qint64 newer = move(supplier, CariHareketTuru::borc, 30, daysAgo(1));
    CariScreen* screen = open(supplier);
    auto* list = screen->findChild<QListView*>(QStringLiteral("cariMovementList"));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    // Index 1 is the older debt of 70. The list needs both the focus and a current row, since the
    // key acts on the current one. What remains is the newer debt of 30.
    list->setCurrentIndex(screen->movements()->index(1));
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(screen->movements()->rowCount(), 1);
    EXPECT_EQ(rowData(screen, 0, CariMovementModel::MovementIdRole).toLongLong(), newer);
    EXPECT_EQ(text(screen, "cariBalance"), QStringLiteral("₺30,00"));
    EXPECT_TRUE(UndoService::isPending(QStringLiteral("carihareket_") + QString::number(older)));
}

// The same button records money coming in for a customer and money going out for a supplier. Each
// payment is stored twice, as a movement and as an entry in the chosen book, and the movement
// holds the id of the entry.
TEST_F(CariScreenTest, PaymentIntoABookIsLinkedIncomeForACustomerExpenseForASupplier)
{
    const CashBook kasa = book(QStringLiteral("Merkez Kasa"));
    for (const auto& [role, income] : {std::pair{"musteri", true}, std::pair{"tedarikci", false}}) {
        const Employee who =
            person(QStringLiteral("Kişi ") + QString::fromLatin1(role), QString::fromLatin1(role));
        CariScreen* screen = open(who);
        // The amount is typed with a decimal comma and the note with blanks around it; 250.5 and
        // "Havale" are what must be stored. 250.5 has an exact binary form, so the comparisons
        // below can be exact.
        recordMovement(screen, "addPayment", QStringLiteral("250,50"), QStringLiteral(" Havale "),
                       1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->movements()->rowCount() == 1; }));
        const QList<CariHareket> stored = db().cari().getCariHareketler(*who.id);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].tur, CariHareketTuru::odeme);
        EXPECT_EQ(stored[0].amount, 250.5);
        EXPECT_EQ(stored[0].note, QStringLiteral("Havale"));
        ASSERT_TRUE(stored[0].cashEntryId.has_value());
        const QList<CashEntry> entries = db().cash().getCashEntries(*kasa.id);
        // Both passes pay into the same book, so on the second one it holds two entries. The entry
        // is therefore found by the linked id and not by its position.
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const CashEntry& e) {
            return e.id == stored[0].cashEntryId;
        });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->isIncome, income) << role;
        EXPECT_EQ(entry->amount, 250.5);
        EXPECT_EQ(entry->note, QStringLiteral("Havale"));
        // Both halves must carry the same time, so the payment falls at the same moment in the
        // account and in the cash book.
        EXPECT_EQ(entry->ts, stored[0].ts);
        EXPECT_TRUE(rowData(screen, 0, CariMovementModel::SubtitleRole)
                        .endsWith(QStringLiteral("  ·  Kasa'dan")));
        stack->pop();
    }
}

TEST_F(CariScreenTest, PaymentLeftOffTheBookIsAPlainMovement)
{
    // A book has to exist, so that leaving the payment off it is a choice made in the dialog and
    // not the lack of one.
    book(QStringLiteral("Merkez Kasa"));
    const Employee customer = person(QStringLiteral("Gül"), QStringLiteral("musteri"));
    CariScreen* screen = open(customer);
    recordMovement(screen, "addPayment", QStringLiteral("80"), {}, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->movements()->rowCount() == 1; }));
    EXPECT_FALSE(db().cari().getCariHareketler(*customer.id)[0].cashEntryId.has_value());
    EXPECT_FALSE(rowData(screen, 0, CariMovementModel::SubtitleRole).contains("Kasa'dan"));
}

// A payment into a book needs two writes that succeed or fail together. If one half stayed behind,
// either the cash book or the account would show money that the other does not know of.
TEST_F(CariScreenTest, AFailedLinkedWriteLeavesNeitherHalfAndSaysWhy)
{
    const CashBook kasa = book(QStringLiteral("Merkez Kasa"));
    const Employee customer = person(QStringLiteral("Hale"), QStringLiteral("musteri"));
    // The trigger refuses inserts into the movement table only. Cash entries could still be
    // written, so an empty book at the end shows that no entry was left on its own. RAISE(ABORT)
    // reaches the caller as a constraint error, which is why the message is compared with the
    // sentence for SQLITE_CONSTRAINT.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER refuse_cari BEFORE INSERT ON cari_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CariScreen* screen = open(customer);
    QString reopened;
    recordMovement(screen, "addPayment", QStringLiteral("100"), QStringLiteral("Nakit"), 1,
                   &reopened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    // The dialog came back with the amount still in it, so the user need not type it again.
    EXPECT_EQ(reopened, QStringLiteral("100"));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_TRUE(db().cari().getCariHareketler(*customer.id).isEmpty());
    EXPECT_TRUE(db().cash().getCashEntries(*kasa.id).isEmpty());
    EXPECT_EQ(screen->movements()->rowCount(), 0);
}

TEST_F(CariScreenTest, DebtDialogRefusesABadAmountAndStoresTheDueDay)
{
    const Employee supplier = person(QStringLiteral("Irmak"), QStringLiteral("tedarikci"));
    CariScreen* screen = open(supplier);
    const QDate dueDay = QDate::currentDate().addDays(10);
    // Collects what the dialog showed, in order: the title at 0, one error for each of the four
    // refused amounts at 1 to 4, and the text of the due row at 5. The checks after the dialog
    // rely on these positions.
    QStringList seen;
    bool done = false;
    ModalDriver driver([&](QWidget* dialog) {
        seen.append(dialog->windowTitle());
        auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("cariAmount"));
        // Empty text, letters, zero and a negative number are all refused with the same sentence,
        // and the dialog stays open each time. Direction comes from the kind of movement, so an
        // amount must be above zero.
        for (const QString& bad :
             {QString(), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5")}) {
            amount->setText(bad);
            click(dialog, "cariSave");
            EXPECT_TRUE(dialog->isVisible()) << bad.toStdString();
            seen.append(dialog->findChild<QLabel*>(QStringLiteral("cariAmountError"))->text());
        }
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("cariDueRow"))->text(),
                  QStringLiteral("Vade yok"));
        // This driver lives only inside the callback, so the calendar has to be answered before
        // the click on the due row returns. The row text is read right after that click and relies
        // on the same order.
        ModalDriver picker([&](QWidget* calendar) {
            static_cast<DatePickerDialog*>(calendar)->calendar()->setSelectedDate(dueDay);
            click(calendar, "pickButton");
        });
        click(dialog, "cariDueRow");
        seen.append(dialog->findChild<QPushButton*>(QStringLiteral("cariDueRow"))->text());
        amount->setText(QStringLiteral("1234,56"));
        click(dialog, "cariSave");
        done = true;
    });
    click(screen, "addDebt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->movements()->rowCount() == 1; }));
    EXPECT_EQ(seen.value(0), QStringLiteral("Yeni Borç"));
    // value() gives an empty string for a position that was never filled, so a callback that
    // stopped early shows up here as a mismatch and not as a crash.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(seen.value(i), QStringLiteral("Geçerli bir tutar girin"));
    }
    EXPECT_TRUE(seen.value(5).startsWith(QStringLiteral("Vade: ")));
    const QList<CariHareket> stored = db().cari().getCariHareketler(*supplier.id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].amount, 1234.56);
    // A due date is stored as the first moment of that day in local time, not as the time at which
    // it was picked.
    EXPECT_EQ(stored[0].dueDate, dueDay.startOfDay().toMSecsSinceEpoch());
    EXPECT_FALSE(stored[0].cashEntryId.has_value());
}

// Unlike the balance card, the prefilled field keeps the sign: a debt of 100 with 150 paid gives
// "-50". It is written plainly, without currency sign or trailing zeros, and with a decimal comma
// where one is needed, so 100.25 becomes "100,25". Zero and negative balances are valid here,
// although a movement refuses them.
TEST_F(CariScreenTest, ReconciliationPrefillsTheBalanceAndRefusesNonNumbers)
{
    struct Case {
        double debt;
        double paid;
        const char* prefilled;
        double stored;
    };
    const Case cases[] = {{600, 0, "600", 600},
                          {100, 150, "-50", -50},
                          {100.25, 0, "100,25", 100.25},
                          {80, 80, "0", 0}};
    for (const Case& c : cases) {
        const Employee customer = person(QStringLiteral("Kaan"), QStringLiteral("musteri"));
        move(customer, CariHareketTuru::borc, c.debt, daysAgo(4));
        if (c.paid > 0) {
            move(customer, CariHareketTuru::odeme, c.paid, daysAgo(1));
        }
        CariScreen* screen = open(customer);
        QString prefilled;
        QString refused;
        bool done = false;
        // Declared outside the sheet callback because the dialog may still need its driver after
        // that callback has returned. It is filled just before the click that opens the dialog.
        std::optional<ModalDriver> dialogDriver;
        ModalDriver sheetDriver([&](QWidget* sheet) {
            EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("mutabakatEmpty")) != nullptr);
            dialogDriver.emplace([&](QWidget* dialog) {
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("mutabakatBalance"));
                prefilled = field->text();
                field->setText(QStringLiteral("abc"));
                click(dialog, "mutabakatSave");
                EXPECT_TRUE(dialog->isVisible());
                refused =
                    dialog->findChild<QLabel*>(QStringLiteral("mutabakatBalanceError"))->text();
                // Saving the prefilled text unchanged checks the whole way round: what the screen
                // wrote into the field must be read back as the same number.
                field->setText(prefilled);
                click(dialog, "mutabakatSave");
                done = true;
            });
            click(sheet, "mutabakatAdd");
        });
        click(screen, "mutabakatAction");
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->mutabakatlar().size() == 1; }));
        EXPECT_EQ(prefilled, QString::fromLatin1(c.prefilled));
        EXPECT_EQ(refused, QStringLiteral("Geçerli bir tutar girin"));
        const CariMutabakat stored = screen->mutabakatlar()[0];
        EXPECT_EQ(stored.balance, c.stored);
        // The dialog's method was left alone, so this is the value it starts with. The date is
        // also the default and is compared with a minute of tolerance, as the real clock runs on
        // during the test.
        EXPECT_EQ(stored.method, MutabakatYontemi::telefon);
        EXPECT_LE(std::abs(stored.date - QDateTime::currentMSecsSinceEpoch()), 60'000);
        stack->pop();
    }
}

TEST_F(CariScreenTest, AReconciliationThatCannotBeStoredSaysWhyAndShowsTheDialogAgainAsTyped)
{
    const Employee customer = person(QStringLiteral("Kaan"), QStringLiteral("musteri"));
    CariScreen* screen = open(customer);
    // Reading still works with this trigger in place, so the history opens normally and only the
    // save fails.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cari_mutabakat "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QString reopened;
    std::optional<ModalDriver> dialogDriver;
    std::optional<ModalDriver> again;
    ModalDriver sheetDriver([&](QWidget* sheet) {
        dialogDriver.emplace([&](QWidget* dialog) {
            // Three drivers are nested here: sheet, dialog, and the dialog shown again. Each is
            // made by the one before it, ahead of the click that needs it, and the outer two
            // optionals keep the inner drivers alive after the callbacks end.
            again.emplace([&](QWidget* second) {
                reopened =
                    second->findChild<QLineEdit*>(QStringLiteral("mutabakatBalance"))->text();
                static_cast<QDialog*>(second)->reject();
            });
            dialog->findChild<QLineEdit*>(QStringLiteral("mutabakatBalance"))
                ->setText(QStringLiteral("1250.00"));
            click(dialog, "mutabakatSave");
        });
        click(sheet, "mutabakatAdd");
    });
    click(screen, "mutabakatAction");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reopened.isEmpty(); }));
    // The text was typed with a point and must come back with it. A value parsed and formatted
    // anew would read differently, so this proves that the typed text itself is kept.
    EXPECT_EQ(reopened, QStringLiteral("1250.00"));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_TRUE(db().cari().getMutabakatlar(*customer.id).isEmpty());
}

TEST_F(CariScreenTest, DeletingTheOnlyReconciliationEmptiesTheHistory)
{
    const Employee customer = person(QStringLiteral("Lale"), QStringLiteral("musteri"));
    // The person has no movements, so the 600 in the question below can come only from the
    // reconciliation record.
    db().cari().insertMutabakat(CariMutabakat(*customer.id, daysAgo(3), 600,
                                              MutabakatYontemi::ePosta, QStringLiteral("mail")));
    CariScreen* screen = open(customer);
    ASSERT_EQ(screen->mutabakatlar().size(), 1);
    QString question;
    bool confirmed = false;
    ModalDriver sheetDriver([&](QWidget* sheet) {
        // The confirmation opens from the click on the list further down, so its driver is set up
        // first, within the sheet callback.
        ModalDriver confirm([&](QWidget* dialog) {
            question = dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text();
            click(dialog, "confirmYesButton");
            confirmed = true;
        });
        auto* list = sheet->findChild<CardListView*>(QStringLiteral("mutabakatList"));
        ASSERT_NE(list, nullptr);
        // The trailing area of a row is the delete spot; a click elsewhere on the row would not
        // aim at it. Row 0 is the only record.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->trailingRect(0).center());
    });
    click(screen, "mutabakatAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmed; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->mutabakatlar().isEmpty(); }));
    EXPECT_EQ(question, QStringLiteral(
                            "₺600,00 bakiyeli mutabakat kaydı silinecek. Bu işlem geri alınamaz."));
    EXPECT_TRUE(db().cari().getMutabakatlar(*customer.id).isEmpty());
    // Once the last record is gone, the sheet must close too and not stay open over an empty list.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.findChild<QDialog*>(QStringLiteral("mutabakatSheet")) == nullptr; }));
}

TEST_F(CariScreenTest, StatementIsStoredUnderACleanNameAndOffered)
{
    // The file name ends in the current time in milliseconds, so a fixed clock is what lets the
    // test work out the exact name.
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    const Employee who = person(QStringLiteral("A/B:C"), QStringLiteral("musteri"));
    move(who, CariHareketTuru::borc, 500, clock.now() - 2 * kDay, {}, QStringLiteral("Malzeme"));
    CariScreen* screen = open(who);
    click(screen, "statementAction");
    QDialog* sheet = nullptr;
    // No driver answers this sheet. It is found as a child of the window while it is open, and the
    // test closes it itself at the end.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = window.findChild<QDialog*>(QStringLiteral("pdfReadySheet"));
        return sheet != nullptr;
    }));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Cari ekstre PDF hazır"));
    for (const char* action : {"openRow", "shareRow", "printRow", "directPrintRow"}) {
        EXPECT_NE(sheet->findChild<QWidget*>(QString::fromLatin1(action)), nullptr) << action;
    }
    // Slash and colon cannot stay in a file name and turn into underscores, so "A/B:C" becomes
    // "A_B_C". The title inside the PDF, checked below, keeps the name as entered.
    const QString name = QStringLiteral("Cari_A_B_C_%1.pdf").arg(clock.now());
    const QString path = QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar/") + name);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The "-" makes pdftotext write to its standard output instead of a file.
    const QString text =
        PdfProbe::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Cari Ekstre: A/B:C"))) << text.toStdString();
    sheet->close();
}

// Amounts stored with more than two decimals (an old file, a restored backup): each movement
// counts as the kuruş its line shows, and the balance card, the running balances and the
// statement's boxes and rows add up those.
TEST_F(CariScreenTest, TheScreenAndTheStatementAddUpTheSameKurus)
{
    struct Line {
        CariHareketTuru tur;
        double amount;
        qint64 shownKurus;  // signed: + for a debt
    };
    // Each amount is rounded to whole kuruş before anything is added. Three times 0.005 is 1 + 1 +
    // 1 = 3 kuruş, where the raw sum would be 1.5. 2.675 and 1.005 lie slightly below their
    // written value in binary and must still count as 268 and 101, leaving 167. In the last case
    // 13 - 1000 gives -987, which the card shows as 9,87 without a sign.
    const struct {
        const char* name;
        QList<Line> lines;
    } cases[] = {
        {"halves",
         {{CariHareketTuru::borc, 0.005, 1},
          {CariHareketTuru::borc, 0.005, 1},
          {CariHareketTuru::borc, 0.005, 1}}},
        {"binary", {{CariHareketTuru::borc, 2.675, 268}, {CariHareketTuru::odeme, 1.005, -101}}},
        {"over", {{CariHareketTuru::borc, 0.125, 13}, {CariHareketTuru::odeme, 10.004, -1000}}},
    };
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Employee who = person(QString::fromLatin1(c.name), QStringLiteral("musteri"));
        qint64 debts = 0;
        qint64 payments = 0;
        QList<qint64> running;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            const Line& line = c.lines.at(i);
            move(who, line.tur, line.amount, clock.now() - (c.lines.size() - i) * kDay, {},
                 QStringLiteral("satır %1").arg(i));
            (line.shownKurus > 0 ? debts : payments) += std::abs(line.shownKurus);
            // The balance after this line, signed. For "over" the list becomes 13 and then -987.
            running.append(debts - payments);
        }
        const qint64 balance = debts - payments;
        CariScreen* screen = open(who);
        EXPECT_EQ(text(screen, "cariBalance"), TurkishFormat::formatKurus(std::abs(balance)));
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(
                rowData(screen, int(c.lines.size() - 1 - i), CariMovementModel::BalanceTextRole),
                QStringLiteral("Bakiye: ") + TurkishFormat::formatKurus(running.at(i)));
        }

        // The file name looked for below is built from this same reading, so the clock must not
        // move again between the click and the lookup.
        clock.advance(1000);
        click(screen, "statementAction");
        QDialog* sheet = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            sheet = window.findChild<QDialog*>(QStringLiteral("pdfReadySheet"));
            return sheet != nullptr;
        }));
        QFile pdf(
            QDir(AppPaths::programDir())
                .filePath(QStringLiteral("araclar/Cari_%1_%2.pdf").arg(c.name).arg(clock.now())));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
        const PdfProbe probe(pdf.readAll(), homeDir(), QStringLiteral("cari_%1.pdf").arg(c.name));
        QStringList lines;
        // The layout text pads its columns with runs of blanks. simplified() reduces each run to
        // one space, so the figures can be compared as plain strings.
        for (const QString& line : probe.layoutText().split(QLatin1Char('\n'))) {
            lines.append(line.simplified());
        }
        const QString all = lines.join(QLatin1Char('\n'));
        // The boxes for debts, payments and balance stand side by side and come out as one line.
        // For "binary" these are the amounts of 268, 101 and 167 kuruş.
        EXPECT_TRUE(all.contains(QStringLiteral("%1 %2 %3")
                                     .arg(TurkishFormat::formatKurus(debts),
                                          TurkishFormat::formatKurus(payments),
                                          TurkishFormat::formatKurus(std::abs(balance)))))
            << all.toStdString();
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            // If no line carries the note, value(0) is an empty string and the check below fails
            // with a message instead of reading past the list.
            const QString row = lines.filter(QStringLiteral("satır %1").arg(i)).value(0);
            EXPECT_TRUE(
                row.endsWith(TurkishFormat::formatKurus(std::abs(c.lines.at(i).shownKurus)) + u' ' +
                             TurkishFormat::formatKurus(running.at(i))))
                << row.toStdString();
        }
        sheet->close();
        // The next case looks for a sheet of the same name and could pick up this one if it were
        // still there, so its removal is waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return window.findChild<QDialog*>(QStringLiteral("pdfReadySheet")) == nullptr;
        }));
        stack->pop();
    }
}

TEST_F(CariScreenTest, AStatementThatCannotBeStoredSaysWhyAndOffersNothing)
{
    const Employee who = person(QStringLiteral("Oya"), QStringLiteral("musteri"));
    move(who, CariHareketTuru::borc, 500, daysAgo(2));
    // A file where the output folder should be: nothing can be stored there.
    QDir().mkpath(AppPaths::programDir());
    QFile blocker(QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar")));
    // Opening for writing creates an empty file that takes the name of the folder. The parent
    // directory is made first, because the file could not be created without it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CariScreen* screen = open(who);
    click(screen, "statementAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("PDF hatası: "))) << snack().toStdString();
    // The message must be longer than its prefix, so the reason for the failure has to follow it.
    EXPECT_GT(snack().size(), QStringLiteral("PDF hatası: ").size());
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("pdfReadySheet")), nullptr);
    // The progress dialog has to go away after a failure as well, or it would keep covering the
    // screen.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.findChild<QDialog*>(QStringLiteral("progressDialog")) == nullptr; }));
}

TEST_F(CariScreenTest, StatementFileName)
{
    // A run of characters that are not allowed becomes a single underscore, so the four between a
    // and b give "a_b". Blanks and Turkish letters stay. In the second name the closing quote
    // turns into an underscore and the one before the number follows it, which gives the double
    // underscore in "Ltd__7".
    const struct {
        const char* name;
        const char* file;
    } names[] = {{"A/B:C", "Cari_A_B_C_7.pdf"},
                 {"Öz <Yapı>|\"Ltd\"", "Cari_Öz _Yapı_Ltd__7.pdf"},
                 {"a\\/*?b", "Cari_a_b_7.pdf"}};
    for (const auto& n : names) {
        EXPECT_EQ(CariScreen::statementFileName(QString::fromUtf8(n.name), 7),
                  QString::fromUtf8(n.file));
    }
}

TEST_F(CariScreenTest, TheLastPaymentCountsCalendarDays)
{
    // Paid at 23:00 and looked at next morning: yesterday, though fewer than 24 hours ago.
    const LocalTimeZone zone("Europe/Istanbul");
    // The time zone is set before this and before the dates below, because QDateTime reads a date
    // and time without a zone as local time.
    const FakeClock clock(QDateTime(QDate(2026, 5, 10), QTime(8, 0)));
    // From 23:00 on 9 May to 8:00 on 10 May is nine hours, yet it counts as yesterday. From 9:00
    // on 8 May it is 47 hours, which full days of 24 hours would count as one, while the calendar
    // says two.
    const struct {
        QDateTime paid;
        const char* text;
    } cases[] = {{QDateTime(QDate(2026, 5, 9), QTime(23, 0)), "Dün"},
                 {QDateTime(QDate(2026, 5, 10), QTime(0, 30)), "Bugün"},
                 {QDateTime(QDate(2026, 5, 8), QTime(9, 0)), "2 gün önce"}};
    for (const auto& c : cases) {
        const Employee who =
            person(QStringLiteral("Oya ") + QString::fromUtf8(c.text), QStringLiteral("musteri"));
        move(who, CariHareketTuru::odeme, 100, c.paid.toMSecsSinceEpoch());
        CariScreen* screen = open(who);
        EXPECT_EQ(chipLabels(screen),
                  QStringList{QStringLiteral("Son Tahsilat=") + QString::fromUtf8(c.text)})
            << c.text;
        stack->pop();
    }
}

// A waiting project still counts as ongoing and a finished one does not, so three stored projects
// give a chip of 2. The sheet must list the same two.
TEST_F(CariScreenTest, QuoteAndProjectChipsOpenTheirSheets)
{
    const Employee customer = person(QStringLiteral("Mert"), QStringLiteral("musteri"));
    db().projects().insertProject(Project(QStringLiteral("Villa"), *customer.id));
    Project waiting(QStringLiteral("Ofis"), *customer.id);
    waiting.status = ProjectStatus::beklemede;
    db().projects().insertProject(waiting);
    Project done(QStringLiteral("Eski"), *customer.id);
    done.status = ProjectStatus::tamamlandi;
    db().projects().insertProject(done);
    db().trade().insertTeklif(Teklif(*customer.id, 9000, daysAgo(1)));
    CariScreen* screen = open(customer);
    const QStringList chips = chipLabels(screen);
    EXPECT_TRUE(chips.contains(QStringLiteral("Açık Teklifler=1")));
    EXPECT_TRUE(chips.contains(QStringLiteral("Devam Eden Projeler=2")));

    QStringList rows;
    ModalDriver driver([&](QWidget* sheet) {
        rows = relatedRows(sheet);
        // The second row is clicked, and the title of the opened page is compared with the second
        // project of the summary. This shows that the sheet keeps the order of the summary and
        // that the click is not always answered with the first project.
        clickRelated(sheet, 1);
    });
    QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("chipProjects")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() != screen; }));
    EXPECT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.contains(QStringLiteral("Villa/Aktif")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Ofis/Beklemede")));
    // The screen was opened without an app state, so the project leads to a placeholder page. The
    // test below covers the real pages.
    auto* page = qobject_cast<DestinationPlaceholder*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), screen->summary()->liveProjects[1].name);
}

TEST_F(CariScreenTest, WithTheAppStateTheSheetsOpenTheQuoteEditorAndTheProjectPage)
{
    const Employee customer = person(QStringLiteral("Naz"), QStringLiteral("musteri"));
    db().projects().insertProject(Project(QStringLiteral("Villa"), *customer.id));
    db().trade().insertTeklif(Teklif(*customer.id, 9000, daysAgo(1)));
    // The state is loaded before the screen receives it. The screen is built by hand here because
    // open() passes no state.
    QCoro::waitFor(state->load());
    auto* screen = new CariScreen(customer, state.get());
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    for (const char* chipName : {"chipQuotes", "chipProjects"}) {
        // A new driver is made for each chip and ends with the pass, so each answers only the
        // sheet of its own chip.
        ModalDriver driver([](QWidget* sheet) { clickRelated(sheet, 0); });
        QTest::mouseClick(screen->findChild<QWidget*>(QString::fromLatin1(chipName)),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() != screen; })) << chipName;
        if (QString::fromLatin1(chipName) == QStringLiteral("chipQuotes")) {
            EXPECT_NE(qobject_cast<TeklifEditor*>(stack->top()), nullptr);
        } else {
            EXPECT_NE(qobject_cast<ProjectScreen*>(stack->top()), nullptr);
        }
        stack->closePage(stack->top());
        // The screen has to be on top again before the next chip is clicked, and the wait for a
        // new page compares against it.
        ASSERT_EQ(stack->top(), screen);
    }
}

}  // namespace
