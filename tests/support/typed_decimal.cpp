/*
 * Writes a number held as digits and a scale in its comma form, and multiplies two of them in
 * 128-bit integers.
 */
#include "support/typed_decimal.h"

#include "utils/turkish_format.h"

QString TypedDecimal::text() const
{
    // The padding keeps a zero before the comma: 5 with 3 decimals becomes 0005, then 0,005.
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

namespace {

// A GCC and Clang extension; __extension__ says so to -Wpedantic.
__extension__ typedef __int128 Wide;

}  // namespace

qint64 exactKurus(const TypedDecimal& quantity, const TypedDecimal& price)
{
    const Wide product = Wide(quantity.digits) * price.digits * 100;
    Wide divisor = 1;
    for (int i = 0; i < quantity.decimals + price.decimals; ++i) {
        divisor *= 10;
    }
    Wide kurus = product / divisor;
    // 1,5 × 0,01 gives 1500 / 1000: 1 with 500 left, rounded up to 2.
    if (2 * (product % divisor) >= divisor) {
        ++kurus;
    }
    return qint64(kurus);
}
