#include "utils/money.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A GCC and Clang extension; __extension__ says so to -Wpedantic.
__extension__ typedef unsigned __int128 Wide;

constexpr qint64 kMaxKurus = std::numeric_limits<qint64>::max();
// Two mantissas of at most 17 digits multiply to less than 10^34; a divisor of 10^35 or more
// leaves less than half of one kuruş.
constexpr int kLargestDivisorPower = 35;

// A double as its shortest decimal text says it: mantissa × 10^exponent.
struct Decimal {
    bool negative = false;
    quint64 mantissa = 0;
    int exponent = 0;
};

std::optional<Decimal> decimalOf(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // The shortest text that reads back as the same double, as "-1.2345e+01".
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (written.ec != std::errc()) {
        return std::nullopt;
    }
    Decimal decimal;
    const char* at = text;
    if (*at == '-') {
        decimal.negative = true;
        ++at;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at < written.ptr && *at != 'e'; ++at) {
        if (*at == '.') {
            inFraction = true;
            continue;
        }
        decimal.mantissa = decimal.mantissa * 10 + quint64(*at - '0');
        if (inFraction) {
            ++fractionDigits;
        }
    }
    int exponent = 0;
    if (at < written.ptr) {
        ++at;
        if (*at == '+') {
            ++at;
        }
        std::from_chars(at, written.ptr, exponent);
    }
    decimal.exponent = exponent - fractionDigits;
    return decimal;
}

Wide powerOfTen(int power)
{
    Wide result = 1;
    for (int i = 0; i < power; ++i) {
        result *= 10;
    }
    return result;
}

// mantissa × 10^power in kuruş, halves away from zero, held at kMaxKurus.
qint64 scaledMagnitude(Wide mantissa, int power)
{
    if (mantissa == 0) {
        return 0;
    }
    if (power >= 0) {
        for (; power > 0; --power) {
            if (mantissa > Wide(kMaxKurus) / 10) {
                return kMaxKurus;
            }
            mantissa *= 10;
        }
        return mantissa > Wide(kMaxKurus) ? kMaxKurus : qint64(mantissa);
    }
    if (-power >= kLargestDivisorPower) {
        return 0;
    }
    const Wide divisor = powerOfTen(-power);
    Wide quotient = mantissa / divisor;
    if (2 * (mantissa % divisor) >= divisor) {
        ++quotient;
    }
    return quotient > Wide(kMaxKurus) ? kMaxKurus : qint64(quotient);
}

}  // namespace

qint64 Money::lineKurus(double quantity, double unitPrice)
{
    const std::optional<Decimal> a = decimalOf(quantity);
    const std::optional<Decimal> b = decimalOf(unitPrice);
    if (!a || !b) {
        return 0;
    }
    // Kuruş are hundredths: two places more than the lira.
    const qint64 magnitude =
        scaledMagnitude(Wide(a->mantissa) * Wide(b->mantissa), a->exponent + b->exponent + 2);
    return a->negative != b->negative ? -magnitude : magnitude;
}

qint64 Money::kurus(double lira)
{
    return lineKurus(lira, 1.0);
}

qint64 Money::totalKurus(const QList<Line>& lines)
{
    qint64 total = 0;
    for (const Line& line : lines) {
        total = add(total, lineKurus(line.quantity, line.unitPrice));
    }
    return total;
}

qint64 Money::add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? kMaxKurus : std::numeric_limits<qint64>::min();
    }
    return sum;
}

double Money::lira(qint64 kurus)
{
    return double(kurus) / 100.0;
}
