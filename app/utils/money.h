#pragma once

#include <compare>

#include <QList>
#include <QtGlobal>

// Money in whole kuruş (1 lira = 100 kuruş): the program's one rounding of amounts.
//
// How to use it:
// - A document line (quote, purchase invoice, progress payment, service part, sale cart):
//   `Money::lineKurus(quantity, unitPrice)`. The product is taken exactly from the shortest
//   decimal texts of the two numbers as they were typed (1,5 × 10,17 = 15,255) and rounded
//   once, halves away from zero (15,26).
// - A document's total: `Money::totalKurus(lines)` or the sum of the lines' `lineKurus`;
//   never round a sum of unrounded line amounts.
// - A single typed or stored amount in lira: `Money::kurus(amount)`, rounded the same way.
// - Into a REAL column: `Money::lira(kurus)`, which reads back through `Money::kurus`
//   unchanged. On screen: `TurkishFormat::formatKurus(kurus)`.
// - An editor refuses an amount that does not `fit`: beyond it a double no longer holds every
//   kuruş.
class Money {
public:
    // 10^13 lira; every kuruş up to here is exact in a REAL column.
    static constexpr qint64 kLargestKurus = 1'000'000'000'000'000;

    struct Line {
        double quantity = 0;
        double unitPrice = 0;
    };

    // quantity × unit price in kuruş, halves away from zero. A product beyond the range of
    // qint64 is held at its end; a number that is not finite counts as 0.
    static qint64 lineKurus(double quantity, double unitPrice);
    // An amount in lira, in kuruş: 1.005 → 101, 0.1 + 0.2 → 30, -2.675 → -268.
    static qint64 kurus(double lira);
    // The sum of the rounded lines.
    static qint64 totalKurus(const QList<Line>& lines);
    // Adds without overflowing: a sum beyond qint64 is held at its end.
    static qint64 add(qint64 a, qint64 b);
    // The value of a REAL column: the double nearest to kurus / 100.
    static double lira(qint64 kurus);
    static bool fits(qint64 kurus) { return kurus >= -kLargestKurus && kurus <= kLargestKurus; }
    // Whether a document line's amount (lineKurus) still fits: an editor refuses a line beyond.
    static bool lineFits(double quantity, double unitPrice)
    {
        return fits(lineKurus(quantity, unitPrice));
    }
    // Two amounts in lira ordered by their whole kuruş: two balances that both read "₺300,30"
    // are equal, whatever noise their sums carry.
    static std::strong_ordering compare(double a, double b) { return kurus(a) <=> kurus(b); }
};
