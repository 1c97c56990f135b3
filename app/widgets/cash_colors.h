#pragma once

#include <QColor>

#include "theme/material_shades.h"

// Money's two colours on the cash, current-account and cash-flow screens: green for income and a
// balance of 0 or more, red for expense and a negative balance.
namespace CashColors {

inline QColor income()
{
    return Shade::green800;
}
inline QColor expense()
{
    return Shade::red800;
}
inline QColor forAmount(double amount)
{
    return amount >= 0 ? income() : expense();
}

}  // namespace CashColors
