#include "services/recurring_rule_service.h"

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "utils/refused_input.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"

bool RecurringRuleService::isDue(const RecurringRule& rule, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const qint64 nowMs = local.toMSecsSinceEpoch();
    const qint64 startMonth =
        RecurringRule::monthStartMs(QDateTime::fromMSecsSinceEpoch(rule.startDate));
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
    Run run;
    for (const RecurringRule& rule : due(DatabaseHelper::instance().cari().getRecurringRules())) {
        try {
            if (rule.id && post(*rule.id)) {
                ++run.posted;
            }
        } catch (const MissingRecordError& gone) {
            // One rule's deleted book does not keep the other rules from posting.
            run.skipped.append(rule.description + QStringLiteral(": ") + gone.message());
        }
    }
    return run;
}

bool RecurringRuleService::post(qint64 ruleId)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    SqliteDatabase& db = helper.database();
    const DataChangeHub::Scope scope(helper.changes());
    const QDateTime now = Clock::now();
    RecurringRule rule;
    CashEntry entry;
    {
        SqlTransaction transaction(db);
        // Read again under the write lock, so that a run overlapping this one cannot post the
        // same month twice.
        const std::optional<RecurringRule> stored = db.queryOne<RecurringRule>(
            QStringLiteral("SELECT * FROM recurring_rules WHERE id = ? LIMIT 1"), {ruleId});
        if (!stored || !isDue(*stored, now)) {
            return false;
        }
        rule = stored->generatedAt(now);
        entry = rule.entryAt(now);
        const LinkedRecords links(db);
        links.require(LinkedRecords::Kind::cashBook, entry.bookId);
        db.insert(QStringLiteral("cash_entries"), entry.toMap());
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
