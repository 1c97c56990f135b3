#pragma once

#include <QColor>

// The tones of a current account: brown for what is owed, green for money that came or went
// the other way, red for what is overdue; the chips' own tones beside them.
namespace CariColors {

inline QColor debt()
{
    return QColor(0x6D, 0x4C, 0x41);
}
inline QColor payment()
{
    return QColor(0x2E, 0x7D, 0x32);
}
inline QColor overdue()
{
    return QColor(0xC6, 0x28, 0x28);
}
inline QColor orange()
{
    return QColor(0xEF, 0x6C, 0x00);
}
inline QColor teal()
{
    return QColor(0x00, 0x79, 0x6B);
}
inline QColor grey()
{
    return QColor(0x61, 0x61, 0x61);
}
inline QColor navy()
{
    return QColor(0x1A, 0x23, 0x7E);
}
inline QColor purple()
{
    return QColor(0x6A, 0x1B, 0x9A);
}
// A balance of 0 or more is owed (brown); below 0 it was overpaid (green).
inline QColor forBalance(double balance)
{
    return balance >= 0 ? debt() : payment();
}

}  // namespace CariColors
