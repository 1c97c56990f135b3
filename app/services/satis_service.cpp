#include "services/satis_service.h"

#include "utils/money.h"

std::optional<QString> SatisService::validate(std::optional<qint64> cashBookId,
                                              std::optional<qint64> customerId,
                                              const QList<SatisKalemi>& lines,
                                              SatisOdemeTuru odemeTuru)
{
    if (lines.isEmpty()) {
        return kEmptyCart;
    }
    for (const SatisKalemi& line : lines) {
        if (line.miktar <= 0) {
            return kQuantityNotPositive;
        }
        if (line.birimFiyat < 0) {
            return kNegativePrice;
        }
        if (!Money::fits(Money::kurus(line.miktar)) ||
            !Money::lineFits(line.miktar, line.birimFiyat)) {
            return kTooLarge;
        }
    }
    if (!Money::fits(Money::kurus(computeTotal(lines)))) {
        return kTooLarge;
    }
    if (odemeTuru == SatisOdemeTuru::nakit && !cashBookId) {
        return kNoCashBook;
    }
    if (odemeTuru == SatisOdemeTuru::veresiye && !customerId) {
        return kNoCustomer;
    }
    return std::nullopt;
}

double SatisService::computeTotal(const QList<SatisKalemi>& lines)
{
    // Each line rounded once, the total the sum of the rounded lines: the cart, the stored sale
    // and its cash or account entry show the same kuruş.
    qint64 total = 0;
    for (const SatisKalemi& line : lines) {
        total = Money::add(total, Money::lineKurus(line.miktar, line.birimFiyat));
    }
    return Money::lira(total);
}
