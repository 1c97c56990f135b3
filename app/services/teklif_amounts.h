#pragma once

#include <QList>
#include <QString>

#include "models/teklif_kalemi.h"

// The numbers of a quote and its lines as the editor and the line dialog read, write and show
// them.
class TeklifAmounts {
public:
    // The lines' quantity × unit price, summed from 0 with every decimal.
    static double toplam(const QList<TeklifKalemi>& lines);
    // Rounded to kuruş, halves away from zero, judged on the shortest decimal text of the
    // amount (1.005 → 1.01, 0.30000000000000004 → 0.3).
    static double toKurus(double amount);
    // The text a field gets for a stored number: shortest decimals with a point and at least
    // one decimal (1500.0, 2.5); where that text would read as a thousands group (1.125) the
    // comma is the decimal mark, so the text reads back as the same number. Empty for 0.
    static QString fieldText(double value);
    // A typed number; a text that is no number counts as 0.
    static double readField(const QString& text);
    // A line's quantity without decimals, halves away from zero: 2.5 → "3".
    static QString wholeQuantity(double quantity);
};
