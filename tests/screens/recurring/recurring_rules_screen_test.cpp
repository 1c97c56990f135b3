/*
 * Drives the recurring rules page through its widgets with simulated clicks and checks both what
 * the page shows and what the database holds afterwards. The fixture pins the time at 20 March
 * 2026 and stores two cash books; open() pushes the page, waits for its read and keeps the list
 * view, which subtitle(), tap() and choose() then work on. A test that edits or deletes sets up
 * its dialog driver before the click that brings up the dialog, and the driver's callback fills in
 * and answers it. What the page does after that is awaited with qWaitFor. Posting is started by
 * calling the service's start-up run directly, so a test decides when it happens.
 */
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include <QCoroTask>

#include "db/database_helper.h"
#include "operations/recurring_rule_operations.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/recurring/recurring_rules_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/recurring_rule_service.h"
#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "widgets/form_dialog.h"
#include "widgets/record_card_delegate.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"

namespace {

// Holds the ids of the two stored books, the fake clock and the list view of the page under test.
// The list pointer is null until open() runs or a test sets it itself, so the row helpers must not
// be called earlier.
class RecurringRulesScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below already use the inherited stack and database.
        AppStatePageFixture::SetUp();
        // The size a user's window has at the smallest.
        window.resize(1280, 720);
        stack->resize(1280, 720);
        // On the 20th a rule for day 5 is already due this month, while one for day 25 is not.
        // Several tests rest on that difference.
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 20), QTime(9, 15)));
        // Merkez goes in before Banka. Tests count on it being the first of getCashBooks() and the
        // book preselected for a new rule.
        merkez = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        banka = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    }
    // The clock goes after the base tear-down, so whatever still asks for the time there gets the
    // fake one.
    void TearDown() override
    {
        AppStatePageFixture::TearDown();
        clock.reset();
    }

    // Stores a rule directly in the database, without the page, and returns it as stored, with its
    // id. The amount is 1500, the start 1 January 2026, and there is no end. The "Kira" at the end
    // of the cards' subtitles comes from the fixed text passed here, so a rule described as
    // "Aidat" shows it too.
    RecurringRule rule(const QString& description, qint64 book, int day = 5, bool income = false)
    {
        return db().cari().insertRecurringRule(
            RecurringRule(description, 1500, income, book, QStringLiteral("Kira"), day,
                          QDate(2026, 1, 1).startOfDay().toMSecsSinceEpoch(), std::nullopt, {}));
    }
    // Opens the page and returns it once its rules are read. An empty list of books stands for the
    // stored ones, so passing {} does not open the page without books.
    RecurringRulesScreen* open(QList<CashBook> books = {})
    {
        if (books.isEmpty()) {
            books = db().cash().getCashBooks();
        }
        auto* screen = new RecurringRulesScreen(books);
        push(screen);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        list = findIn<QListView>(screen, "rulesList");
        return screen;
    }
    // Reads the model as it is at this moment. After an action that stores something, call it
    // inside qWaitFor, or it may still give the old text.
    QString subtitle(int row) const { return list->model()->index(row, 1).data().toString(); }
    // A click on the middle of a card opens the rule for editing; its menu button lies at the
    // trailing end, which choose() clicks.
    void tap(int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Opens the card's menu with its button and triggers the entry with the given object name. A
    // failed ASSERT ends this helper but not the test that called it.
    void choose(int row, const char* action)
    {
        // Menus from earlier calls may still hang on the window under the same name. Without this,
        // findChild could return one that belongs to another card.
        qDeleteAll(list->window()->findChildren<QMenu*>(QStringLiteral("ruleMenu")));
        const QRect card = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          RecordCardDelegate::trailingRect(card).center());
        auto* menu = list->window()->findChild<QMenu*>(QStringLiteral("ruleMenu"));
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        // Closed before the entry runs, since an entry such as "ruleDeleteAction" brings up a
        // dialog that should not compete with an open popup.
        menu->close();
        entry->trigger();
    }
    // Looks up a child by type and object name. A missing one is reported by its name here, which
    // tells more than the failure that would follow at the caller.
    template <typename T>
    static T* in(QWidget* dialog, const char* name)
    {
        auto* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A picture of a dialog for a look when asked for, as keepPicture.
    static void keepDialog(QWidget* dialog, const char* name)
    {
        // The variable names the target folder. Unset or empty, nothing is drawn or written.
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            dialog->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }

    // The sentence a failed read gives the user.
    template <typename T>
    static QString readFailure(QCoro::Task<T> read)
    {
        // Wraps the read in a coroutine that turns whatever it throws into the user's sentence; a
        // read that succeeds gives an empty string. The task is passed as a parameter and not
        // captured, so it lives in the coroutine's own frame across suspensions.
        auto caught = [](QCoro::Task<T> inner) -> QCoro::Task<QString> {
            try {
                co_await inner;
            } catch (...) {
                // std::current_exception() gives the exception only while its handler runs, so the
                // sentence has to be made inside the catch block.
                co_return friendlyError(std::current_exception());
            }
            co_return QString();
        };
        // Runs the event loop until the task is done, which lets a plain test function use the
        // result directly.
        return QCoro::waitFor(caught(std::move(read)));
    }

    // A pointer, so that the clock can start after the base set-up and end after the base
    // tear-down.
    std::unique_ptr<FakeClock> clock;
    QListView* list = nullptr;
    qint64 merkez = 0;
    qint64 banka = 0;
};

// Walks from the cash books page to an empty rules page, then adds a rule through one dialog with
// three presses of save, of which the first two are refused. It does not use open(), so it sets
// the list pointer itself.
TEST_F(RecurringRulesScreenTest, TheCashBooksButtonOpensTheRulesAndANewRuleHasItsDefaults)
{
    auto* books = new CashBooksScreen(*state);
    push(books);
    auto* button = findIn<QPushButton>(books, "recurringButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }));
    button->click();
    auto* screen = qobject_cast<RecurringRulesScreen*>(stack->top());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    list = findIn<QListView>(screen, "rulesList");
    EXPECT_TRUE(findIn<QWidget>(screen, "rulesEmpty")->isVisible());
    keepPicture("rules_empty.png");

    // The callbacks only collect what they see; the comparison follows once the dialog is done, so
    // one failure shows the whole set of values.
    QStringList opened;
    QStringList errors;
    ModalDriver answer([&](QWidget* dialog) {
        // Flags are kept as "1" or "0" to fit into the string list. isVisibleTo(dialog) asks
        // whether the widget would show along with its dialog. The day box has 28 entries starting
        // at day 1, so a chosen day exists in February too.
        opened << dialog->windowTitle()
               << QString::number(in<QPushButton>(dialog, "ruleExpense")->isChecked())
               << in<QComboBox>(dialog, "ruleBook")->currentText()
               << in<QComboBox>(dialog, "ruleDay")->currentText()
               << QString::number(in<QComboBox>(dialog, "ruleDay")->count())
               << in<QPushButton>(dialog, "ruleStart")->text()
               << in<QPushButton>(dialog, "ruleEnd")->text()
               << QString::number(in<QToolButton>(dialog, "ruleEndClear")->isVisibleTo(dialog));
        // Within the smallest window, "Kaydet" included.
        EXPECT_LE(dialog->height(), 720);
        auto* save = in<QPushButton>(dialog, "ruleSave");
        auto* description = in<QLineEdit>(dialog, "ruleDescription");
        // Blanks alone must count as no description.
        description->setText(QStringLiteral("   "));
        in<QLineEdit>(dialog, "ruleAmount")->setText(QStringLiteral("abc"));
        save->click();
        // Both fields are wrong at this point, yet the expected list has just two errors in total.
        // The first save therefore reports the description alone, and the amount's error appears
        // at the second save. Were both shown at once, the list would end up with three entries.
        for (const char* name : {"ruleDescriptionError", "ruleAmountError"}) {
            if (in<QLabel>(dialog, name)->isVisibleTo(dialog)) {
                errors << in<QLabel>(dialog, name)->text();
            }
        }
        keepDialog(dialog, "rules_dialog_refused.png");
        description->setText(QStringLiteral("Ofis Kirası"));
        save->click();
        if (in<QLabel>(dialog, "ruleAmountError")->isVisibleTo(dialog)) {
            errors << in<QLabel>(dialog, "ruleAmountError")->text();
        }
        // The dot groups thousands, as Turkish numbers are written: "15.000" is stored as 15000
        // and not as 15.
        in<QLineEdit>(dialog, "ruleAmount")->setText(QStringLiteral("15.000"));
        save->click();
    });
    findIn<QPushButton>(screen, "rule-add-fab")->click();
    // The row in the model is the sign that the rule was stored and the page has taken it up, so
    // the checks on the database come after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
    EXPECT_EQ(opened, (QStringList{"Yeni Tekrarlayan İşlem", "1", "Merkez", "Ayın 1'i", "28",
                                   "Başlangıç: 20 Mar 2026", "Bitiş: yok (süresiz)", "0"}));
    EXPECT_EQ(errors, (QStringList{"Açıklama girin", "Geçerli bir tutar girin"}));

    const RecurringRule stored = db().cari().getRecurringRules().first();
    EXPECT_EQ(stored.description, QStringLiteral("Ofis Kirası"));
    EXPECT_EQ(stored.amount, 15000);
    EXPECT_FALSE(stored.isIncome);
    EXPECT_EQ(stored.bookId, merkez);
    EXPECT_EQ(stored.dayOfMonth, 1);
    // The default start is the clock's current moment, 09:15 included, and is not cut to midnight
    // as the dates in rule() are.
    EXPECT_EQ(stored.startDate, clock->now());
    EXPECT_FALSE(stored.endDate);
    EXPECT_TRUE(stored.active);
    EXPECT_FALSE(stored.lastGeneratedMonth);
    // Nothing is posted here: the engine does that at the next load.
    EXPECT_EQ(db().cash().getCashEntries(merkez).size(), 0);
    EXPECT_EQ(subtitle(0), QStringLiteral("Her ayın 1'i  ·  Merkez"));
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), QStringLiteral("₺15.000,00"));
}

// Checks the order of the parts in a card's subtitle: the mark of a stopped rule, the day, the
// book, the text "Kira" and the last posting. Parts that do not apply are left out together with
// their separator.
TEST_F(RecurringRulesScreenTest, CardsShowPasifFirstTheUnknownBookAndTheLastPosting)
{
    RecurringRule posted = rule(QStringLiteral("Aidat"), banka, 3, true);
    // The month mark is a moment on the first of the month. It is set by hand here, so no entry
    // goes with it.
    posted.lastGeneratedMonth = QDate(2026, 3, 1).startOfDay().toMSecsSinceEpoch();
    db().cari().updateRecurringRule(posted);
    rule(QStringLiteral("Kira"), merkez);
    // Only "Merkez" is handed over: the other book's name is not known here.
    RecurringRulesScreen* screen = open({db().cash().getCashBooks().first()});
    EXPECT_EQ(
        subtitle(0),
        QStringLiteral("Her ayın 3'i  ·  Bilinmeyen kasa  ·  Kira  ·  Son üretim: 01 Mar 2026"));
    EXPECT_EQ(subtitle(1), QStringLiteral("Her ayın 5'i  ·  Merkez  ·  Kira"));
    // Rule 0 was stored as income, and column 1 of its row must carry this green.
    EXPECT_EQ(list->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0x38, 0x8E, 0x3C));

    choose(1, "ruleToggleAction");
    // The change is awaited through the card's text, since the toggle is stored before the card
    // shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return subtitle(1).startsWith(QStringLiteral("PASİF")); }));
    EXPECT_EQ(subtitle(1), QStringLiteral("PASİF  ·  Her ayın 5'i  ·  Merkez  ·  Kira"));
    // The grey is asked of column 0, for the row that was just switched off.
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0x9E, 0x9E, 0x9E));
    keepPicture("rules_list.png");
    // The engine skips it, as it skips the rule posted this month.
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);
    EXPECT_EQ(db().cash().getCashEntries(merkez).size(), 0);

    // The same entry switches the rule on again, which takes the mark off the front of the
    // subtitle.
    choose(1, "ruleToggleAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !subtitle(1).startsWith(QStringLiteral("PASİF")); }));
    (void)screen;
}

// The right button on a card opens the same menu as its menu button, for that card's rule.
TEST_F(RecurringRulesScreenTest, TheRightButtonOpensTheCardsMenu)
{
    RecurringRule stopped = rule(QStringLiteral("Aidat"), banka, 3);
    stopped.active = false;
    db().cari().updateRecurringRule(stopped);
    rule(QStringLiteral("Kira"), merkez);
    open();
    struct Case {
        const char* name;
        int row;
        QStringList entries;
    };
    const Case cases[] = {
        {"passive rule", 0, {"Düzenle", "Aktif Yap", "Sil"}},
        {"active rule", 1, {"Düzenle", "Pasif Yap", "Sil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves its menu on the window; without this the second case could read
        // the entries of the first.
        qDeleteAll(list->window()->findChildren<QMenu*>(QStringLiteral("ruleMenu")));
        const QPoint at = list->visualRect(list->model()->index(c.row, 0)).center();
        // The event carries the same point twice, in the viewport's coordinates and in the
        // screen's. It goes to the viewport because that is the widget which receives the mouse in
        // an item view.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
        auto* menu = list->window()->findChild<QMenu*>(QStringLiteral("ruleMenu"));
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        // Texts are compared in menu order, so an added separator would show up as an empty entry
        // and fail the comparison.
        for (QAction* action : menu->actions()) {
            entries.append(action->text());
        }
        EXPECT_EQ(entries, c.entries);
        menu->close();
    }
}

// Editing a rule posted this month keeps its month mark: moving its day later does not post it
// again. Clearing the end stores none.
TEST_F(RecurringRulesScreenTest, AnEditKeepsTheMonthMarkAndAClearedEndStoresNone)
{
    RecurringRule stored = rule(QStringLiteral("Kira"), merkez, 5);
    stored.endDate = QDate(2026, 12, 31).startOfDay().toMSecsSinceEpoch();
    db().cari().updateRecurringRule(stored);
    // Day 5 has passed on 20 March, so this run posts the rule once and gives it its month mark.
    // The start in January adds no entries for the earlier months.
    ASSERT_EQ(RecurringRuleService::processOnStartup().posted, 1);
    const RecurringRule posted = db().cari().getRecurringRules().first();
    ASSERT_TRUE(posted.lastGeneratedMonth);
    open();

    QStringList opened;
    ModalDriver answer([&](QWidget* dialog) {
        // Read before anything is changed: the amount 1500 comes back grouped as "1.500", and the
        // stored end is shown as a date.
        opened << dialog->windowTitle() << in<QLineEdit>(dialog, "ruleAmount")->text()
               << in<QPushButton>(dialog, "ruleEnd")->text();
        EXPECT_LE(dialog->height(), 720);
        keepDialog(dialog, "rules_dialog_edit.png");
        // The entries begin with day 1, so index 24 is day 25.
        in<QComboBox>(dialog, "ruleDay")->setCurrentIndex(24);
        in<QToolButton>(dialog, "ruleEndClear")->click();
        // Read again after the click, to see that the button's text changes before the dialog is
        // saved.
        opened << in<QPushButton>(dialog, "ruleEnd")->text();
        in<QPushButton>(dialog, "ruleSave")->click();
    });
    tap(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return subtitle(0).startsWith(QStringLiteral("Her ayın 25'i")); }));
    EXPECT_EQ(opened,
              (QStringList{"Düzenle", "1.500", "Bitiş: 31 Ara 2026", "Bitiş: yok (süresiz)"}));
    const RecurringRule edited = db().cari().getRecurringRules().first();
    EXPECT_EQ(edited.dayOfMonth, 25);
    EXPECT_FALSE(edited.endDate);
    // The mark and the creation time have no field in the tests' dialog, so an edit has to carry
    // them over from the stored rule.
    EXPECT_EQ(edited.lastGeneratedMonth, posted.lastGeneratedMonth);
    EXPECT_EQ(edited.createdAt, posted.createdAt);
    // 26 March lies past the new day 25 but still in the month already posted. Without the kept
    // mark the rule would be due again and a second entry would appear.
    clock->set(QDateTime(QDate(2026, 3, 26), QTime(8, 0)));
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);
    EXPECT_EQ(db().cash().getCashEntries(merkez).size(), 1);
}

// The end never lies before the start: a start picked past the end takes the end along, and the
// end's calendar opens no earlier than the start.
TEST_F(RecurringRulesScreenTest, AStartPickedPastTheEndTakesTheEndAlong)
{
    RecurringRule stored = rule(QStringLiteral("Kira"), merkez, 5);
    stored.endDate = QDate(2026, 12, 31).startOfDay().toMSecsSinceEpoch();
    db().cari().updateRecurringRule(stored);
    open();

    // Past the stored end of 31 December 2026, so the pair would be the wrong way round if the end
    // stayed.
    const QDate later(2027, 2, 1);
    QList<QDate> firsts;
    QStringList shown;
    ModalDriver answer([&](QWidget* dialog) {
        auto* form = qobject_cast<FormDialog*>(dialog);
        ASSERT_NE(form, nullptr);
        // Stands in for the calendar. It notes the earliest day offered at each call, answers the
        // first call, for the start, with the later date, and answers the second, for the end,
        // with the date it was opened on.
        form->setDatePicker([&](const QDate& initial, const QDate& first, const QDate&) {
            firsts << first;
            return std::optional<QDate>(firsts.size() == 1 ? later : initial);
        });
        in<QPushButton>(dialog, "ruleStart")->click();
        // The part after ": " is the bare date. Without its caption, the start's text can be
        // compared with the end's.
        shown << in<QPushButton>(dialog, "ruleStart")->text().section(QStringLiteral(": "), 1)
              << in<QPushButton>(dialog, "ruleEnd")->text().section(QStringLiteral(": "), 1);
        in<QPushButton>(dialog, "ruleEnd")->click();
        in<QPushButton>(dialog, "ruleSave")->click();
    });
    tap(0);
    // Two calls are expected, one for each button. The count is asserted because the next line
    // reads the second element.
    ASSERT_EQ(firsts.size(), 2);
    EXPECT_EQ(firsts.at(1), later);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0), shown.at(1));
    // Waits on the database itself, since the texts checked so far come from the dialog and say
    // nothing about the save.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return db().cari().getRecurringRules().first().startDate ==
               later.startOfDay().toMSecsSinceEpoch();
    }));
    EXPECT_EQ(db().cari().getRecurringRules().first().endDate,
              later.startOfDay().toMSecsSinceEpoch());
}

// "Sil" asks first; "Vazgeç" keeps the rule, "Sil" removes it and leaves what it posted.
TEST_F(RecurringRulesScreenTest, DeletingAsksAndLeavesThePostedEntries)
{
    rule(QStringLiteral("Kira"), merkez);
    ASSERT_EQ(RecurringRuleService::processOnStartup().posted, 1);
    RecurringRulesScreen* screen = open();
    // "No" has to come first, as "yes" removes the one rule both passes work on.
    for (const bool yes : {false, true}) {
        QStringList asked;
        ModalDriver answer([&](QWidget* dialog) {
            asked << in<QLabel>(dialog, "confirmTitle")->text()
                  << in<QLabel>(dialog, "confirmText")->text();
            in<QPushButton>(dialog, yes ? "confirmYesButton" : "confirmNoButton")->click();
        });
        choose(0, "ruleDeleteAction");
        // The question may appear only after choose() has returned, so its texts are awaited
        // before they are compared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
        EXPECT_EQ(asked, (QStringList{"Kira silinsin mi?",
                                      "Bu kural silinecek. Daha önce oluşturulmuş kasa "
                                      "hareketleri etkilenmez."}));
        if (yes) {
            // The empty model shows that the deletion has gone through. The count in the database
            // is read after it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 0; }));
        }
        EXPECT_EQ(db().cari().getRecurringRules().size(), yes ? 0 : 1);
    }
    EXPECT_TRUE(findIn<QWidget>(screen, "rulesEmpty")->isVisible());
    EXPECT_EQ(db().cash().getCashEntries(merkez).size(), 1);
}

// A rule the engine left unposted because its book was deleted is named above the cards with
// the way forward; moved to a book that is there, it is no longer named and posts at the next
// run.
TEST_F(RecurringRulesScreenTest, ARuleHeldUpByADeletedBookIsNamedUntilMovedToABook)
{
    // The rule is stored while its book still exists, and the book is deleted before the run,
    // which leaves the rule pointing to no book.
    const qint64 eski = db().cash().insertCashBook(CashBook(QStringLiteral("Eski")));
    rule(QStringLiteral("Aidat"), eski);
    rule(QStringLiteral("Kira"), merkez);
    db().cash().deleteCashBook(eski);
    // "Kira" posts and "Aidat" is passed over, so the count is 1 and not 2.
    ASSERT_EQ(RecurringRuleService::processOnStartup().posted, 1);
    RecurringRulesScreen* screen = open();
    auto* hint = findIn<QLabel>(screen, "rulesUnpostedHint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Aidat: Kasa bulunamadı; silinmiş olabilir. Kuralı "
                                           "düzenleyip bir kasa seçin."));
    // Both edges are mapped to the page's coordinates: the bottom of the notice must not reach
    // below the top of the list, or it would cover the first card.
    EXPECT_LE(hint->mapTo(screen, QPoint(0, hint->height())).y(),
              list->mapTo(screen, QPoint(0, 0)).y());
    keepPicture("rules_unposted.png");

    ModalDriver answer([&](QWidget* dialog) {
        auto* book = in<QComboBox>(dialog, "ruleBook");
        book->setCurrentIndex(book->findText(QStringLiteral("Merkez")));
        in<QPushButton>(dialog, "ruleSave")->click();
    });
    tap(0);
    // The notice has to go once the rule is saved with a book, without another run or a reopened
    // page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isHidden(); }));
    EXPECT_EQ(subtitle(0), QStringLiteral("Her ayın 5'i  ·  Merkez  ·  Kira"));

    const RecurringRuleService::Run run = RecurringRuleService::processOnStartup();
    // "Aidat" posts now, while "Kira" already carries this month's mark. Together with the first
    // run that makes the two entries counted in Merkez at the end.
    EXPECT_EQ(run.posted, 1);
    EXPECT_TRUE(run.skipped.isEmpty());
    // The run was started outside the page, and the open page still has to take up its result by
    // itself.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return subtitle(0).contains(QStringLiteral("Son üretim")); }));
    EXPECT_TRUE(hint->isHidden());
    EXPECT_EQ(db().cash().getCashEntries(merkez).size(), 2);
}

// Every other way out of the held-up state takes the rule off the notice at once, and only
// that rule: switched off, deleted, or its book back in place. A rule of a book deleted after
// the run posted is not named: the run did not skip it.
TEST_F(RecurringRulesScreenTest, AHeldUpRuleLeavesTheNoticeWhenNoLongerHeldUp)
{
    // A change gets the id of the held-up rule and the id its deleted book had, and uses what it
    // needs of the two.
    struct Case {
        const char* name;
        std::function<void(qint64 rule, qint64 book)> change;
    };
    const QList<Case> cases{
        {"switched off",
         [&](qint64 rule, qint64) {
             QCoro::waitFor(RecurringRuleOperations::setActive(rule, false));
         }},
        {"deleted",
         [&](qint64 rule, qint64) { QCoro::waitFor(RecurringRuleOperations::deleteRule(rule)); }},
        {"book back",
         [&](qint64, qint64 book) {
             // Under its old id, as a restored copy of the file would have it.
             const qint64 back = db().cash().insertCashBook(CashBook(QStringLiteral("Eski")));
             // The insert gives the new book an id of its own, so the row is then moved to the id
             // the rule still refers to.
             db().database().execute(QStringLiteral("UPDATE cash_books SET id = ? WHERE id = ?"),
                                     {book, back});
         }},
    };
    for (const Case& c : cases) {
        // Rules left by the case before would add to the counts of skipped rules and to the
        // notice.
        for (const RecurringRule& stored : db().cari().getRecurringRules()) {
            db().cari().deleteRecurringRule(*stored.id);
        }
        const qint64 eski = db().cash().insertCashBook(CashBook(QStringLiteral("Eski")));
        const qint64 aidat = *rule(QStringLiteral("Aidat"), eski).id;
        const qint64 depo = db().cash().insertCashBook(CashBook(QStringLiteral("Depo")));
        // A second held-up rule, which stays as it is, shows that a change removes one name from
        // the notice and leaves the other.
        rule(QStringLiteral("Bakım"), depo);
        db().cash().deleteCashBook(eski);
        db().cash().deleteCashBook(depo);
        ASSERT_EQ(RecurringRuleService::processOnStartup().skipped.size(), 2) << c.name;
        // Book and rule are made after the run and the book is deleted again. The rule has no book
        // either, but it is not in the run's list of skipped rules.
        const qint64 later = db().cash().insertCashBook(CashBook(QStringLiteral("Yeni")));
        rule(QStringLiteral("Kira"), later);
        db().cash().deleteCashBook(later);
        RecurringRulesScreen* screen = open();
        auto* hint = findIn<QLabel>(screen, "rulesUnpostedHint");
        EXPECT_EQ(hint->text().count(QStringLiteral("Kasa bulunamadı")), 2) << c.name;
        EXPECT_FALSE(hint->text().contains(QStringLiteral("Kira"))) << c.name;

        // The change goes past the page, through the operations or straight to the database, so
        // the page has to notice it without a click.
        c.change(aidat, eski);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hint->text().contains("Aidat"); })) << c.name;
        EXPECT_EQ(hint->text(), QStringLiteral("Bakım: Kasa bulunamadı; silinmiş olabilir. "
                                               "Kuralı düzenleyip bir kasa seçin."))
            << c.name;
        // c.name is a plain character pointer; comparing it with a std::string compares the text
        // and not the addresses.
        if (c.name == std::string("book back")) {
            // The rule posts at the next run into the book that is back.
            EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 1);
            EXPECT_EQ(db().cash().getCashEntries(eski).size(), 1);
        }
        // Takes the page off the stack, so the next case opens a new one with its own notice.
        ASSERT_TRUE(stack->pop()) << c.name;
    }
}

// A failed read shows its sentence instead of the list, with no way to add.
TEST_F(RecurringRulesScreenTest, ARuleThatCannotBeStoredSaysWhyAndShowsTheDialogAgainAsTyped)
{
    rule(QStringLiteral("Kira"), merkez);
    RecurringRulesScreen* screen = open();
    // The first pass adds a rule and the second edits the stored one, so the trigger is set on
    // INSERT and then on UPDATE.
    for (const bool added : {true, false}) {
        // RAISE(ABORT) makes SQLite refuse the statement with a constraint error, which is why the
        // snack bar is compared with the sentence for SQLITE_CONSTRAINT. Reading still works, so
        // the page itself stays usable.
        db().database().executeScript(
            QStringLiteral("CREATE TRIGGER fail BEFORE %1 ON recurring_rules "
                           "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                .arg(added ? QStringLiteral("INSERT") : QStringLiteral("UPDATE")));
        QString reopened;
        // Two callbacks: the first fills in the dialog and saves, the second gets the dialog shown
        // after the refusal and notes what its description field holds.
        ReshownDialog answer(
            [&](QWidget* dialog) {
                in<QLineEdit>(dialog, "ruleDescription")->setText(QStringLiteral("Ofis Kirası"));
                in<QLineEdit>(dialog, "ruleAmount")->setText(QStringLiteral("1500"));
                in<QPushButton>(dialog, "ruleSave")->click();
            },
            [&](QWidget* second) { reopened = in<QLineEdit>(second, "ruleDescription")->text(); });
        if (added) {
            findIn<QPushButton>(screen, "rule-add-fab")->click();
        } else {
            tap(0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reopened.isEmpty(); })) << added;
        EXPECT_EQ(reopened, QStringLiteral("Ofis Kirası")) << added;
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << added << ": " << snack().toStdString();
        // The next pass creates a trigger of the same name, which would fail while this one
        // exists.
        db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
    }
    // Neither pass may leave a trace: no added rule, and the edited one still has its old
    // description.
    const QList<RecurringRule> rules = db().cari().getRecurringRules();
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules.first().description, QStringLiteral("Kira"));
}

// The table is dropped before the page opens, so the page's first read already fails. The page
// must then show its error panel and hide the button for adding.
TEST_F(RecurringRulesScreenTest, AFailedReadShowsItsSentence)
{
    db().database().executeScript(QStringLiteral("DROP TABLE recurring_rules"));
    RecurringRulesScreen* screen = open();
    auto* error = findIn<QWidget>(screen, "rulesError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(findIn<QPushButton>(screen, "rule-add-fab")->isVisible());
    QStringList texts;
    for (const QLabel* label : error->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Kurallar okunamadı")));
    // The expected sentence comes from making the same read fail once more, so the test does not
    // repeat the wording of the database error.
    EXPECT_TRUE(texts.contains(readFailure(RecurringRuleOperations::rules())))
        << texts.join(QLatin1Char('|')).toStdString();
    keepPicture("rules_error.png");
}
}  // namespace
