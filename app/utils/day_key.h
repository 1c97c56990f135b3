#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>

#include <utility>

// Calendar days as integer keys: ymd = year × 10000 + month × 100 + day.
class DayKey {
public:
    static constexpr qint64 of(int year, int month, int day)
    {
        return qint64(year) * 10000 + month * 100 + day;
    }
    static qint64 of(const QDate& date) { return of(date.year(), date.month(), date.day()); }
    // The calendar day of a key; invalid when no calendar day has that key (such as 20240231).
    static QDate toDate(qint64 ymd);
    // Local midnight of the key's day.
    static QDateTime toLocalMidnight(qint64 ymd);
    // The calendar day on which a time stamp (ms since the epoch) falls, in local time.
    static QDate dateOfStamp(qint64 ms);

    // The keys from the 1st to the 31st of a month, whatever the month's length; keys are made
    // from real dates, so the range holds exactly that month's days.
    static std::pair<qint64, qint64> monthRange(int year, int month);

    // Calendar days from `from` to `to` (negative when `to` comes first). Counted on the
    // calendar, not in 24-hour blocks, so a daylight-saving change never loses a day.
    static qint64 daysBetween(const QDate& from, const QDate& to);
    // The same between the days of two moments, both read on the calendar of `to` (its time
    // zone, or local time): 23:00 yesterday is 1 day before 08:00 today.
    static qint64 daysBetween(const QDateTime& from, const QDateTime& to);

    // Every key from `startYmd` to `endYmd`, both included. Refuses a start after the end and
    // a key that is no calendar day with a FormatError.
    static QList<qint64> daysFromTo(qint64 startYmd, qint64 endYmd);
};
