#pragma once

#include <QString>

// A decimal as a user types it: its digits and its count of decimals ("12,345" is 12345 and 3).
struct TypedDecimal {
    qint64 digits = 0;
    int decimals = 0;

    // The Turkish form, with a comma: "0,005", "1250".
    QString text() const;
    // The text read by the shared amount reader.
    double value() const;
};

// quantity × price in kuruş, halves away from zero, by whole-number arithmetic on the digits
// alone: an account of the product that no double takes part in.
qint64 exactKurus(const TypedDecimal& quantity, const TypedDecimal& price);
