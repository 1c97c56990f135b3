/*
 * Stateless helpers: one maps a status to a fixed shade, the others join a number with its text.
 */
#include "screens/zimmet/zimmet_style.h"

#include "theme/material_shades.h"

namespace ZimmetStyle {

QColor color(ZimmetDurumu status)
{
    switch (status) {
    case ZimmetDurumu::zimmette:
        return Shade::blue800;
    case ZimmetDurumu::iadeEdildi:
        return Shade::green700;
    // Lost leaves the switch for the red below, as would a value outside the enum.
    case ZimmetDurumu::kayip:
        break;
    }
    return Shade::red500;
}

QString activeText(int active)
{
    return QString::number(active) + QStringLiteral(" eşya zimmette");
}

QString nameWithQuantity(const QString& itemName, int quantity)
{
    return itemName + QStringLiteral(" (") + QString::number(quantity) + QLatin1Char(')');
}

}  // namespace ZimmetStyle
