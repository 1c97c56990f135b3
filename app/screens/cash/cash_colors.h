#pragma once

#include <QColor>

// Money's two colours on the cash screens: green for income and a balance of 0 or more, red
// for expense and a negative balance.
namespace CashColors {

inline QColor income()
{
    return QColor(0x2E, 0x7D, 0x32);
}
inline QColor expense()
{
    return QColor(0xC6, 0x28, 0x28);
}
inline QColor forAmount(double amount)
{
    return amount >= 0 ? income() : expense();
}

}  // namespace CashColors
