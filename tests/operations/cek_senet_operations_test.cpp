/*
 * Exercises cheque and note papers and recurring rules through their operations, then reads the
 * stored rows, cash entries and activity lines back from the database. SetUp puts a local
 * repository over that same database and adds one bank book, one plain cash book and one customer,
 * whose ids the tests share. Results expected to succeed go through valueOf, expected refusals
 * through failureOf, which yields the message to compare. The client test stores its paper first
 * and logs in to the office afterwards, because from then on its writes are refused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/employee.h"
#include "operations/cek_senet_operations.h"
#include "operations/client_offers.h"
#include "operations/recurring_rule_operations.h"
#include "server/orvo_server.h"
#include "support/db_probe.h"
#include "support/office_login.h"
#include "support/test_environment.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

// Operations and direct queries work on one database here, so what an operation claims to have
// done can be checked against the rows themselves. GoogleTest builds a new fixture object for each
// test, so the three ids start at 0 and are filled again by SetUp.
class CekSenetOperationsTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base goes first because the repository and the inserts below already use the
        // database.
        TestEnvironment::SetUp();
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        // The two books differ in isBank: ziraat has it set, kasa does not. The portfolio test
        // needs both to tell a filtered list from a full one.
        CashBook bank(QStringLiteral("Ziraat"));
        bank.isBank = true;
        ziraat = db().cash().insertCashBook(bank);
        kasa = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
        customer =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
                 .id;
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the server and the repository built over the
        // database go before the base cleans up. This runs after each test, including those that
        // never log in to the office.
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // Goes through the operation instead of a plain insert, so the paper starts as a user's would.
    // The default 1250.5 is also written into the expected entry amount and the "1250.50 ₺" log
    // line below; change them together.
    CekSenet paper(CekSenetYon yon, double amount = 1250.5)
    {
        return valueOf(CekSenetOperations::add(CekSenet(yon, CekSenetTuru::cek, customer, amount,
                                                        1'800'000'000'000,
                                                        QStringLiteral("Akbank 12"), QString())));
    }
    // Reads the row afresh so that tests compare against the database and not against a returned
    // object. An unknown id marks the test as failed but does not stop it: ADD_FAILURE is used
    // since a fatal assertion cannot sit in a function that returns a value, and the caller goes
    // on with an empty paper.
    static CekSenet stored(qint64 id)
    {
        for (const CekSenet& p : db().cari().getCekSenetler()) {
            if (p.id == id) {
                return p;
            }
        }
        ADD_FAILURE() << "no paper " << id;
        return {};
    }
    // Looks at one book alone, so an entry booked into the wrong book shows up as a missing one.
    static QList<CashEntry> entriesOf(qint64 book) { return db().cash().getCashEntries(book); }

    qint64 ziraat = 0;
    qint64 kasa = 0;
    qint64 customer = 0;
};

TEST_F(CekSenetOperationsTest, ThePortfolioOffersOnlyBankAccountsAndANewPaperStartsInIt)
{
    // The typed paper pretends to be collected already, with a book and an entry id, to show that
    // add resets all three instead of storing them. Its amount, 99.999, rounds to 100.00.
    CekSenet typed(CekSenetYon::alinan, CekSenetTuru::senet, customer, 99.999, 5, {}, {});
    typed.status = CekSenetDurumu::tahsilEdildi;
    typed.bookId = ziraat;
    typed.cashEntryId = 77;
    const CekSenet added = valueOf(CekSenetOperations::add(typed));
    EXPECT_EQ(added.status, CekSenetDurumu::portfoyde);
    EXPECT_FALSE(added.bookId);
    EXPECT_FALSE(added.cashEntryId);
    // The typed amount is kept in whole kuruş.
    EXPECT_EQ(added.amount, 100.0);

    const CekSenetOperations::Portfolio portfolio = valueOf(CekSenetOperations::portfolio());
    // Fatal on purpose: first() on an empty list is undefined. The one book expected is ziraat;
    // kasa must be filtered out.
    ASSERT_EQ(portfolio.bankBooks.size(), 1);
    EXPECT_EQ(portfolio.bankBooks.first().id, ziraat);
    ASSERT_EQ(portfolio.papers.size(), 1);
    EXPECT_EQ(portfolio.papers.first(), added);
    // Adding a paper moves no money, even though the typed status said collected.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);

    // 0.004 is above zero but rounds to 0 kuruş, so it must be refused like 0 and -5. The row
    // count afterwards stays at the one paper added above.
    for (const double bad : {0.0, -5.0, 0.004}) {
        EXPECT_EQ(failureOf(CekSenetOperations::add(
                      CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, customer, bad, 5, {}, {}))),
                  QStringLiteral("Geçerli bir tutar girin"));
    }
    EXPECT_EQ(count(QStringLiteral("cek_senet")), 1);
}

// One paper through a series of status changes: how many entries each step leaves, and the
// log lines it writes.
TEST_F(CekSenetOperationsTest, APaperBooksItsMoneyOnceOnTheFirstCollectionWithABook)
{
    // The entries field is the total in the bank book after the step, not the number the step
    // added, while lines holds just what that step logs.
    struct Step {
        const char* name;
        CekSenetDurumu status;
        bool withBook;
        int entries;
        QList<LogLine> lines;
    };
    // One booking writes two lines. Steps that book nothing expect an empty list instead.
    const QList<LogLine> collected{
        {"Kasa geliri eklendi", "Ziraat · 1250.50 ₺ · Çek/senet tahsilatı"},
        {"Gelir eklendi", "Çek/senet tahsilatı"}};
    struct Series {
        const char* name;
        QList<Step> steps;
    };
    // Money is booked when the status changes to collected with a book given and the paper has no
    // entry yet. In the second series the book arrives while the status is already collected, so
    // nothing is booked; after dishonoured, the next change to collected books 1. In the first
    // series the entry survives the way back to the portfolio, so collecting again adds none.
    const Series series[] = {
        {"collected, back and again",
         {{"collected", CekSenetDurumu::tahsilEdildi, true, 1, collected},
          {"back in the portfolio", CekSenetDurumu::portfoyde, true, 1, {}},
          {"collected again", CekSenetDurumu::tahsilEdildi, true, 1, {}}}},
        {"collected without a book, then a book",
         {{"collected with —", CekSenetDurumu::tahsilEdildi, false, 0, {}},
          {"a book in the same status", CekSenetDurumu::tahsilEdildi, true, 0, {}},
          {"dishonoured", CekSenetDurumu::karsiliksiz, true, 0, {}},
          {"collected after another status", CekSenetDurumu::tahsilEdildi, true, 1, collected}}},
        {"returned, then collected",
         {{"returned", CekSenetDurumu::iadeEdildi, true, 0, {}},
          {"collected", CekSenetDurumu::tahsilEdildi, true, 1, collected}}},
    };
    for (const Series& s : series) {
        SCOPED_TRACE(s.name);
        // The series share one database. Without this, the entry of the previous series would
        // still be in ziraat and the expected 1 would be 2. Papers may stay, as stored looks them
        // up by id.
        db().database().execute(QStringLiteral("DELETE FROM cash_entries"));
        const CekSenet added = paper(CekSenetYon::alinan);
        // Carries the entry's id from step to step within one series.
        std::optional<qint64> firstEntry;
        for (const Step& step : s.steps) {
            SCOPED_TRACE(step.name);
            // The log keeps growing over all series, so its length is noted before the change and
            // mid(before) then gives this step's lines alone.
            const qsizetype before = activityLines().size();
            const CekSenet changed = valueOf(CekSenetOperations::changeStatus(
                *added.id, step.status,
                step.withBook ? std::optional<qint64>(ziraat) : std::nullopt));
            // The returned paper must match the row, including the entry id set during booking.
            EXPECT_EQ(changed, stored(*added.id));
            EXPECT_EQ(changed.status, step.status);
            // The book follows the latest call even when no money is booked: passing none clears
            // it.
            EXPECT_EQ(changed.bookId, step.withBook ? std::optional<qint64>(ziraat) : std::nullopt);
            const QList<CashEntry> entries = entriesOf(ziraat);
            ASSERT_EQ(entries.size(), step.entries);
            EXPECT_EQ(activityLines().mid(before), step.lines);
            if (!entries.isEmpty()) {
                const CashEntry& entry = entries.first();
                EXPECT_TRUE(entry.isIncome);
                EXPECT_EQ(entry.amount, 1250.5);
                EXPECT_EQ(entry.note, QStringLiteral("Çek/senet tahsilatı"));
                EXPECT_EQ(entry.category, QStringLiteral("Çek/Senet"));
                // The id is kept, also through later changes.
                EXPECT_EQ(changed.cashEntryId, entry.id);
                // A count of 1 would also fit an entry that was removed and booked anew; comparing
                // ids is there to notice the swap.
                if (firstEntry) {
                    EXPECT_EQ(entry.id, firstEntry);
                }
                firstEntry = entry.id;
            } else {
                EXPECT_FALSE(changed.cashEntryId);
            }
        }
    }
}

TEST_F(CekSenetOperationsTest, AGivenNotePaidBooksAnExpense)
{
    const CekSenet given = paper(CekSenetYon::verilen, 400);
    // The same status serves both directions: on a given paper it means paid, so the entry is an
    // expense and its note and log lines change with it.
    valueOf(CekSenetOperations::changeStatus(*given.id, CekSenetDurumu::tahsilEdildi, ziraat));
    const QList<CashEntry> entries = entriesOf(ziraat);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries.first().isIncome);
    EXPECT_EQ(entries.first().note, QStringLiteral("Çek/senet ödemesi"));
    EXPECT_EQ(activityLines(),
              (QList<LogLine>{{"Kasa gideri eklendi", "Ziraat · 400.00 ₺ · Çek/senet ödemesi"},
                              {"Gider eklendi", "Çek/senet ödemesi"}}));
    EXPECT_EQ(stored(*given.id).durumLabel(), QStringLiteral("Ödendi"));
}

// A failing cash write leaves the paper as it was: no status half stored, no entry, no line.
TEST_F(CekSenetOperationsTest, AFailedBookingLeavesThePaperAsItWas)
{
    const CekSenet added = paper(CekSenetYon::alinan);
    // The trigger makes inserts into cash_entries fail while the paper's own table stays writable,
    // so a status stored ahead of the entry would be caught here.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cash_entries "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    EXPECT_FALSE(
        failureOf(CekSenetOperations::changeStatus(*added.id, CekSenetDurumu::tahsilEdildi, ziraat))
            .isEmpty());
    // Compares the whole paper, so a book or entry id left behind fails as well as a status.
    EXPECT_EQ(stored(*added.id), added);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_TRUE(activityLines().isEmpty());

    // The same call now goes through and books 1 entry, which shows that the failed attempt
    // neither blocks nor doubles a retry.
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
    valueOf(CekSenetOperations::changeStatus(*added.id, CekSenetDurumu::tahsilEdildi, ziraat));
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);

    // A paper deleted meanwhile is no change of status.
    valueOf(CekSenetOperations::deletePaper(*added.id));
    // Deleting the paper takes the entry it booked along: the count falls from 1 to 0.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_EQ(failureOf(CekSenetOperations::changeStatus(*added.id, CekSenetDurumu::portfoyde,
                                                         std::nullopt)),
              QStringLiteral("Çek/senet bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("cek_senet")), 0);
}

TEST_F(CekSenetOperationsTest, AnEditKeepsTheMonthMarkAndTheSwitchFlipsOnlyTheFlag)
{
    // The spaces around the description and the category are there to be trimmed by add.
    RecurringRule typed(QStringLiteral("  Ofis Kirası "), 15000, false, kasa,
                        QStringLiteral(" Kira "), 5, 1000, std::nullopt, QStringLiteral("not"));
    typed.active = false;
    typed.lastGeneratedMonth = 42;
    const RecurringRule added = valueOf(RecurringRuleOperations::add(typed));
    // A new rule is active and never posted, whatever the typed one held.
    EXPECT_TRUE(added.active);
    EXPECT_FALSE(added.lastGeneratedMonth);
    EXPECT_EQ(added.description, QStringLiteral("Ofis Kirası"));
    EXPECT_EQ(added.category, QStringLiteral("Kira"));

    // The engine posts meanwhile; the editor still holds the rule as it read it.
    RecurringRule posted = added;
    // Written straight to the repository, past the operations, to stand for a posting made while
    // an editor is open.
    posted.lastGeneratedMonth = 1'700'000'000'000;
    db().cari().updateRecurringRule(posted);
    // Copied from added and not from posted, so its month mark is still empty. The edit has to
    // keep the mark found in the row; storing the empty one would make the rule look never posted.
    RecurringRule edited = added;
    edited.dayOfMonth = 20;
    edited.amount = 16000;
    edited.endDate = 2'000'000'000'000;
    valueOf(RecurringRuleOperations::edit(edited));
    RecurringRule now = db().cari().getRecurringRules().first();
    EXPECT_EQ(now.lastGeneratedMonth, posted.lastGeneratedMonth);
    EXPECT_EQ(now.dayOfMonth, 20);
    EXPECT_EQ(now.amount, 16000);
    EXPECT_EQ(now.endDate, edited.endDate);
    EXPECT_TRUE(now.active);

    // Takes an id and a flag, no rule object, so a stale copy cannot overwrite the other fields.
    valueOf(RecurringRuleOperations::setActive(*added.id, false));
    now = db().cari().getRecurringRules().first();
    EXPECT_FALSE(now.active);
    EXPECT_EQ(now.lastGeneratedMonth, posted.lastGeneratedMonth);

    // Blanks are trimmed before the check, so two spaces count as no description.
    edited.description = QStringLiteral("  ");
    EXPECT_EQ(failureOf(RecurringRuleOperations::edit(edited)), QStringLiteral("Açıklama girin"));
    valueOf(RecurringRuleOperations::deleteRule(*added.id));
    // A rule that is gone must be reported, not passed over as an update that touched no row.
    EXPECT_EQ(failureOf(RecurringRuleOperations::setActive(*added.id, true)),
              QStringLiteral("Kural bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("recurring_rules")), 0);
}

// On a client the papers and the rules are refused with the table's sentence, and nothing is
// written to this machine's file.
TEST_F(CekSenetOperationsTest, AClientIsRefusedEveryWrite)
{
    // Has to come before the login: afterwards add is refused and there would be no paper to
    // change or delete.
    const CekSenet added = paper(CekSenetYon::alinan);
    ASSERT_TRUE(logInToOffice(QStringLiteral("kasiyer"), QStringLiteral("patron")));
    ASSERT_TRUE(ClientOffers::isClient());
    // The expected sentences come from the table itself, so rewording them there does not break
    // this test. They must not be empty, or the comparisons below would say nothing about a reason
    // being given.
    const QString papers = ClientOffers::why(QStringLiteral("ceksenet"));
    const QString rules = ClientOffers::why(QStringLiteral("kasa.tekrarlayanIslemler"));
    ASSERT_FALSE(papers.isEmpty());
    ASSERT_FALSE(rules.isEmpty());
    EXPECT_EQ(failureOf(CekSenetOperations::add(added)), papers);
    EXPECT_EQ(failureOf(CekSenetOperations::changeStatus(*added.id, CekSenetDurumu::tahsilEdildi,
                                                         ziraat)),
              papers);
    EXPECT_EQ(failureOf(CekSenetOperations::deletePaper(*added.id)), papers);
    EXPECT_EQ(failureOf(RecurringRuleOperations::add(
                  RecurringRule(QStringLiteral("Kira"), 10, false, kasa, {}, 1, 0, {}, {}))),
              rules);
    // The 1 is the paper stored before the login; it is still in the portfolio, so neither the
    // status change nor the deletion reached the local file.
    EXPECT_EQ(count(QStringLiteral("cek_senet")), 1);
    EXPECT_EQ(stored(*added.id).status, CekSenetDurumu::portfoyde);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_EQ(count(QStringLiteral("recurring_rules")), 0);
}

}  // namespace
