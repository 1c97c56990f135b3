#pragma once

#include <QString>

#include "engine/stok_value.h"
#include "models/stok_malzeme.h"

// How the stock, purchasing and sales screens write quantities and read a material's state.
namespace StokFormat {

// Turkish decimal form with up to three decimals and no trailing zeros: "1.234,5", "-5".
QString quantity(double value);
// The quantity, a blank and the unit, trimmed so that no unit leaves no blank.
QString quantityWithUnit(double value, const QString& unit);
// A stored number put back into an editor field so that it reads back as itself: "5.0",
// "12.5"; a value whose point form would read as a thousands group ("1.125") gets a decimal
// comma instead. Empty for 0.
QString editorNumber(double value);
// Below a critical level above 0; equal is not critical.
bool isCritical(const StokMalzeme& material, double rawBalance);
// "{balance} {unit}" and, when the valued stock is worth something, "≈ ₺…", joined by "  ·  ".
QString tileSubtitle(const StokMalzeme& material, double rawBalance, const StokValue& value);
// The approximate value "≈ ₺…", empty when it is not above 0.
QString approximateValue(double value);

}  // namespace StokFormat
