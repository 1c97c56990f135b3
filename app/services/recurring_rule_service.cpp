/*
 * Posts due recurring rules as cash entries. processOnStartup picks the rules due now and hands
 * each id to post, which reads the rule again and writes the entry and the month mark in one
 * transaction. Refused rules are gathered twice: in the returned Run, and in a process-wide
 * LastRun behind a mutex, from which skippedAtLastRun answers for the database file in use.
 */
#include "services/recurring_rule_service.h"

#include <QMutex>
#include <QMutexLocker>

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "utils/refused_input.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"

namespace {

// The latest run's skipped rules with the file they were read from.
struct LastRun {
    // Held for each access to the two fields below.
    QMutex mutex;
    QString file;
    QList<RecurringRuleService::Skipped> skipped;
};

LastRun& lastRun()
{
    static LastRun kept;
    return kept;
}

void startRun(const QString& file)
{
    LastRun& kept = lastRun();
    const QMutexLocker lock(&kept.mutex);
    // File and list change under one lock, so a reader cannot pair the new file with the old run's
    // rules.
    kept.file = file;
    kept.skipped.clear();
}

void keepSkipped(RecurringRuleService::Skipped skipped)
{
    LastRun& kept = lastRun();
    const QMutexLocker lock(&kept.mutex);
    kept.skipped.append(std::move(skipped));
}

}  // namespace

bool RecurringRuleService::isDue(const RecurringRule& rule, const QDateTime& now)
{
    // Day and month are judged in local time, the calendar the user sees.
    const QDateTime local = now.toLocalTime();
    const qint64 nowMs = local.toMSecsSinceEpoch();
    // The start counts from its month's first moment: a rule for day 5 that starts on 20 March is
    // already due on 20 March.
    const qint64 startMonth =
        RecurringRule::monthStartMs(QDateTime::fromMSecsSinceEpoch(rule.startDate));
    // The day test is "reached", not "equal", so a run on the 9th still posts a rule for the 5th.
    // A mark from March lies before 1 April, which makes the rule due again in April; a missing
    // end date or mark sets no limit.
    return rule.active && local.date().day() >= rule.dayOfMonth && nowMs >= startMonth &&
           (!rule.endDate || nowMs <= *rule.endDate) &&
           (!rule.lastGeneratedMonth ||
            *rule.lastGeneratedMonth < RecurringRule::monthStartMs(local));
}

QList<RecurringRule> RecurringRuleService::due(const QList<RecurringRule>& rules,
                                               const QDateTime& now)
{
    QList<RecurringRule> result;
    for (const RecurringRule& rule : rules) {
        if (isDue(rule, now)) {
            result.append(rule);
        }
    }
    return result;
}

QList<RecurringRule> RecurringRuleService::due(const QList<RecurringRule>& rules)
{
    return due(rules, Clock::now());
}

RecurringRuleService::Run RecurringRuleService::processOnStartup()
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const QString file = helper.dbFilePath();
    Run run;
    // A run that fails part way still keeps the rules it skipped before the failure.
    startRun(file);
    for (const RecurringRule& rule : due(helper.cari().getRecurringRules())) {
        const auto skip = [&](const AppError& refusal) {
            const QString text = rule.description + QStringLiteral(": ") + refusal.message();
            run.skipped.append(text);
            keepSkipped({rule.id.value_or(0), rule.bookId, text});
        };
        // One rule's deleted book, or a book that could not hold one more entry, does not keep
        // the other rules from posting.
        try {
            // False means the rule was no longer due when read again; it then counts as neither
            // posted nor skipped.
            if (rule.id && post(*rule.id)) {
                ++run.posted;
            }
        } catch (const MissingRecordError& gone) {
            skip(gone);
        } catch (const InvalidInputError& refused) {
            skip(refused);
        }
    }
    return run;
}

QList<RecurringRuleService::Skipped> RecurringRuleService::skippedAtLastRun()
{
    const QString file = DatabaseHelper::instance().dbFilePath();
    LastRun& kept = lastRun();
    const QMutexLocker lock(&kept.mutex);
    // Rule and book ids mean something only within their own database, so another file's list is
    // withheld.
    return kept.file == file ? kept.skipped : QList<Skipped>();
}

bool RecurringRuleService::post(qint64 ruleId)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    SqliteDatabase& db = helper.database();
    // Lives until the function returns, so it spans the transaction and both log calls.
    const DataChangeHub::Scope scope(helper.changes());
    // One clock reading serves the due test, the month mark and the entry, so they agree even if
    // midnight passes meanwhile.
    const QDateTime now = Clock::now();
    // Declared outside the block because the log lines need both after the transaction has ended.
    RecurringRule rule;
    CashEntry entry;
    {
        SqlTransaction transaction(db);
        // Read again under the write lock, so that a run overlapping this one cannot post the
        // same month twice.
        const std::optional<RecurringRule> stored = db.queryOne<RecurringRule>(
            QStringLiteral("SELECT * FROM recurring_rules WHERE id = ? LIMIT 1"), {ruleId});
        // Nothing has been written at this point, so leaving without a commit loses nothing.
        if (!stored || !isDue(*stored, now)) {
            return false;
        }
        rule = stored->generatedAt(now);
        entry = rule.entryAt(now);
        const LinkedRecords links(db);
        // Checked before the first write; the exception for a deleted book leaves post and becomes
        // a skipped line in processOnStartup.
        links.require(LinkedRecords::Kind::cashBook, entry.bookId);
        CashQueries::insertEntryRow(db, entry);
        // Saved with the entry: an entry without its mark would be posted again this month, and a
        // mark without its entry would lose the month.
        helper.cari().updateRecurringRule(rule);
        transaction.commit();
    }
    // The cash family's own line for a new entry, then the rule's.
    helper.activity().logAfterCommit(entry.isIncome ? QStringLiteral("Kasa geliri eklendi")
                                                    : QStringLiteral("Kasa gideri eklendi"),
                                     [&]() -> QString {
                                         return CashQueries::cashDetail(
                                             helper.cash().cashBookName(entry.bookId), entry.amount,
                                             entry.note);
                                     });
    helper.activity().logAfterCommit(kLogAction, [&]() -> QString {
        return rule.description + QStringLiteral(" · ") +
               TurkishFormat::formatLogAmount(rule.amount);
    });
    return true;
}
