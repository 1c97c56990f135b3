#include "models/recurring_rule.h"

#include "utils/clock.h"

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
    if (todayStart < monthStartMs(QDateTime::fromMSecsSinceEpoch(startDate))) {
        return false;
    }
    if (endDate && todayStart > *endDate) {
        return false;
    }
    return !lastGeneratedMonth || *lastGeneratedMonth < monthStartMs(local);
}

CashEntry RecurringRule::entryAt(const QDateTime& now) const
{
    CashEntry entry(bookId, amount, isIncome, description);
    entry.ts = now.toMSecsSinceEpoch();
    entry.category = category;
    return entry;
}

RecurringRule RecurringRule::generatedAt(const QDateTime& now) const
{
    RecurringRule copy = *this;
    copy.lastGeneratedMonth = monthStartMs(now);
    return copy;
}

QString RecurringRule::dayLabel(int day)
{
    return QStringLiteral("Ayın %1'i").arg(day);
}

RecurringRule RecurringRule::fromMap(const MapReader& map)
{
    RecurringRule r;
    r.id = map.optInt("id");
    r.description = map.text("description");
    r.amount = map.real("amount");
    r.isIncome = map.truth("isIncome");
    r.bookId = map.integer("bookId");
    r.category = map.text("category");
    r.dayOfMonth = int(map.integer("dayOfMonth", 1));
    r.startDate = map.integer("startDate");
    r.endDate = map.optInt("endDate");
    r.lastGeneratedMonth = map.optInt("lastGeneratedMonth");
    r.active = map.truth("active", true);
    r.note = map.text("note");
    r.createdAt = map.integer("createdAt");
    return r;
}

RecordMap RecurringRule::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("description"), description);
    m.putReal(QStringLiteral("amount"), amount);
    m.putBool(QStringLiteral("isIncome"), isIncome);
    m.putInt(QStringLiteral("bookId"), bookId);
    m.putText(QStringLiteral("category"), category);
    m.putInt(QStringLiteral("dayOfMonth"), qint64(dayOfMonth));
    m.putInt(QStringLiteral("startDate"), startDate);
    m.putInt(QStringLiteral("endDate"), endDate);
    m.putInt(QStringLiteral("lastGeneratedMonth"), lastGeneratedMonth);
    m.putBool(QStringLiteral("active"), active);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
