#pragma once

#include <QList>
#include <QString>

#include "models/teklif_kalemi.h"

// The numbers of a quote's lines as its screens show them; amounts come from Money.
class TeklifAmounts {
public:
    // The sum of the lines' amounts, each rounded to kuruş first: the quote's total.
    static qint64 toplamKurus(const QList<TeklifKalemi>& lines);
    // A line's quantity without decimals, halves away from zero: 2.5 → "3".
    static QString wholeQuantity(double quantity);
};
