/*
 * Keeps the recurring rules behind one set of checks. New and edited rules pass requireWritable
 * and then `checked`, which trims and normalises them; writes to an existing rule run inside
 * `onStoredRule`, which rewords the error for a rule that is gone. The listing compares what the
 * engine skipped at its last run with the rules and books stored now, and reports only the skips
 * that still hold.
 */
#include "operations/recurring_rule_operations.h"

#include <algorithm>

#include <QSet>

#include "db/database_helper.h"
#include "models/cash_book.h"
#include "operations/client_records.h"
#include "services/recurring_rule_service.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/refused_input.h"

namespace {

const QString kRulesKey = QStringLiteral("kasa.tekrarlayanIslemler");
constexpr int kLastDay = 28;

DatabaseHelper& database()
{
    return DatabaseHelper::instance();
}

// The editor's checks again, for any caller: a description, an amount above 0, a day 1–28.
RecurringRule checked(RecurringRule rule)
{
    rule.description = rule.description.trimmed();
    rule.category = rule.category.trimmed();
    rule.note = rule.note.trimmed();
    if (rule.description.isEmpty()) {
        throw StateError(QStringLiteral("Açıklama girin"));
    }
    // The amount is tested in whole kurus and then written back from that same number, so the
    // stored value is the one that passed. An amount that converts to 0 kurus is refused.
    const qint64 kurus = Money::kurus(rule.amount);
    if (kurus <= 0 || !Money::fits(kurus)) {
        throw StateError(QStringLiteral("Geçerli bir tutar girin"));
    }
    rule.amount = Money::lira(kurus);
    // A day out of range is moved to the nearest end, not refused: 31 becomes 28 and 0 becomes 1.
    // Every month has a day 28.
    rule.dayOfMonth = std::clamp(rule.dayOfMonth, 1, kLastDay);
    return rule;
}

// A write of a stored rule; the rules screen names what is gone. A book gone that the write
// names keeps its own sentence.
template <class Write>
void onStoredRule(Write write)
{
    try {
        write();
    } catch (const MissingRecordError&) {
        // Handlers are tried in order, so this one stays first; the bare throw passes the same
        // exception on with its own text.
        throw;
    } catch (const RecordGoneError&) {
        throw RecordGoneError(QStringLiteral("Kural bulunamadı; silinmiş olabilir."));
    }
}

}  // namespace

QCoro::Task<QList<RecurringRule>> RecurringRuleOperations::rules()
{
    co_return database().cari().getRecurringRules();
}

QCoro::Task<RecurringRuleOperations::Listing> RecurringRuleOperations::listing()
{
    Listing listing{.rules = database().cari().getRecurringRules(), .unposted = {}};
    const QList<RecurringRuleService::Skipped> skipped = RecurringRuleService::skippedAtLastRun();
    // Without skips the books need not be read at all.
    if (skipped.isEmpty()) {
        co_return listing;
    }
    QSet<qint64> books;
    for (const CashBook& book : database().cash().getCashBooks()) {
        books.insert(book.id.value_or(0));
    }
    // A rule moved to a book that is there, switched off or deleted since the run is no longer
    // held up by it.
    for (const RecurringRuleService::Skipped& rule : skipped) {
        const bool stillGone = std::any_of(
            listing.rules.cbegin(), listing.rules.cend(), [&](const RecurringRule& stored) {
                // All four conditions must hold. If rule 7 was skipped for book 3 and now names
                // book 5, the book ids differ and its sentence is dropped.
                return stored.id == rule.ruleId && stored.active && stored.bookId == rule.bookId &&
                       !books.contains(stored.bookId);
            });
        if (stillGone) {
            listing.unposted.append(rule.text);
        }
    }
    co_return listing;
}

QCoro::Task<RecurringRule> RecurringRuleOperations::add(RecurringRule rule)
{
    ClientRecords::requireWritable(kRulesKey);
    rule = checked(std::move(rule));
    // From here the caller's id, active flag, month mark and creation time are overwritten, so a
    // copy of a stored rule becomes a separate, unposted one.
    rule.id.reset();
    rule.active = true;
    rule.lastGeneratedMonth.reset();
    rule.createdAt = Clock::nowMs();
    co_return database().cari().insertRecurringRule(std::move(rule));
}

QCoro::Task<> RecurringRuleOperations::edit(RecurringRule rule)
{
    ClientRecords::requireWritable(kRulesKey);
    rule = checked(std::move(rule));
    // Capturing by reference is enough, since `onStoredRule` calls the lambda before it returns.
    onStoredRule([&] { database().cari().editRecurringRule(rule); });
    co_return;
}

QCoro::Task<> RecurringRuleOperations::setActive(qint64 ruleId, bool active)
{
    ClientRecords::requireWritable(kRulesKey);
    onStoredRule([&] { database().cari().setRecurringRuleActive(ruleId, active); });
    co_return;
}

QCoro::Task<> RecurringRuleOperations::deleteRule(qint64 ruleId)
{
    ClientRecords::requireWritable(kRulesKey);
    onStoredRule([&] { database().cari().deleteRecurringRule(ruleId); });
    co_return;
}
