/*
 * Runs the page of cash books, a book's ledger and the dialogs they open against an SQLite
 * database, and compares what is shown with what is stored. Tests put books and entries into the
 * database through the fixture's helpers, then open a screen, which is handed back once its first
 * read is over. Dialogs are answered by drivers made before the click that opens them. Failures
 * are provoked in the database itself: a renamed table makes reads fail, a trigger makes writes
 * fail. Most dates are counted from today, and the grace of a deletion passes only when a test
 * advances the fake timers.
 */
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "models/employee.h"
#include "models/project.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/ledger_model.h"
#include "screens/cash/receipt_grid_model.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/shell/destination_pages.h"
#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "support/shown_text.h"
#include "utils/friendly_error.h"

namespace {

// A moment on a day counted from today, in milliseconds: at(-1, 9) is the start of yesterday plus
// 9 × 3600 seconds, so 09:00 local time. On a day when the clocks change, the same sum can fall on
// a neighbouring hour, but the order of the entries within the day stays as given.
qint64 at(int dayOffset, int hour)
{
    return QDate::currentDate()
        .addDays(dayOffset)
        .startOfDay()
        .addSecs(hour * 3600)
        .toMSecsSinceEpoch();
}

// Gives each test a narrow window, a fake timer source and short helpers for storing and opening
// things. The helpers write directly to the database, so what a screen should show has to be
// stored before it is opened, or be followed by a bumpCash().
class CashScreensTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // Installed before a test opens its screens, so the grace of their deletions is passed
        // with advance() instead of by waiting.
        timers = &FakeTimerSource::install();
        window.resize(520, 900);
        stack->resize(520, 900);
    }
    void TearDown() override
    {
        // Deletions still waiting are held behind static calls and would otherwise reach into the
        // next test.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    CashBook book(const QString& name) { return storedCashBook(name); }
    // Stores one entry and gives its id. The book must itself be stored already, since its id is
    // dereferenced here. The amount is passed without a sign; `income` alone decides whether it
    // adds to the balance or takes from it.
    qint64 entry(const CashBook& book, double amount, bool income, const QString& note, qint64 ts,
                 const QString& category = {})
    {
        CashEntry e(*book.id, amount, income, note);
        e.ts = ts;
        e.category = category;
        return db().cash().insertCash(e);
    }

    // Loading also ends when the read fails, so this helper serves the tests of the failure page
    // as well.
    CashBooksScreen* openBooks()
    {
        auto* screen = new CashBooksScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // The ledger is the tab shown first, so callers that want the receipts switch tabs themselves.
    CashScreen* openBook(const CashBook& book)
    {
        auto* screen = new CashScreen(*state, book);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    // Rows of the ledger as "title|amount|balance" and "# header|sum".
    static QStringList rows(const LedgerModel* model)
    {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            // A header gives only "# " and its sum, such as "# -₺30,00". Its date is left out,
            // because it changes with the day the test runs.
            if (index.data(LedgerModel::IsHeaderRole).toBool()) {
                out << QStringLiteral("# ") + index.data(LedgerModel::AmountTextRole).toString();
            } else {
                // QString::number() writes at most six significant digits and no currency, so a
                // balance of 720 reads "720". An amount such as 1234567 would come out as
                // 1.23457e+06, so balances compared this way have to stay small.
                out << index.data().toString() + QLatin1Char('|') +
                           index.data(LedgerModel::AmountTextRole).toString() + QLatin1Char('|') +
                           QString::number(index.data(LedgerModel::BalanceRole).toDouble());
            }
        }
        return out;
    }

    // Fills the entry dialog, presses "Kaydet" and gives the error shown, if any; the dialog is
    // then closed.
    static QString fillEntry(QWidget* dialog, const QString& amount, const QString& note = {})
    {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount"));
        field->setText(amount);
        // An empty note leaves the field as the dialog filled it.
        if (!note.isEmpty()) {
            dialog->findChild<QLineEdit*>(QStringLiteral("entryNote"))->setText(note);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("entrySave")),
                          Qt::LeftButton);
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("entryAmountError"));
        // A saved dialog is already closed, and then isVisible() is false for all its children.
        // isVisibleTo() asks whether the label itself is hidden, so the answer means the same for
        // an open and a closed dialog.
        const QString shown = error->isVisibleTo(dialog) ? error->text() : QString();
        // Still open means the entry was refused. The dialog has to be closed here, or the test
        // would stay inside it.
        if (dialog->isVisible()) {
            static_cast<QDialog*>(dialog)->reject();
        }
        return shown;
    }

    // Reads the database anew on each call, so it can be polled inside qWaitFor().
    QList<CashEntry> stored(const CashBook& book) { return db().cash().getCashEntries(*book.id); }

    FakeTimerSource* timers = nullptr;
};

// A transfer needs two books and recurring entries need one, so the buttons appear at different
// counts.
TEST_F(CashScreensTest, BookButtonsFollowTheNumberOfBooks)
{
    struct Case {
        int books;
        bool emptyState, transfer, recurring;
    };
    const Case cases[] = {{0, true, false, false}, {1, false, false, true}, {2, false, true, true}};
    for (const Case& c : cases) {
        // Books are only ever added, never removed, so the cases have to stand in rising order of
        // their count.
        while (static_cast<int>(db().cash().getCashBooks().size()) < c.books) {
            book(QStringLiteral("Kasa %1").arg(db().cash().getCashBooks().size() + 1));
        }
        CashBooksScreen* screen = openBooks();
        EXPECT_EQ(findIn<QWidget>(screen, "cashBooksEmpty")->isVisible(), c.emptyState) << c.books;
        EXPECT_EQ(findIn<QPushButton>(screen, "transferButton")->isVisible(), c.transfer);
        EXPECT_EQ(findIn<QPushButton>(screen, "recurringButton")->isVisible(), c.recurring);
        if (c.books == 0) {
            keepPicture("cash_books_empty.png");
        }
        stack->pop();
    }
}

TEST_F(CashScreensTest, ALaterFailedReadOfTheBooksIsASnackOverTheBooksShown)
{
    book(QStringLiteral("Merkez"));
    book(QStringLiteral("Şantiye"));
    CashBooksScreen* screen = openBooks();
    // With the table under another name the next read fails in SQLite itself, and the rows are
    // kept for later.
    db().database().execute(QStringLiteral("ALTER TABLE cash_books RENAME TO gone"));
    // This makes the open screen read again, which is the read that has to fail.
    state->bumpCash();
    const bool told = QTest::qWaitFor([&] { return !snack().isEmpty(); });
    // The table gets its name back before the assertion, so the rest of the test reads a whole
    // database and a failed assertion does not leave the table renamed.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO cash_books"));
    ASSERT_TRUE(told);
    EXPECT_EQ(screen->books().size(), 2);
    EXPECT_TRUE(findIn<QListView>(screen, "cashBookList")->isVisible());
    // The failure page belongs to a first read. Here two books are already on show, so they stay
    // and only the snack tells of the failure.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("cashBooksError")), nullptr);

    // A later read that succeeds must still reach the page, shown by the third book arriving.
    book(QStringLiteral("Ziraat"));
    state->bumpCash();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->books().size() == 3; }));
    EXPECT_TRUE(findIn<QListView>(screen, "cashBookList")->isVisible());
}

// A first read that failed leaves "Tekrar Dene" on its failure page; pressed once the table is
// back, the page reads again and shows what is stored.
TEST_F(CashScreensTest, AFailedFirstReadIsTriedAgainFromItsFailurePage)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    entry(merkez, 100, true, QStringLiteral("Avans"), at(0, 9));
    // Only the row is counted in this test, so the path does not have to lead to a picture.
    db().cash().insertReceipt(Receipt(*merkez.id, QStringLiteral("/yok/fis.png")));
    // One case for each page that reads on its own: the table to hide, the name of its failure
    // page, how to open it, and how to tell that the second read has arrived.
    struct Case {
        QString table;
        QString failure;
        std::function<QWidget*()> open;
        std::function<bool(QWidget*)> readAgain;
    };
    const Case cases[] = {
        {"cash_books", "cashBooksError", [&]() -> QWidget* { return openBooks(); },
         [](QWidget* page) {
             return static_cast<CashBooksScreen*>(page)->books().size() == 1 &&
                    page->findChild<QListView*>(QStringLiteral("cashBookList"))->isVisible();
         }},
        {"cash_entries", "ledgerError", [&]() -> QWidget* { return openBook(merkez); },
         [](QWidget* page) {
             return static_cast<CashScreen*>(page)->ledger()->entries().size() == 1 &&
                    page->findChild<QWidget*>(QStringLiteral("ledgerList"))->isVisible();
         }},
        {"receipts", "receiptsError",
         [&]() -> QWidget* {
             // The book's entries can be read in this case, so the screen itself opens well. The
             // receipts are a separate read and are waited for on their own view.
             CashScreen* screen = openBook(merkez);
             screen->findChild<QTabWidget*>(QStringLiteral("cashTabs"))->setCurrentIndex(1);
             ReceiptsView* view = screen->receipts();
             EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoading(); }));
             return view;
         },
         [](QWidget* page) {
             return static_cast<ReceiptsView*>(page)->model()->receipts().size() == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.toStdString());
        db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(c.table));
        // Returns after the failed read has ended, so giving the table its name back on the next
        // line cannot turn this read into a successful one.
        QWidget* page = c.open();
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(c.table));
        auto* failure = page->findChild<QWidget*>(c.failure);
        ASSERT_NE(failure, nullptr);
        EXPECT_TRUE(failure->isVisible());
        // The button is named after its page, so "ledgerError" holds "ledgerErrorRetry".
        auto* retry = failure->findChild<QPushButton*>(c.failure + QStringLiteral("Retry"));
        ASSERT_NE(retry, nullptr);
        EXPECT_TRUE(retry->isVisible());
        EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
        QTest::mouseClick(retry, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.readAgain(page); }));
        // After a good read the failure page is gone from the widget tree, not merely hidden.
        EXPECT_EQ(page->findChild<QWidget*>(c.failure), nullptr);
        stack->pop();
    }
}

TEST_F(CashScreensTest, TheKasaDestinationOpensTheBooksOnceAStateIsGiven)
{
    const SidebarDestination kasa{QStringLiteral("kasa"), QStringLiteral("Kasa"), {}, {}};
    // The page is built without a parent, so the pointer here owns it. With no state to read from,
    // it must not be the books page.
    std::unique_ptr<QWidget> before(DestinationPages::buildScreen(kasa, nullptr));
    EXPECT_EQ(qobject_cast<CashBooksScreen*>(before.get()), nullptr);
    std::unique_ptr<QWidget> after(DestinationPages::buildScreen(kasa, state.get()));
    EXPECT_NE(qobject_cast<CashBooksScreen*>(after.get()), nullptr);
}

TEST_F(CashScreensTest, ANewBookNeedsANameAndShowsAZeroBalanceInGreen)
{
    CashBooksScreen* screen = openBooks();
    QString firstError;
    // One answer covers both attempts: the first save, with no name, must leave the dialog open
    // with its error, and the second goes through.
    ModalDriver answer([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bookSave")),
                          Qt::LeftButton);
        firstError = dialog->findChild<QLabel*>(QStringLiteral("bookNameError"))->text();
        EXPECT_TRUE(dialog->isVisible());
        // The blanks around the name must not reach the card, which is expected to read plain
        // "Merkez".
        dialog->findChild<QLineEdit*>(QStringLiteral("bookName"))
            ->setText(QStringLiteral(" Merkez "));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bookSave")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(findIn<QPushButton>(screen, "kasa-add-fab"), Qt::LeftButton);
    auto* list = findIn<QListView>(screen, "cashBookList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }));
    EXPECT_EQ(firstError, QStringLiteral("Ad girin"));
    const QModelIndex card = list->model()->index(0, 0);
    // The card's text is two lines in one string, the name and then the balance.
    EXPECT_EQ(card.data().toString(), QStringLiteral("Merkez\nBakiye: ₺0,00"));
    // Zero is not a debt, so it takes the green of a balance in credit.
    EXPECT_EQ(card.data(Qt::ForegroundRole).value<QColor>(), QColor(0x2E, 0x7D, 0x32));
    keepPicture("cash_books.png");
}

// Balances run from the oldest entry up while the list shows the newest first: 1000, + 100 = 1100,
// - 150 = 950, - 200 = 750, - 30 = 720. Entries lie two days ago, yesterday, today and tomorrow,
// so headers, chart and filters each have a day that tells them apart.
TEST_F(CashScreensTest, LedgerShowsRunningBalancesDayHeadersAndFilters)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook banka = book(QStringLiteral("Banka"));
    entry(merkez, 1000, true, QStringLiteral("Başlangıç"), at(-2, 9));
    entry(merkez, 100, true, QStringLiteral("Hakediş"), at(-1, 9));
    entry(merkez, 150, false, QStringLiteral("Yemek"), at(-1, 12), QStringLiteral("Yemek"));
    db().cash().insertVirman(*merkez.id, {}, *banka.id, at(0, 8), 200);
    entry(merkez, 30, false, QStringLiteral("Çay ocağı"), at(1, 10));
    CashScreen* screen = openBook(merkez);
    LedgerModel* ledger = screen->ledger();
    const QString today =
        QLocale(QLocale::Turkish).toString(QDate::currentDate(), "d MMMM yyyy, dddd");
    // Rows 0 and 1 are tomorrow's header and its one entry, so row 2 is the header of today.
    EXPECT_EQ(ledger->index(2).data().toString(), today);
    // A header sums its own day: yesterday is 100 - 150 = -50. Header sums carry a plain hyphen
    // and entry amounts the longer minus sign, so the two must not be unified in these strings.
    EXPECT_EQ(rows(ledger),
              (QStringList{"# -₺30,00", "Çay ocağı|−₺30,00|720", "# -₺200,00",
                           "Banka kasasına virman|−₺200,00|750", "# -₺50,00", "Yemek|−₺150,00|950",
                           "Hakediş|+₺100,00|1100", "# +₺1.000,00", "Başlangıç|+₺1.000,00|1000"}));
    EXPECT_TRUE(ledger->index(3).data(LedgerModel::IsTransferRole).toBool());
    EXPECT_EQ(findIn<QLabel>(screen, "cashBalance")->text(), QStringLiteral("₺720,00"));

    // Tomorrow is left out of the chart; yesterday is the 29th day.
    const LedgerModel::Trend trend = ledger->trend(QDate::currentDate());
    // The last index, 29, is the day passed in, and each step down is one day earlier. The
    // transfer of 200 counts as an expense of today.
    EXPECT_EQ(trend.expense[29], 200);
    EXPECT_EQ(trend.expense[28], 150);
    EXPECT_EQ(trend.income[27], 1000);
    keepPicture("cash_ledger.png");

    findIn<QPushButton>(screen, "typeExpense")->click();
    // With the income hidden, yesterday's header sums only what is left, -150. The running balance
    // of "Yemek" stays 950, because it is taken over all entries and not over those shown.
    EXPECT_EQ(rows(ledger).mid(4, 2), (QStringList{"# -₺150,00", "Yemek|−₺150,00|950"}));
    // The type alone does not bring up the totals line; further down a search does.
    EXPECT_FALSE(findIn<QLabel>(screen, "cashTotals")->isVisible());
    // Back to all types, so that the searches below are not narrowed by the filter as well.
    findIn<QPushButton>(screen, "typeAll")->click();

    auto* search = findIn<QLineEdit>(screen, "cashSearch");
    // Capitals and small letters must find the same entry, and "cay" without its cedilla must find
    // "Çay ocağı".
    const QStringList queries{"YEMEK", "yemek", "cay"};
    for (const QString& query : queries) {
        search->setText(query);
        QStringList titles;
        for (const QString& row : rows(ledger)) {
            if (!row.startsWith('#')) {
                titles << row.section('|', 0, 0);
            }
        }
        EXPECT_EQ(titles, query == "cay" ? QStringList{"Çay ocağı"} : QStringList{"Yemek"})
            << query.toStdString();
    }
    EXPECT_TRUE(findIn<QLabel>(screen, "cashTotals")->isVisible());
    EXPECT_TRUE(findIn<QLabel>(screen, "cashTotals")->text().contains("1 kayıt"));
    search->setText("yokyok");
    EXPECT_EQ(findIn<QLabel>(screen, "ledgerNothing")->text(),
              QStringLiteral("Bu aramaya/kategoriye uyan kayıt yok."));
}

// The ledger scrolls with the page, one scroll for the cards, the filters and every entry; its
// chart joins the days with straight lines, drawing no sums on days without entries.
TEST_F(CashScreensTest, TheLedgerScrollsWithThePageAndTheChartDrawsTheDaysAsTheyAre)
{
    window.resize(1280, 720);
    stack->resize(1280, 720);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    // Forty days with one entry each, every third an income, make the list far taller than the
    // window.
    for (int day = 0; day < 40; ++day) {
        entry(merkez, 100 + day, day % 3 == 0, QStringLiteral("Satır %1").arg(day), at(-day, 10));
    }
    CashScreen* screen = openBook(merkez);
    auto* ledger = findIn<QListView>(screen, "ledgerList");
    auto* page = findIn<QScrollArea>(screen, "ledgerScroll");
    // The heights are settled by layout events, so these are handled before anything is measured.
    QCoreApplication::processEvents();
    // Nothing to scroll inside the list: it is as tall as its rows, and the surrounding page does
    // the scrolling.
    EXPECT_EQ(ledger->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(ledger->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Row 0 is a day header, so the height of an entry is taken from row 1.
    EXPECT_GE(ledger->height(), ledger->model()->rowCount() * ledger->sizeHintForRow(1));
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
    keepPicture("cash_ledger_one_scroll.png");

    auto* chart = findIn<QChartView>(screen, "trendChart");
    ASSERT_NE(chart, nullptr);
    const QList<QAbstractSeries*> series = chart->chart()->series();
    ASSERT_EQ(series.size(), 2);
    for (QAbstractSeries* line : series) {
        // The type also tells a line from a spline, whose curve would swing above and below the
        // days' real sums.
        EXPECT_EQ(line->type(), QAbstractSeries::SeriesTypeLine);
    }
}

// A category chip shows the category as it was typed, "&" and all, and still filters by it.
TEST_F(CashScreensTest, ACategoryChipShowsItsCategoryAsTyped)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const QString category = QStringLiteral("Yol & Konaklama");
    entry(merkez, 80, false, QStringLiteral("Otel"), at(-1, 9), category);
    entry(merkez, 20, false, QStringLiteral("Çay"), at(-1, 10));
    CashScreen* screen = openBook(merkez);
    // The chip is named after its category, and findIn() takes a char pointer, so the name is
    // passed as UTF-8. The temporary bytes live until the call is over.
    auto* chip = findIn<QPushButton>(
        screen, (QStringLiteral("categoryChip_") + category).toUtf8().constData());
    // A button reads a single "&" as the mark of its Alt key and does not draw it, so the category
    // must be escaped to look as typed and must not gain a shortcut.
    EXPECT_EQ(shownText(chip), category);
    EXPECT_EQ(altKeyOf(chip), QString());
    chip->click();
    // "Çay" came an hour after "Otel", so the balance at "Otel" is -80 without it.
    EXPECT_EQ(rows(screen->ledger()), (QStringList{"# -₺80,00", "Otel|−₺80,00|-80"}));
}

TEST_F(CashScreensTest, SwipeWaitsFourSecondsAndGeriAlPutsItBackInDateOrder)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    entry(merkez, 100, true, QStringLiteral("Bir"), at(-2, 9));
    const qint64 middle = entry(merkez, 40, false, QStringLiteral("İki"), at(-1, 9));
    entry(merkez, 10, false, QStringLiteral("Üç"), at(0, 9));
    CashScreen* screen = openBook(merkez);
    // These strings hold the running balances too, so comparing with them later checks the entry's
    // place and the sums around it.
    const QStringList before = rows(screen->ledger());

    // The deletion is asked for directly, without playing the swipe; what follows it is what is
    // tested.
    screen->swipeDelete(middle);
    EXPECT_EQ(snack(), QStringLiteral("Hareket silindi"));
    EXPECT_FALSE(rows(screen->ledger()).join(',').contains("İki"));
    // Still within the grace, so the bar has to offer "Geri Al".
    timers->advance(3000);
    SnackBar* bar = SnackBar::current(stack);
    ASSERT_TRUE(bar && bar->actionButton());
    EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("Geri Al"));
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    EXPECT_EQ(rows(screen->ledger()), before);
    // Enough time for the deletion to have run if "Geri Al" had not stopped it.
    timers->advance(10'000);
    EXPECT_EQ(stored(merkez).size(), 3);

    // The same entry again, this time left alone until the grace ends: now it must really go,
    // leaving two of three.
    screen->swipeDelete(middle);
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(stored(merkez).size(), 2);
}

TEST_F(CashScreensTest, AnEmptyBookKeepsItsTextAndBothAddsLeadToTheFirstEntry)
{
    struct Case {
        const char* button;
        bool income;
    };
    // A new book for each button, since the first entry ends the empty state being tested. The
    // book is named after the button, which keeps the two apart.
    for (const Case c : {Case{"emptyAddIncome", true}, Case{"emptyAddExpense", false}}) {
        const CashBook empty = book(QString::fromLatin1(c.button));
        CashScreen* screen = openBook(empty);
        auto* view = findIn<QWidget>(screen, "cashEmpty");
        ASSERT_TRUE(view->isVisible()) << c.button;
        if (c.income) {
            keepPicture("cash_book_empty.png");
        }
        auto* add = findIn<QPushButton>(screen, c.button);
        ASSERT_TRUE(add->isVisible()) << c.button;
        // Reachable: the button itself takes the click at its centre.
        EXPECT_EQ(add->window()->childAt(add->mapTo(add->window(), add->rect().center())), add);
        ModalDriver answer([&](QWidget* dialog) {
            // The dialog has to open on the kind the button names, before anything is filled in.
            EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("entryIncome"))->isChecked(),
                      c.income);
            fillEntry(dialog, QStringLiteral("250"));
        });
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored(empty).size() == 1; })) << c.button;
        EXPECT_EQ(stored(empty).first().isIncome, c.income);
        // The empty page must give way once the entry has been read, not only once it has been
        // stored.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
        stack->pop();
    }
}

// The time field shows minutes only, so saving what it shows would cut off seconds and
// milliseconds, and a day outside its range would be moved. An entry whose time was not touched
// must therefore keep its stored value.
TEST_F(CashScreensTest, SavingAnUntouchedEntryKeepsItsTimeToTheMillisecond)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    struct Case {
        const char* name;
        QDateTime when;
    };
    const Case cases[] = {
        {"today with seconds", QDateTime(QDate::currentDate(), QTime(12, 34, 56, 789))},
        {"before the picker's days", QDateTime(QDate(2014, 6, 15), QTime(9, 5, 7, 1))},
        {"after the picker's days", QDateTime(QDate(2101, 2, 3), QTime(23, 59, 59, 999))},
    };
    for (const Case& c : cases) {
        // Leaves a single entry in the book, so that row 0 is its header and row 1 the entry to be
        // opened.
        db().database().executeScript(QStringLiteral("DELETE FROM cash_entries"));
        const qint64 id =
            entry(merkez, 40, false, QStringLiteral("Saat"), c.when.toMSecsSinceEpoch());
        CashScreen* screen = openBook(merkez);
        QString shown;
        ModalDriver answer([&](QWidget* dialog) {
            shown = dialog->findChild<QDateTimeEdit*>(QStringLiteral("entryWhen"))
                        ->dateTime()
                        .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            dialog->findChild<QLineEdit*>(QStringLiteral("entryNote"))
                ->setText(QStringLiteral("Saat değişmez"));
            dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
        });
        // The list's signal is sent directly, which opens the entry for editing without aiming a
        // double click.
        screen->findChild<QListView*>(QStringLiteral("ledgerList"))
            ->doubleClicked(screen->ledger()->index(1));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // value(0) gives a default entry when the list is empty, so polling does not read past
            // the end.
            return stored(merkez).value(0).note == QStringLiteral("Saat değişmez");
        })) << c.name;
        EXPECT_EQ(shown, c.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))) << c.name;
        EXPECT_EQ(stored(merkez).first().id, id);
        // The whole number is compared, down to cases such as 59.999 seconds.
        EXPECT_EQ(stored(merkez).first().ts, c.when.toMSecsSinceEpoch()) << c.name;
        stack->pop();
    }

    // A time the user changes is taken to the minute.
    CashEntry one = stored(merkez).first();
    // Built but not run: record() gives what the form would save, so no driver is needed.
    CashEntryDialog dialog(one, false, {}, {});
    auto* when = dialog.findChild<QDateTimeEdit*>(QStringLiteral("entryWhen"));
    when->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 15)));
    EXPECT_EQ(dialog.record().ts, QDateTime(QDate(2024, 3, 5), QTime(8, 15)).toMSecsSinceEpoch());
}

TEST_F(CashScreensTest, TheLedgerSearchFoldsTurkishLettersLikeEveryList)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    entry(merkez, 900, false, QStringLiteral("İstanbul otel"), at(-1, 9));
    entry(merkez, 60, false, QStringLiteral("Işıklar"), at(-1, 10));
    entry(merkez, 45, false, QStringLiteral("Çay"), at(-1, 11), QStringLiteral("Mutfak"));
    CashScreen* screen = openBook(merkez);
    auto* search = findIn<QLineEdit>(screen, "cashSearch");
    struct Case {
        const char* typed;
        QStringList found;
    };
    // Plain "isik" has to find "Işıklar", so ı and ş fold to i and s, and both "ist" and
    // "İSTANBUL" find "İstanbul otel". "mutfak" is in no note: it finds "Çay" by its category.
    const Case cases[] = {
        {"ist", {"İstanbul otel"}}, {"İSTANBUL", {"İstanbul otel"}},
        {"isik", {"Işıklar"}},      {"IŞIK", {"Işıklar"}},
        {"ÇAY", {"Çay"}},           {"mutfak", {"Çay"}},
    };
    for (const Case& c : cases) {
        search->setText(QString::fromUtf8(c.typed));
        QStringList titles;
        for (const QString& row : rows(screen->ledger())) {
            if (!row.startsWith('#')) {
                titles << row.section('|', 0, 0);
            }
        }
        EXPECT_EQ(titles, c.found) << c.typed;
    }
}

TEST_F(CashScreensTest, ADeferredDeletionThatFailsSaysWhyAndBringsTheRowBack)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    entry(merkez, 100, true, QStringLiteral("Kalır"), at(-1, 9));
    const qint64 doomed = entry(merkez, 40, false, QStringLiteral("Silinemez"), at(0, 9));
    CashScreen* screen = openBook(merkez);
    const QStringList before = rows(screen->ledger());
    // Only DELETE is blocked, and only once the ledger has been read, so the swipe looks as usual
    // and the failure comes when the grace ends.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON cash_entries "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));

    screen->swipeDelete(doomed);
    EXPECT_FALSE(rows(screen->ledger()).join(',').contains("Silinemez"));
    timers->advance(UndoService::kGraceMs);
    // The row has to come back in its old place with its old balance, not at the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(screen->ledger()) == before; }));
    EXPECT_NE(snack(), QStringLiteral("Hareket silindi"));
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_EQ(stored(merkez).size(), 2);
    // 100 - 40 = 60, so the balance counts the returned expense again.
    EXPECT_EQ(findIn<QLabel>(screen, "cashBalance")->text(), QStringLiteral("₺60,00"));
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
}

TEST_F(CashScreensTest, TheAmountFieldReadsTurkishAmountsAndRefusesText)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    CashScreen* screen = openBook(merkez);
    struct Case {
        QString typed;
        std::optional<double> stored;
    };
    // The dot groups thousands and the comma starts the decimals, so "1.500" is 1500 and "12,5" is
    // 12.5. "abc" is no number, and "0" is refused as an amount.
    const Case cases[] = {{"12,5", 12.5},      {"1.500", 1500},       {"1.250,50", 1250.5},
                          {"1.234,5", 1234.5}, {"abc", std::nullopt}, {"0", std::nullopt}};
    for (const Case& c : cases) {
        QString error;
        // What was typed is stored as the note too, which is how the entry is found again among
        // those of earlier cases.
        ModalDriver answer([&](QWidget* dialog) { error = fillEntry(dialog, c.typed, c.typed); });
        findIn<QPushButton>(screen, "addExpense")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.seen().isEmpty(); }));
        // A refused entry leaves nothing to wait for, so a short pause gives a wrongly accepted
        // one time to show up in the database.
        QTest::qWait(20);
        const QList<CashEntry> entries = stored(merkez);
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const CashEntry& e) { return e.note == c.typed; });
        if (c.stored) {
            EXPECT_EQ(error, QString()) << c.typed.toStdString();
            ASSERT_NE(found, entries.end()) << c.typed.toStdString();
            EXPECT_DOUBLE_EQ(found->amount, *c.stored);
            EXPECT_FALSE(found->isIncome);
        } else {
            EXPECT_EQ(error, QStringLiteral("Geçerli bir tutar girin")) << c.typed.toStdString();
            EXPECT_EQ(found, entries.end()) << c.typed.toStdString();
        }
    }
}

TEST_F(CashScreensTest, AReopenedAmountSavedUntouchedStaysItself)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    // Three decimals, one more than the currency shows, so rounding on the way through the dialog
    // would change the stored amount.
    const qint64 id = entry(merkez, 1.234, true, QStringLiteral("Küsurat"), at(0, 9));
    CashScreen* screen = openBook(merkez);
    QString shown;
    ModalDriver answer([&](QWidget* dialog) {
        shown = dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
    });
    screen->findChild<QListView*>(QStringLiteral("ledgerList"))
        ->doubleClicked(screen->ledger()->index(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.seen().isEmpty(); }));
    QTest::qWait(20);
    // The field must be filled with a decimal comma. Read back by the rules of this field, "1.234"
    // would mean 1234.
    EXPECT_EQ(shown, QStringLiteral("1,234"));
    EXPECT_DOUBLE_EQ(stored(merkez).first().amount, 1.234);
    EXPECT_EQ(stored(merkez).first().id, id);
}

// A transfer is stored as two entries, one in each book. Deleting the one seen here must not leave
// the other behind as money from nowhere.
TEST_F(CashScreensTest, DeletingATransferLegFromItsDialogRemovesBothLegs)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook banka = book(QStringLiteral("Banka"));
    db().cash().insertVirman(*merkez.id, {}, *banka.id, at(0, 9), 250);
    CashScreen* screen = openBook(merkez);
    // The question opens while the entry dialog's answer is still running: its driver is
    // made there.
    std::unique_ptr<ModalDriver> question;
    QString asked;
    ModalDriver answerEntry([&](QWidget* dialog) {
        question = std::make_unique<ModalDriver>([&](QWidget* confirm) {
            asked = confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text();
            confirm->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
        });
        // Pressed only after the driver of the question has been made, because the question opens
        // out of this click.
        dialog->findChild<QPushButton*>(QStringLiteral("entryDelete"))->click();
    });
    emit screen->findChild<QListView*>(QStringLiteral("ledgerList"))
        ->doubleClicked(screen->ledger()->index(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(merkez).isEmpty(); }));
    EXPECT_TRUE(stored(banka).isEmpty());
    // The question names the kind, the amount and the note, so the user can see which entry is
    // about to go.
    EXPECT_EQ(asked, QStringLiteral("Gider: ₺250,00 (Banka kasasına virman)"));
}

TEST_F(CashScreensTest, NewEntriesAndTransfersTakeTheProgramClocksTime)
{
    // A moment far from the machine's own time.
    const qint64 moment = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 456)).toMSecsSinceEpoch();
    // Stays in force until the end of the test, so the entry and the transfer are both made at
    // this one moment.
    const FakeClock clock(moment);
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook banka = book(QStringLiteral("Banka"));

    CashScreen* ledger = openBook(merkez);
    ModalDriver entry([](QWidget* dialog) { fillEntry(dialog, QStringLiteral("400")); });
    findIn<QPushButton>(ledger, "addIncome")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(merkez).size() == 1; }));
    stack->pop();

    CashBooksScreen* books = openBooks();
    ModalDriver transfer([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("transferAmount"))->setText("250");
        dialog->findChild<QPushButton*>(QStringLiteral("transferConfirm"))->click();
    });
    findIn<QPushButton>(books, "transferButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(banka).size() == 1; }));

    // One income and the two legs of the transfer make three. Each must carry the moment to the
    // millisecond, so neither dialog may read the machine's time or cut it to the minute.
    QList<CashEntry> all = stored(merkez) + stored(banka);
    ASSERT_EQ(all.size(), 3);
    for (const CashEntry& one : all) {
        EXPECT_EQ(one.ts, moment) << one.note.toStdString();
    }
}

TEST_F(CashScreensTest, TransferRefusesTheSameBookAndWritesLinkedLegs)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook banka = book(QStringLiteral("Banka"));
    CashBooksScreen* screen = openBooks();
    // Remembered so that the end can show one step for the whole transfer, although it writes two
    // entries.
    const int revision = state->cashRevision();
    bool refusedSame = false;
    ModalDriver answer([&](QWidget* dialog) {
        auto* target = dialog->findChild<QComboBox*>(QStringLiteral("transferTarget"));
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("transferConfirm"));
        // The dialog starts on a book other than the source, so it opens ready to confirm.
        EXPECT_EQ(target->currentText(), QStringLiteral("Banka"));
        // Index 0 is "Merkez", the book the money leaves. Choosing it must disable the button and
        // show the reason.
        target->setCurrentIndex(0);
        refusedSame = !confirm->isEnabled() &&
                      dialog->findChild<QLabel*>(QStringLiteral("transferSameBook"))->isVisible();
        target->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("transferAmount"))->setText("250");
        confirm->click();
    });
    findIn<QPushButton>(screen, "transferButton")->click();
    auto* list = findIn<QListView>(screen, "cashBookList");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list->model()->index(0, 0).data().toString().contains("-₺250,00"); }));
    EXPECT_TRUE(refusedSame);
    EXPECT_EQ(state->cashRevision(), revision + 1);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(),
              QStringLiteral("Banka\nBakiye: ₺250,00"));
    const CashEntry out = stored(merkez).first();
    const CashEntry in = stored(banka).first();
    EXPECT_EQ(out.note, QStringLiteral("Banka kasasına virman"));
    EXPECT_EQ(in.note, QStringLiteral("Merkez kasasından virman"));
    // Each leg holds the id of the other, which is what lets both be found from either side.
    EXPECT_EQ(out.linkedTransferId, in.id);
    EXPECT_EQ(in.linkedTransferId, out.id);
}

TEST_F(CashScreensTest, WhatCannotBeStoredSaysWhyAndShowsItsDialogAgainAsTyped)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook banka = book(QStringLiteral("Banka"));
    struct Case {
        const char* table;
        bool ledger;  // the book's ledger, else the books
        const char* button;
        const char* field;
        const char* save;
    };
    // One case for each dialog that stores something: a new book, a transfer and an entry. The
    // text "250" is valid both as a name and as an amount, so one value serves them all.
    const Case cases[] = {
        {"cash_books", false, "kasa-add-fab", "bookName", "bookSave"},
        {"cash_entries", false, "transferButton", "transferAmount", "transferConfirm"},
        {"cash_entries", true, "addIncome", "entryAmount", "entrySave"}};
    for (const Case& c : cases) {
        QWidget* screen = c.ledger ? static_cast<QWidget*>(openBook(merkez)) : openBooks();
        // The screen is opened before this, so its read is done and only the store that follows
        // the dialog fails.
        db().database().executeScript(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON %1 "
                                                     "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                                          .arg(QLatin1String(c.table)));
        const QString field = QLatin1String(c.field);
        QString reopened;
        // The first function fills and saves the form, the second looks at the dialog that
        // returns, where the typed text must still stand.
        ReshownDialog answer(
            [&](QWidget* dialog) {
                dialog->findChild<QLineEdit*>(field)->setText(QStringLiteral("250"));
                dialog->findChild<QPushButton*>(QLatin1String(c.save))->click();
            },
            [&](QWidget* second) { reopened = second->findChild<QLineEdit*>(field)->text(); });
        findIn<QPushButton>(screen, c.button)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reopened.isEmpty(); })) << c.button;
        EXPECT_EQ(reopened, QStringLiteral("250")) << c.button;
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << c.button << ": " << snack().toStdString();
        // Dropped before the next case, which creates a trigger of the same name; SQLite refuses a
        // name already in use.
        db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
        stack->pop();
    }
    // Only the two books made at the start, and no entries, so no failed attempt left a part of
    // itself behind.
    EXPECT_EQ(db().cash().getCashBooks().size(), 2);
    EXPECT_TRUE(stored(merkez).isEmpty());
    EXPECT_TRUE(stored(banka).isEmpty());
}

// The same button books a different record depending on the person: an expense for a supplier
// becomes odeme, one for a customer borc. Editing the entry later must carry over to that record.
TEST_F(CashScreensTest, APersonLinkBooksTheMatchingKindAndFollowsEdits)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const Employee supplier = db().persons().insertEmployee(
        Employee(QStringLiteral("Nalbur Ali"), QStringLiteral("tedarikci")));
    const Employee customer = db().persons().insertEmployee(
        Employee(QStringLiteral("Müşteri Ayşe"), QStringLiteral("musteri")));
    // The persons were inserted behind the state's back, so it has to load before the dialog can
    // offer them.
    QCoro::waitFor(state->load());
    CashScreen* screen = openBook(merkez);
    struct Case {
        QString person;
        qint64 personId;
        CariHareketTuru kind;
    };
    const Case cases[] = {{"Nalbur Ali", *supplier.id, CariHareketTuru::odeme},
                          {"Müşteri Ayşe", *customer.id, CariHareketTuru::borc}};
    for (const Case& c : cases) {
        ModalDriver answer([&](QWidget* dialog) {
            auto* person = dialog->findChild<QComboBox*>(QStringLiteral("entryPerson"));
            person->setCurrentIndex(person->findText(c.person));
            // The person's name doubles as the note, by which the stored entry and its ledger row
            // are found again.
            fillEntry(dialog, "300", c.person);
        });
        findIn<QPushButton>(screen, "addExpense")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.seen().isEmpty(); }));
        QTest::qWait(20);
        const QList<CashEntry> entries = stored(merkez);
        const auto saved = std::find_if(entries.begin(), entries.end(),
                                        [&](const CashEntry& e) { return e.note == c.person; });
        ASSERT_NE(saved, entries.end());
        const auto linked = db().cari().getCariHareketByCashEntryId(*saved->id);
        ASSERT_TRUE(linked) << c.person.toStdString();
        EXPECT_EQ(linked->tur, c.kind);
        EXPECT_EQ(linked->employeeId, c.personId);
        EXPECT_EQ(linked->amount, 300);
    }
    // The supplier's expense edited to 350: both follow.
    const int row = [&] {
        for (int r = 0; r < screen->ledger()->rowCount(); ++r) {
            if (screen->ledger()->index(r).data().toString() == "Nalbur Ali") {
                return r;
            }
        }
        return -1;
    }();
    ModalDriver edit([&](QWidget* dialog) {
        // The person is chosen when an entry is made; when editing, the form has no such field.
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("entryPerson")), nullptr);
        fillEntry(dialog, "350", "Nalbur Ali");
    });
    screen->findChild<QListView*>(QStringLiteral("ledgerList"))
        ->doubleClicked(screen->ledger()->index(row));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.seen().isEmpty(); }));
    QTest::qWait(20);
    const QList<CashEntry> entries = stored(merkez);
    const auto edited = std::find_if(entries.begin(), entries.end(),
                                     [](const CashEntry& e) { return e.note == "Nalbur Ali"; });
    EXPECT_EQ(edited->amount, 350);
    EXPECT_EQ(db().cari().getCariHareketByCashEntryId(*edited->id)->amount, 350);
}

// Persons or projects that could not be read are no firm without them: each field stays in the
// form, unusable, saying so with the reason under it. The entry is still stored, and an edited
// entry keeps the project it had.
TEST_F(CashScreensTest, PersonsAndProjectsNotReadSayWhyInTheEntryDialog)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const qint64 villa = *db().projects().insertProject(Project(QStringLiteral("Villa"), {})).id;
    // An entry tied to a project from the start, edited at the end to see whether that tie
    // survives a form that could not read the projects.
    CashEntry linked(*merkez.id, 200, false, QStringLiteral("Demir"));
    linked.ts = at(-1, 10);
    linked.projectId = villa;
    db().cash().insertCash(linked);
    // Renamed before the state loads, so the state itself keeps the error and the dialog has to
    // take its reason from there.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO away"));
    QCoro::waitFor(state->load());
    ASSERT_TRUE(state->error().has_value());
    // The projects go missing only after the state has loaded, so their failure is a separate one
    // with a reason of its own.
    db().database().execute(QStringLiteral("ALTER TABLE projects RENAME TO gone"));
    CashScreen* screen = openBook(merkez);

    struct Field {
        QString placeholder;
        bool enabled;
        QString message;
    };
    // Copies out what one choice field shows, since the dialog is gone by the time the checks run.
    // No such field gives nullopt, and a message that is absent or hidden gives an empty text. The
    // message label is named after the field, as in "entryPersonReadError".
    const auto field = [](QWidget* dialog, const char* name) -> std::optional<Field> {
        auto* choice = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
        if (!choice) {
            return std::nullopt;
        }
        auto* message =
            dialog->findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("ReadError"));
        return Field{choice->placeholderText(), choice->isEnabled(),
                     message && message->isVisibleTo(dialog) ? message->text() : QString()};
    };
    std::optional<Field> person, project;
    ModalDriver answer([&](QWidget* dialog) {
        person = field(dialog, "entryPerson");
        project = field(dialog, "entryProject");
        fillEntry(dialog, QStringLiteral("250"), QStringLiteral("Nalbur"));
    });
    findIn<QPushButton>(screen, "addExpense")->click();
    // The entry is stored although both fields were unusable, making two with the one from the
    // start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(merkez).size() == 2; }));
    ASSERT_TRUE(person.has_value());
    EXPECT_EQ(person->placeholder, QStringLiteral("Kişiler okunamadı"));
    EXPECT_FALSE(person->enabled);
    EXPECT_EQ(person->message,
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->placeholder, QStringLiteral("Projeler okunamadı"));
    EXPECT_FALSE(project->enabled);
    // A missing table is reported by SQLite under its general code, SQLITE_ERROR.
    EXPECT_EQ(project->message,
              QStringLiteral("Projeler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));

    // The older entry edited while its project cannot be read keeps its project.
    const int row = [&] {
        for (int r = 0; r < screen->ledger()->rowCount(); ++r) {
            if (screen->ledger()->index(r).data().toString() == QStringLiteral("Demir")) {
                return r;
            }
        }
        return -1;
    }();
    // Stops here if the entry was not found, as -1 would give an invalid index to the double
    // click.
    ASSERT_GE(row, 0);
    std::optional<Field> editedProject;
    ModalDriver edit([&](QWidget* dialog) {
        editedProject = field(dialog, "entryProject");
        // Back before saving, so that only what the dialog gives back decides the project.
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO projects"));
        fillEntry(dialog, QStringLiteral("350"), QStringLiteral("Demir"));
    });
    screen->findChild<QListView*>(QStringLiteral("ledgerList"))
        ->doubleClicked(screen->ledger()->index(row));
    // Reads the entry anew on each call. A default entry stands in when it is not there, so the
    // wait below can go on polling.
    const auto demir = [&] {
        for (const CashEntry& e : stored(merkez)) {
            if (e.note == QStringLiteral("Demir")) {
                return e;
            }
        }
        return CashEntry();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return demir().amount == 350; }));
    db().database().execute(QStringLiteral("ALTER TABLE away RENAME TO employees"));
    ASSERT_TRUE(editedProject.has_value());
    EXPECT_EQ(editedProject->placeholder, QStringLiteral("Projeler okunamadı"));
    // The form could not offer "Villa", yet saving the new amount must not clear the project.
    EXPECT_EQ(demir().projectId, std::optional<qint64>(villa));
}

}  // namespace
