#pragma once

#include <QColor>

#include "screens/cash/cash_colors.h"

// The tones of a current account: brown for what is owed, the cash screens' green for money
// that came or went the other way and their red for what is overdue; the chips' own tones.
namespace CariColors {

inline const QColor kDebt(0x6D, 0x4C, 0x41);
inline const QColor kPayment = CashColors::income();
inline const QColor kOverdue = CashColors::expense();
inline const QColor kOrange(0xEF, 0x6C, 0x00);
inline const QColor kTeal(0x00, 0x79, 0x6B);
inline const QColor kGrey(0x61, 0x61, 0x61);
inline const QColor kNavy(0x1A, 0x23, 0x7E);
inline const QColor kPurple(0x6A, 0x1B, 0x9A);

// A balance of 0 or more is owed (brown); below 0 it was overpaid (green).
inline QColor forBalance(double balance)
{
    return balance >= 0 ? kDebt : kPayment;
}

}  // namespace CariColors
