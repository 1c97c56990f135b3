/*
 * Turns typed Turkish amounts into doubles, and numbers, money and moments into the text a user
 * reads. Money shown to the user is rounded once to whole kuruş by Money::kurus and then handled
 * as integers, so no binary fraction reaches the digits. parseAmount and fieldText are a pair:
 * what one writes, the other must read back, so their grouping rules have to change together. The
 * date functions taking milliseconds build a local QDateTime and pass it on to the variant that
 * holds the pattern. The only state kept between calls is the constant locale and the compiled
 * patterns.
 */
#include "utils/turkish_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>

#include "utils/day_key.h"
#include "utils/money.h"

namespace TurkishFormat {

const QLocale& locale()
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish;
}

std::optional<double> parseAmount(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty()) {
        return std::nullopt;
    }
    // The sign comes off before the patterns are tried, so they need not allow for it. A second
    // minus, or a blank after the first, matches none of them and gives no value.
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1);
    }
    // The order of the tests matters: "1.500" fits both this pattern and pointDecimal, and must be
    // taken as 1500 before the latter could read 1.5. "0.500" fails here because of its leading
    // zero and goes on to pointDecimal.
    static const QRegularExpression grouped(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression commaDecimal(QStringLiteral("^\\d*(,\\d+)?$"));
    static const QRegularExpression pointDecimal(QStringLiteral("^\\d*\\.\\d+$"));
    QString plain;
    if (grouped.match(s).hasMatch()) {
        // The points go first, since the comma then becomes a point itself: "1.250,50" → "1250,50"
        // → "1250.50".
        plain = s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (commaDecimal.match(s).hasMatch()) {
        plain = s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (pointDecimal.match(s).hasMatch()) {
        plain = s;
    } else {
        return std::nullopt;
    }
    // commaDecimal also matches an empty text, which is what a lone "-" leaves behind.
    if (plain.isEmpty() || plain == QLatin1String(".")) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

QString daysAgo(const QDateTime& moment, const QDateTime& now)
{
    const qint64 days = DayKey::daysBetween(moment, now);
    if (days < 1) {
        return QStringLiteral("Bugün");
    }
    if (days == 1) {
        return QStringLiteral("Dün");
    }
    return QString::number(days) + QStringLiteral(" gün önce");
}

QString formatNumber(double value, int decimals)
{
    return locale().toString(value, 'f', decimals);
}

QString formatTrimmed(double value, int decimals)
{
    QString text = formatNumber(value, decimals);
    // Without a comma the final zeros belong to the whole part: 850 with no decimals must not
    // become "85". With two decimals, "850,00" shrinks to "850," and then loses the comma.
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char(','))) {
            text.chop(1);
        }
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString formatCount(qint64 count)
{
    // By hand: the locale's own rule may leave four digits ungrouped.
    const QString digits =
        QString::number(count < 0 ? -static_cast<quint64>(count) : static_cast<quint64>(count));
    QString text = count < 0 ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A point goes in wherever the digits still to come are a multiple of three: in "49250"
        // that is at i = 2, giving "49.250".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += QLatin1Char('.');
        }
        text += digits.at(i);
    }
    return text;
}

QString fieldText(double value)
{
    if (value == 0 || !std::isfinite(value)) {
        return {};
    }
    // The decimals after a comma, which is never misread; the whole lira in groups of three
    // with points, as parseAmount reads them ("10.000", "1.125" is 1125 and "1,125" is 1.125).
    const QString plain = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    // QString::number writes a point whatever the locale, and 'f' never gives an exponent, so the
    // text splits cleanly into whole part and decimals.
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            text += QLatin1Char('.');
        }
        text += whole.at(i);
    }
    if (point >= 0) {
        text += QLatin1Char(',') + plain.mid(point + 1);
    }
    return text;
}

QString formatMoney(double amount)
{
    return formatKurus(Money::kurus(amount));
}

QString formatKurus(qint64 kurus)
{
    // Rounded kuruş have no sign to lose: -0.001 lira is 0 kuruş and reads "₺0,00".
    const quint64 magnitude = kurus < 0 ? 0 - quint64(kurus) : quint64(kurus);
    // The remainder is padded to two digits: -5 kuruş gives 0 lira and "05", so "-₺0,05".
    const QString lira = locale().toString(qulonglong(magnitude / 100));
    const QString digits = lira + QLatin1Char(',') +
                           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (kurus < 0 ? QStringLiteral("-₺") : QStringLiteral("₺")) + digits;
}

QString formatCompactMoney(double amount)
{
    struct Unit {
        quint64 lira;
        const char* suffix;
    };
    static constexpr std::array<Unit, 5> kUnits = {
        {{1, ""}, {1000, " B"}, {1000000, " Mn"}, {1000000000, " Mr"}, {1000000000000, " Tn"}}};
    const qint64 kurus = Money::kurus(amount);
    const quint64 magnitude = kurus < 0 ? 0 - quint64(kurus) : quint64(kurus);
    // Tenths of the unit, halves away from zero, on whole kuruş so that no binary fraction
    // tips a half.
    const auto tenthsIn = [magnitude](const Unit& unit) {
        // A unit is lira * 100 kuruş, so a tenth of it is lira * 10. For 1450 lira: (145000 +
        // 5000) / 10000 = 15 tenths, "₺1,5 B".
        const quint64 divisor = unit.lira * 10;
        return (magnitude + divisor / 2) / divisor;
    };
    std::size_t unit = 0;
    while (unit + 1 < kUnits.size() && magnitude >= kUnits[unit + 1].lira * 100) {
        ++unit;
    }
    quint64 tenths = tenthsIn(kUnits[unit]);
    // Rounding can reach 1000 of the unit: 99995 kuruş is below the next unit yet gives 10000
    // tenths. Counted again in thousands it is 10 tenths, "₺1 B".
    if (tenths >= 10000 && unit + 1 < kUnits.size()) {
        tenths = tenthsIn(kUnits[++unit]);
    }
    QString digits = locale().toString(qulonglong(tenths / 10));
    if (tenths % 10 != 0) {
        digits += QLatin1Char(',') + QString::number(tenths % 10);
    }
    // The sign depends on the rounded figure: -4 kuruş rounds to 0 tenths and reads "₺0", while -5
    // reads "-₺0,1".
    const bool negative = kurus < 0 && tenths > 0;
    return (negative ? QStringLiteral("-₺") : QStringLiteral("₺")) + digits +
           QString::fromUtf8(kUnits[unit].suffix);
}

QString formatLogAmount(double amount)
{
    // This skips Money::kurus, so a half may round differently from formatMoney: 1.005, stored
    // slightly below that, gives "1.00 ₺" here.
    return QString::number(amount, 'f', 2) + QStringLiteral(" ₺");
}

QString formatDate(const QDateTime& dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString formatDateMs(qint64 ms)
{
    return formatDate(QDateTime::fromMSecsSinceEpoch(ms));
}

QString formatTime(const QDateTime& dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString formatDateTime(const QDateTime& dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString formatDateTimeMs(qint64 ms)
{
    return formatDateTime(QDateTime::fromMSecsSinceEpoch(ms));
}

QString formatLongDate(const QDateTime& dateTime)
{
    // Local time has to come before date(): 22:30 UTC on 4 March is already 5 March at UTC+3.
    return locale().toString(dateTime.toLocalTime().date(), QStringLiteral("d MMMM yyyy"));
}

QString formatLongDateTime(const QDateTime& dateTime)
{
    return locale().toString(dateTime.toLocalTime(), QStringLiteral("d MMMM yyyy, HH:mm"));
}

QString formatLongDateTimeMs(qint64 ms)
{
    return formatLongDateTime(QDateTime::fromMSecsSinceEpoch(ms));
}

QString formatLongDateMs(qint64 ms)
{
    return formatLongDate(QDateTime::fromMSecsSinceEpoch(ms));
}

QString formatShortDate(const QDate& date)
{
    return locale().toString(date, QStringLiteral("dd MMM yyyy"));
}

QString formatShortDateMs(qint64 ms)
{
    // fromMSecsSinceEpoch already gives local time, so date() is the local day without a
    // conversion.
    return formatShortDate(QDateTime::fromMSecsSinceEpoch(ms).date());
}

QString formatBriefDate(const QDate& date)
{
    return locale().toString(date, QStringLiteral("d MMM yyyy"));
}

QString formatBriefDateMs(qint64 ms)
{
    return formatBriefDate(QDateTime::fromMSecsSinceEpoch(ms).date());
}

QString formatBriefDateTime(const QDateTime& dateTime)
{
    return locale().toString(dateTime.toLocalTime(), QStringLiteral("d MMM yyyy, HH:mm"));
}

}  // namespace TurkishFormat
