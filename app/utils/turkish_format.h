#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// Reading and writing numbers, money and dates the Turkish way. Every typed amount field
// reads through parseAmount, and every amount shown as money goes through formatMoney.
namespace TurkishFormat {

// Turkish as spoken in Turkey: month and day names, whatever the machine's own language.
const QLocale& locale();

// Reads a typed amount. A comma is the decimal separator; points are thousands separators
// when the digits before the first point are 1 to 3 without a leading zero and every point is
// followed by exactly three digits ("1.500" → 1500, "1.250,50" → 1250.5); otherwise a single
// point is a decimal point ("12.5", "0.500"). Blanks around are ignored. Absent for an empty
// text and for any text that is no number ("1,234.56", "12a"): the field shows its message.
std::optional<double> parseAmount(const QString& text);

// The text a field gets for a number, in the form parseAmount reads back as the same number:
// the whole part in groups of three with points, the shortest decimals after a comma ("10.000",
// "1,125", "1.125", "8,5", "-2.750,75"). Empty for 0 and for a number that is not finite: such a
// field starts empty.
QString fieldText(double value);

// "₺1.234,50"; a negative amount reads "-₺1.234,50". The amount is first rounded to kuruş by
// Money::kurus, so 1.005 reads "₺1,01".
QString formatMoney(double amount);
// The short form of a figure on a tile: "₺950", "₺1,5 B", "₺2,4 Mn", "₺3,1 Mr", "₺1,2 Tn";
// one decimal at most, dropped when it is 0, halves away from zero after rounding to kuruş.
// A figure that rounds up to 1.000 of its unit reads in the next one ("₺1 B").
QString formatCompactMoney(double amount);
// The same for an amount already in kuruş: 123450 → "₺1.234,50".
QString formatKurus(qint64 kurus);
// The amount with two decimals after a point, no grouping, and " ₺": "250.00 ₺".
QString formatLogAmount(double amount);
// "1.234,5" style number without the currency sign, with up to `decimals` decimals.
QString formatNumber(double value, int decimals = 2);
// The same with the decimals that are zero dropped, and the comma too when all are: 850,
// "850,5", "1.234,125"; a value that rounds to zero reads "0", never "-0".
QString formatTrimmed(double value, int decimals);
// A count of records as the user reads it, grouped by thousands from four digits on: 950,
// "5.000", "49.250", "-1.200". Never for a field's text, which the shared writer fills.
QString formatCount(qint64 count);

// How long ago a moment's day was, on the calendar (DayKey::daysBetween): "Bugün", "Dün",
// "3 gün önce". A moment of late yesterday is "Dün" at any hour of today.
QString daysAgo(const QDateTime& moment, const QDateTime& now);

// "dd.MM.yyyy" in local time.
QString formatDate(const QDateTime& dateTime);
QString formatDateMs(qint64 ms);
// "HH:mm" on a 24-hour clock.
QString formatTime(const QDateTime& dateTime);
// "05.03.2024 14:30": the date and the time of a moment, in local time.
QString formatDateTime(const QDateTime& dateTime);
QString formatDateTimeMs(qint64 ms);
// "5 Mart 2024": the long date with the Turkish month name.
QString formatLongDate(const QDateTime& dateTime);
// The same of a moment: its local day.
QString formatLongDateMs(qint64 ms);
// "5 Mart 2024, 14:30": the long date and the time of a moment, in local time.
QString formatLongDateTime(const QDateTime& dateTime);
QString formatLongDateTimeMs(qint64 ms);
// "05 Mar 2024": the day, the short Turkish month name and the year.
QString formatShortDate(const QDate& date);
// The same of a moment: its local day.
QString formatShortDateMs(qint64 ms);
// "5 Mar 2024": as above, the day without a leading zero; of a moment, its local day.
QString formatBriefDate(const QDate& date);
QString formatBriefDateMs(qint64 ms);
// "5 Mar 2024, 14:30": the brief date and the time of a moment, in local time.
QString formatBriefDateTime(const QDateTime& dateTime);

}  // namespace TurkishFormat
