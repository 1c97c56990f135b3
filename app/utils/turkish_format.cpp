#include "utils/turkish_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace TurkishFormat {

namespace {

const QLocale& turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

}  // namespace

std::optional<double> parseAmount(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty()) {
        return std::nullopt;
    }
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1);
    }
    static const QRegularExpression grouped(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression commaDecimal(QStringLiteral("^\\d*(,\\d+)?$"));
    static const QRegularExpression pointDecimal(QStringLiteral("^\\d*\\.\\d+$"));
    QString plain;
    if (grouped.match(s).hasMatch()) {
        plain = s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (commaDecimal.match(s).hasMatch()) {
        plain = s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (pointDecimal.match(s).hasMatch()) {
        plain = s;
    } else {
        return std::nullopt;
    }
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

QString formatNumber(double value, int decimals)
{
    return turkish().toString(value, 'f', decimals);
}

QString formatMoney(double amount)
{
    // Rounded first so that -0.001 does not read "-₺0,00".
    const double rounded = std::round(amount * 100.0) / 100.0;
    const QString digits = turkish().toString(std::fabs(rounded), 'f', 2);
    return (rounded < 0 ? QStringLiteral("-₺") : QStringLiteral("₺")) + digits;
}

QString formatLogAmount(double amount)
{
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

QString formatLongDate(const QDateTime& dateTime)
{
    return turkish().toString(dateTime.toLocalTime().date(), QStringLiteral("d MMMM yyyy"));
}

QString formatShortDate(const QDate& date)
{
    return turkish().toString(date, QStringLiteral("dd MMM yyyy"));
}

}  // namespace TurkishFormat
