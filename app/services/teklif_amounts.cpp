/*
 * Adds up a quote's line amounts as whole kuruş through Money and formats quantities as whole
 * numbers for display.
 */
#include "services/teklif_amounts.h"

#include <cmath>

#include "utils/money.h"
#include "utils/turkish_format.h"

qint64 TeklifAmounts::toplamKurus(const QList<TeklifKalemi>& lines)
{
    qint64 sum = 0;
    for (const TeklifKalemi& line : lines) {
        sum = Money::add(sum, line.amountKurus());
    }
    return sum;
}

QString TeklifAmounts::wholeQuantity(double quantity)
{
    return TurkishFormat::formatNumber(std::round(quantity), 0);
}
