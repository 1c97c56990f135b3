#include "screens/zimmet/zimmet_style.h"

namespace ZimmetStyle {

QColor color(ZimmetDurumu status)
{
    switch (status) {
    case ZimmetDurumu::zimmette:
        return QColor(0x15, 0x65, 0xC0);
    case ZimmetDurumu::iadeEdildi:
        return QColor(0x38, 0x8E, 0x3C);
    case ZimmetDurumu::kayip:
        break;
    }
    return QColor(0xF4, 0x43, 0x36);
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
