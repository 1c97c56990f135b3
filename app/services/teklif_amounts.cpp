#include "services/teklif_amounts.h"

#include <QLocale>

#include <cmath>

#include "utils/turkish_format.h"

namespace {

QString shortestFixed(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

double TeklifAmounts::toplam(const QList<TeklifKalemi>& lines)
{
    double sum = 0;
    for (const TeklifKalemi& line : lines) {
        sum += line.total();
    }
    return sum;
}

double TeklifAmounts::toKurus(double amount)
{
    if (!std::isfinite(amount)) {
        return amount;
    }
    // Past this the kuruş no longer fit a whole number; such amounts have none to round.
    constexpr double kLargest = 1e15;
    if (std::fabs(amount) >= kLargest) {
        return amount;
    }
    const QString text = shortestFixed(std::fabs(amount));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.size() - point - 1 <= 2) {
        return amount;
    }
    const QString decimals = text.mid(point + 1);
    qint64 kurus = text.left(point).toLongLong() * 100 + decimals.left(2).toLongLong();
    if (decimals.at(2) >= QLatin1Char('5')) {
        ++kurus;
    }
    const double rounded = static_cast<double>(kurus) / 100.0;
    return amount < 0 ? -rounded : rounded;
}

QString TeklifAmounts::fieldText(double value)
{
    if (value == 0 || !std::isfinite(value)) {
        return {};
    }
    QString text = shortestFixed(value);
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    if (TurkishFormat::parseAmount(text) != value) {
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return text;
}

double TeklifAmounts::readField(const QString& text)
{
    return TurkishFormat::parseAmount(text).value_or(0);
}

QString TeklifAmounts::wholeQuantity(double quantity)
{
    return TurkishFormat::formatNumber(std::round(quantity), 0);
}
