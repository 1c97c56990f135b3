#pragma once

#include <QColor>

#include "theme/material_shades.h"
#include "widgets/cash_colors.h"

// The tones of a current account: brown for what is owed, the cash screens' green for money
// that came or went the other way and their red for what is overdue.
namespace CariColors {

inline const QColor kDebt = Shade::brown600;
inline const QColor kPayment = CashColors::income();
inline const QColor kOverdue = CashColors::expense();

// A balance of 0 or more is owed (brown); below 0 it was overpaid (green).
inline QColor forBalance(double balance)
{
    return balance >= 0 ? kDebt : kPayment;
}

}  // namespace CariColors
