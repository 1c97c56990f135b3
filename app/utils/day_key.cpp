/*
 * Converts between integer day keys, dates and time stamps, and counts or lists days on the
 * calendar. Keys are decoded to QDate before any arithmetic, because neighbouring days can have
 * distant keys: 20240131 is followed by 20240201.
 */
#include "utils/day_key.h"

#include <QTimeZone>

#include "utils/app_error.h"

QDate DayKey::toDate(qint64 ymd)
{
    // 20240315 splits into 2024, 3 and 15.
    return QDate(int(ymd / 10000), int((ymd / 100) % 100), int(ymd % 100));
}

QDateTime DayKey::toLocalMidnight(qint64 ymd)
{
    return toDate(ymd).startOfDay();
}

QDate DayKey::dateOfStamp(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).date();
}

std::pair<qint64, qint64> DayKey::monthRange(int year, int month)
{
    return {of(year, month, 1), of(year, month, 31)};
}

qint64 DayKey::daysBetween(const QDate& from, const QDate& to)
{
    return from.daysTo(to);
}

qint64 DayKey::daysBetween(const QDateTime& from, const QDateTime& to)
{
    // One moment can fall on different dates in two zones, so `from` is moved to the zone of `to`
    // before the dates are taken.
    const QDateTime fromThere =
        to.timeSpec() == Qt::LocalTime ? from.toLocalTime() : from.toTimeZone(to.timeZone());
    return daysBetween(fromThere.date(), to.date());
}

QList<qint64> DayKey::daysFromTo(qint64 startYmd, qint64 endYmd)
{
    const QDate start = toDate(startYmd);
    const QDate end = toDate(endYmd);
    if (!start.isValid() || !end.isValid()) {
        throw FormatError(
            QStringLiteral("Geçersiz tarih: %1").arg(start.isValid() ? endYmd : startYmd));
    }
    if (start > end) {
        throw FormatError(QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    }
    QList<qint64> days;
    // One more than the distance, as both ends are included.
    days.reserve(start.daysTo(end) + 1);
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        days.append(of(day));
    }
    return days;
}
