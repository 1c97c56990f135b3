#pragma once

#include <QColor>
#include <QString>

#include "models/zimmet_durumu.h"

// How an item's status looks on every assignment screen.
namespace ZimmetStyle {

// Blue while held, green once returned, red when lost.
QColor color(ZimmetDurumu status);
// "<n> eşya zimmette".
QString activeText(int active);
// "Baret (2)".
QString nameWithQuantity(const QString& itemName, int quantity);

}  // namespace ZimmetStyle
