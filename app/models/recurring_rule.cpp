/*
 * Decides whether a monthly rule should produce a cash entry, builds that entry and marks the
 * month as done. A caller asks isDue, takes the entry from entryAt and then keeps the copy from
 * generatedAt, with the same `now` for all three. The link between them is lastGeneratedMonth:
 * generatedAt writes it and isDue compares it with the current month. One field table serves both
 * fromMap and toMap.
 */
#include "models/recurring_rule.h"

#include "utils/clock.h"

// A new rule is active and has no lastGeneratedMonth, so it can already be due in its first month.
RecurringRule::RecurringRule(QString description_, double amount_, bool isIncome_, qint64 bookId_,
                             QString category_, int dayOfMonth_, qint64 startDate_,
                             std::optional<qint64> endDate_, QString note_)
    : description(std::move(description_)),
      amount(amount_),
      isIncome(isIncome_),
      bookId(bookId_),
      category(std::move(category_)),
      dayOfMonth(dayOfMonth_),
      startDate(startDate_),
      endDate(endDate_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

qint64 RecurringRule::monthStartMs(const QDateTime& moment)
{
    const QDate day = moment.toLocalTime().date();
    return QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0)).toMSecsSinceEpoch();
}

bool RecurringRule::isDue(const QDateTime& now) const
{
    if (!active) {
        return false;
    }
    const QDateTime local = now.toLocalTime();
    if (local.date().day() < dayOfMonth) {
        return false;
    }
    // Compared by day: the start counts from its month's 1st, the end day still counts.
    const qint64 todayStart = QDateTime(local.date(), QTime(0, 0)).toMSecsSinceEpoch();
    // With dayOfMonth 5 and a start on 20 March, the rule is due on 20 March itself, because 1
    // March is what today is measured against.
    if (todayStart < monthStartMs(QDateTime::fromMSecsSinceEpoch(startDate))) {
        return false;
    }
    if (endDate && todayStart > *endDate) {
        return false;
    }
    // Less-than, not unequal: if May was generated and the clock then goes back to April, April is
    // not due.
    return !lastGeneratedMonth || *lastGeneratedMonth < monthStartMs(local);
}

CashEntry RecurringRule::entryAt(const QDateTime& now) const
{
    CashEntry entry(bookId, amount, isIncome, description);
    // The entry carries the moment of generation: a rule for the 5th that runs on the 12th is
    // stamped the 12th.
    entry.ts = now.toMSecsSinceEpoch();
    entry.category = category;
    return entry;
}

RecurringRule RecurringRule::generatedAt(const QDateTime& now) const
{
    // This rule stays unchanged, so isDue keeps answering true for the month until the caller puts
    // the copy in its place.
    RecurringRule copy = *this;
    copy.lastGeneratedMonth = monthStartMs(now);
    return copy;
}

QString RecurringRule::dayLabel(int day)
{
    return QStringLiteral("Ayın %1'i").arg(day);
}

const RecordFields<RecurringRule>& RecurringRule::fields()
{
    using F = RecordFields<RecurringRule>;
    static const F table(
        QStringLiteral("recurring_rules"),
        {
            F::id(),
            F::text("description", &RecurringRule::description),
            F::real("amount", &RecurringRule::amount),
            F::truth("isIncome", &RecurringRule::isIncome),
            F::integer("bookId", &RecurringRule::bookId),
            F::text("category", &RecurringRule::category),
            F::integer("dayOfMonth", &RecurringRule::dayOfMonth, 1),
            F::timeStamp("startDate", &RecurringRule::startDate),
            F::optionalTimeStamp("endDate", &RecurringRule::endDate),
            F::optionalTimeStamp("lastGeneratedMonth", &RecurringRule::lastGeneratedMonth),
            F::truth("active", &RecurringRule::active, true),
            F::text("note", &RecurringRule::note),
            F::timeStamp("createdAt", &RecurringRule::createdAt),
        });
    return table;
}

RecurringRule RecurringRule::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap RecurringRule::toMap() const
{
    return fields().write(*this);
}
