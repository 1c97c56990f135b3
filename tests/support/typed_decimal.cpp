#include "support/typed_decimal.h"

#include "utils/turkish_format.h"

QString TypedDecimal::text() const
{
    QString all = QString::number(digits).rightJustified(decimals + 1, QLatin1Char('0'));
    if (decimals > 0) {
        all.insert(all.size() - decimals, QLatin1Char(','));
    }
    return all;
}

double TypedDecimal::value() const
{
    return TurkishFormat::parseAmount(text()).value_or(-1);
}

qint64 exactKurus(const TypedDecimal& quantity, const TypedDecimal& price)
{
    const __int128 product = __int128(quantity.digits) * price.digits * 100;
    __int128 divisor = 1;
    for (int i = 0; i < quantity.decimals + price.decimals; ++i) {
        divisor *= 10;
    }
    __int128 kurus = product / divisor;
    if (2 * (product % divisor) >= divisor) {
        ++kurus;
    }
    return qint64(kurus);
}
