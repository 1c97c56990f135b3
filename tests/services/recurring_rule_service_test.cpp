/*
 * Checks when a recurring rule is due and what posting it writes to the database. The first tests
 * ask isDue() and due() about rules built in memory; the others store rules, set a fake clock and
 * call processOnStartup(), then read back the cash entries, the month mark on the rule, the
 * activity log and the change announcements. The month mark ties the runs together: it is stored
 * with the entry and keeps the rule from being posted again in the same month. The fixture fixes
 * the time zone and the clock, so results do not depend on the machine or the day.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "services/recurring_rule_service.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

// Builds a local time, so its meaning as milliseconds depends on the time zone in force when it is
// called.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

qint64 ms(const QDateTime& moment)
{
    return moment.toMSecsSinceEpoch();
}

// The default start is worked out at each call, so it follows the zone the fixture has set. The
// category and the note are fixed; the note differs from the description so that a test can tell
// which of the two ends up in the cash entry.
RecurringRule rule(const QString& description, double amount, bool income, qint64 book, int day = 1,
                   qint64 start = ms(at(2026, 1, 1)))
{
    return RecurringRule(description, amount, income, book, QStringLiteral("Kira"), day, start,
                         std::nullopt, QStringLiteral("kendi notu"));
}

}  // namespace

// Each test starts at 10:30 on 20 March 2026 with one cash book and no rules.
class RecurringRuleServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // After the environment, which puts the system clock back.
        m_clock = std::make_unique<FakeClock>(at(2026, 3, 20, 10, 30));
        merkez = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    RecurringRule add(const RecurringRule& r) { return db().cari().insertRecurringRule(r); }
    // Reads the rule again from the database, so a test sees what was saved and not its own copy.
    // A missing rule throws, which fails the test with a clear reason.
    RecurringRule stored(qint64 id)
    {
        for (const RecurringRule& r : db().cari().getRecurringRules()) {
            if (r.id == id) return r;
        }
        throw StateError(QStringLiteral("kural yok"));
    }
    QList<CashEntry> entries(qint64 book) { return db().cash().getCashEntries(book); }

    FakeClock& clock() { return *m_clock; }

    // Month marks are local midnights, so the zone matters: 1 March 00:00 in Istanbul is 28
    // February 21:00 in UTC, a different month. As a member it is set up before SetUp() builds any
    // times.
    LocalTimeZone zone{"Europe/Istanbul"};
    std::unique_ptr<FakeClock> m_clock;
    qint64 merkez = 0;
};

// Each row changes one condition around the same base. A start on 25 March does not hold back a
// rule with day 10 on 12 March, because only the month of the start counts. An end of 15 March
// 00:00 does stop it at 09:00 that day, because the end is compared to the moment.
TEST_F(RecurringRuleServiceTest, DueTestComparesTheStartByMonthAndTheEndAsAFullMoment)
{
    struct Case {
        const char* name;
        QDateTime now;
        int day;
        QDateTime start;
        std::optional<QDateTime> end;
        // The mark of the last posting, given as the first day of its month; empty for a rule that
        // was never posted.
        std::optional<QDateTime> lastMonth;
        bool active;
        bool due;
    };
    const QDateTime march = at(2026, 3, 1);
    const Case cases[] = {
        {"new rule, day passed", at(2026, 3, 20, 10), 5, march, {}, {}, true, true},
        {"day not reached", at(2026, 3, 4, 23, 59), 5, march, {}, {}, true, false},
        {"day reached at midnight", at(2026, 3, 5), 5, march, {}, {}, true, true},
        {"inactive", at(2026, 3, 20), 5, march, {}, {}, false, false},
        {"start later in this month", at(2026, 3, 12), 10, at(2026, 3, 25), {}, {}, true, true},
        {"start next month", at(2026, 3, 28), 10, at(2026, 4, 1), {}, {}, true, false},
        {"end day's midnight, on that day",
         at(2026, 3, 15, 9),
         15,
         march,
         at(2026, 3, 15),
         {},
         true,
         false},
        {"exactly the end moment", at(2026, 3, 15), 15, march, at(2026, 3, 15), {}, true, true},
        {"end later that day", at(2026, 3, 15, 9), 15, march, at(2026, 3, 15, 18), {}, true, true},
        {"posted this month", at(2026, 3, 20), 5, march, {}, march, true, false},
        {"posted last month", at(2026, 3, 20), 5, march, {}, at(2026, 2, 1), true, true},
        {"posted three months ago", at(2026, 3, 20), 5, march, {}, at(2025, 12, 1), true, true},
    };
    for (const Case& c : cases) {
        RecurringRule r = rule(QStringLiteral("Kira"), 100, false, merkez, c.day, ms(c.start));
        // rule() leaves the end and the mark unset, so only the rows that name them get them.
        if (c.end) r.endDate = ms(*c.end);
        if (c.lastMonth) r.lastGeneratedMonth = ms(*c.lastMonth);
        r.active = c.active;
        EXPECT_EQ(RecurringRuleService::isDue(r, c.now), c.due) << c.name;
        // The list filter has to agree with the single test, in both directions.
        EXPECT_EQ(RecurringRuleService::due({r}, c.now).size(), c.due ? 1 : 0) << c.name;
    }
}

// On 10 March the days 1 and 2 have come and 20 has not. Z staying ahead of A shows that the
// result is neither sorted by name nor by day. due() is called without a moment here and takes it
// from the clock.
TEST_F(RecurringRuleServiceTest, DueKeepsTheGivenOrder)
{
    clock().set(at(2026, 3, 10));
    const QList<RecurringRule> rules = {rule(QStringLiteral("Z"), 1, true, merkez, 1),
                                        rule(QStringLiteral("Geç"), 2, true, merkez, 20),
                                        rule(QStringLiteral("A"), 3, true, merkez, 2)};
    QStringList names;
    for (const RecurringRule& r : RecurringRuleService::due(rules)) {
        names.append(r.description);
    }
    EXPECT_EQ(names, (QStringList{"Z", "A"}));
}

TEST_F(RecurringRuleServiceTest, ADueRuleIsPostedOnceAMonthWithItsLogLinesAfterTheCommit)
{
    struct Case {
        const char* name;
        bool income;
        QString cashAction;
    };
    const Case cases[] = {
        {"expense", false, "Kasa gideri eklendi"},
        {"income", true, "Kasa geliri eklendi"},
    };
    for (const Case& c : cases) {
        // Both rows share one database, so the first row's traces have to go before the second is
        // counted. The cash book is kept, because the rule refers to its id.
        db().database().executeScript(QStringLiteral(
            "DELETE FROM cash_entries; DELETE FROM activity_log; DELETE FROM recurring_rules;"));
        // The end of the loop moves the clock to 31 March, so it is set back for the second row.
        clock().set(at(2026, 3, 20, 10, 30));
        const RecurringRule r = add(rule(QStringLiteral("Ofis kirası"), 1500, c.income, merkez, 5));
        // Created after the rule is stored, so that only the changes made by the run are counted.
        ChangeRecorder recorder;

        EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 1) << c.name;

        const QList<CashEntry> posted = entries(merkez);
        ASSERT_EQ(posted.size(), 1) << c.name;
        EXPECT_EQ(posted[0].amount, 1500) << c.name;
        EXPECT_EQ(posted[0].isIncome, c.income) << c.name;
        EXPECT_EQ(posted[0].note, QStringLiteral("Ofis kirası")) << c.name;
        EXPECT_EQ(posted[0].category, QStringLiteral("Kira")) << c.name;
        EXPECT_EQ(posted[0].ts, clock().now()) << c.name;
        EXPECT_FALSE(posted[0].projectId.has_value()) << c.name;
        // The mark is the start of the month, 1 March 00:00, although the posting happened on the
        // 20th.
        EXPECT_EQ(stored(*r.id).lastGeneratedMonth, ms(at(2026, 3, 1))) << c.name;
        EXPECT_EQ(stored(*r.id).note, QStringLiteral("kendi notu")) << c.name;
        EXPECT_EQ(activityLines(),
                  (QList<LogLine>{{c.cashAction, "Merkez · 1500.00 ₺ · Ofis kirası"},
                                  {"Tekrarlayan işlem oluşturuldu", "Ofis kirası · 1500.00 ₺"}}))
            << c.name;
        // The entry, the mark and both log lines make one announcement. It comes outside the
        // transaction, when the two log lines can already be read, so a listener that reloads sees
        // the finished state.
        ASSERT_EQ(recorder.announcements().size(), 1) << c.name;
        EXPECT_FALSE(recorder.announcements()[0].inTransaction) << c.name;
        EXPECT_EQ(recorder.announcements()[0].logLines, 2) << c.name;

        // Later the same month: nothing more, and nothing announced.
        clock().set(at(2026, 3, 31, 23, 59));
        // The rule's day is still in the past, so only the month mark keeps this run from posting
        // a second time.
        EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 1) << c.name;
        EXPECT_EQ(recorder.announcements().size(), 1) << c.name;
    }
}

// A book deleted after the rule was made takes no entry: the rule says so, writes nothing and
// stays due, while the other rules post; moved to a book that is there, it posts.
TEST_F(RecurringRuleServiceTest, ARuleWhoseBookIsGoneWritesNothingAndStaysDue)
{
    // Both rules have day 5 and the clock stands on the 20th, so both are due; they differ only in
    // whether their book still exists.
    const qint64 eski = db().cash().insertCashBook(CashBook(QStringLiteral("Eski")));
    RecurringRule aidat = add(rule(QStringLiteral("Aidat"), 250, false, eski, 5));
    add(rule(QStringLiteral("Kira"), 1000, false, merkez, 5));
    db().cash().deleteCashBook(eski);

    const RecurringRuleService::Run run = RecurringRuleService::processOnStartup();

    EXPECT_EQ(run.posted, 1);
    // The skipped rule is reported by its description and the reason, and the run goes on without
    // throwing.
    EXPECT_EQ(run.skipped, QStringList{"Aidat: Kasa bulunamadı; silinmiş olabilir."});
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    EXPECT_EQ(entries(merkez)[0].note, QStringLiteral("Kira"));
    // No mark is what keeps the rule due for a later run in the same month.
    EXPECT_FALSE(stored(*aidat.id).lastGeneratedMonth.has_value());
    EXPECT_EQ(activityLines(),
              (QList<LogLine>{{"Kasa gideri eklendi", "Merkez · 1000.00 ₺ · Kira"},
                              {"Tekrarlayan işlem oluşturuldu", "Kira · 1000.00 ₺"}}));

    // The copy returned by add() carries the id, so the edit reaches the stored rule. Of the two
    // rules only this one is still unmarked, which is why the next run posts exactly one.
    aidat.bookId = merkez;
    db().cari().editRecurringRule(aidat);
    const RecurringRuleService::Run moved = RecurringRuleService::processOnStartup();
    EXPECT_EQ(moved.posted, 1);
    EXPECT_TRUE(moved.skipped.isEmpty());
    EXPECT_EQ(entries(merkez).size(), 2);
}

TEST_F(RecurringRuleServiceTest, MissedMonthsAreNotMadeUp)
{
    RecurringRule r = rule(QStringLiteral("Abonelik"), 99.9, false, merkez, 1);
    // December, January and February lie between this mark and the clock's March. A single entry
    // is expected once the rule is active again, not one for each month passed over.
    r.lastGeneratedMonth = ms(at(2025, 11, 1));
    r.active = false;
    r = add(r);
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);

    r.active = true;
    db().cari().updateRecurringRule(r);
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 1);
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);
    EXPECT_EQ(entries(merkez).size(), 1);

    // Next month it is due again from its day.
    clock().set(at(2026, 4, 1, 0, 0, 1));
    // One second into 1 April the rule's day has come and the mark still says March, so both
    // conditions for a new posting hold.
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 1);
    EXPECT_EQ(entries(merkez).size(), 2);
    EXPECT_EQ(stored(*r.id).lastGeneratedMonth, ms(at(2026, 4, 1)));
}

TEST_F(RecurringRuleServiceTest, AFailureBetweenEntryAndMarkPostsNothingForThatRule)
{
    const RecurringRule aidat = add(rule(QStringLiteral("Aidat"), 250, false, merkez, 1));
    const RecurringRule kira = add(rule(QStringLiteral("Kira"), 1000, false, merkez, 1));
    // Makes the database refuse the month mark of one rule, after its cash entry has been written.
    // The entry must then be rolled back with it; otherwise the next run would post the same month
    // twice.
    db().database().executeScript(QStringLiteral(
        "CREATE TRIGGER fail BEFORE UPDATE ON recurring_rules WHEN NEW.description = 'Kira' "
        "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    ChangeRecorder recorder;

    // Unlike a missing book, a database error is not put in the skipped list but ends the run.
    EXPECT_THROW(RecurringRuleService::processOnStartup().posted, DatabaseError);

    // "Aidat" (first by description) stays posted; "Kira" left neither entry nor mark.
    ASSERT_EQ(entries(merkez).size(), 1);
    EXPECT_EQ(entries(merkez)[0].note, QStringLiteral("Aidat"));
    // Each rule has a transaction of its own, so the failure of the second does not undo the
    // first.
    EXPECT_TRUE(stored(*aidat.id).lastGeneratedMonth.has_value());
    EXPECT_FALSE(stored(*kira.id).lastGeneratedMonth.has_value());
    EXPECT_EQ(activityLines(),
              (QList<LogLine>{{"Kasa gideri eklendi", "Merkez · 250.00 ₺ · Aidat"},
                              {"Tekrarlayan işlem oluşturuldu", "Aidat · 250.00 ₺"}}));
    // Only the rule that was committed is announced; the one rolled back stays silent.
    EXPECT_EQ(recorder.announcements().size(), 1);

    // The next run posts only what is still due.
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
    // Aidat carries its mark from the failed run, so only Kira is posted now, and the run after
    // that finds nothing.
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 1);
    EXPECT_EQ(entries(merkez).size(), 2);
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);
}

TEST_F(RecurringRuleServiceTest, NothingDueWritesNothing)
{
    // With no rules stored at all the run is a quiet zero; the second run below has a rule, but
    // its day 25 has not come on the 20th.
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);
    add(rule(QStringLiteral("Maaş"), 30000, false, merkez, 25));
    ChangeRecorder recorder;
    EXPECT_EQ(RecurringRuleService::processOnStartup().posted, 0);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_TRUE(activityLines().isEmpty());
    // A run that posts nothing must not announce a change either.
    EXPECT_TRUE(recorder.announcements().isEmpty());
}
