/*
 * Turns stock figures into the text the screens show: display numbers go through the Turkish
 * formatter, the editor's form through the sales cart's number text.
 */
#include "widgets/stok_format.h"

#include <QStringList>

#include "services/satis_cart.h"
#include "utils/turkish_format.h"

namespace StokFormat {

QString quantity(double value)
{
    return TurkishFormat::formatTrimmed(value, 3);
}

QString quantityWithUnit(double value, const QString& unit)
{
    return QString(quantity(value) + QLatin1Char(' ') + unit).trimmed();
}

QString editorNumber(double value)
{
    return value == 0 ? QString() : SatisCart::numberText(value);
}

bool isCritical(const StokMalzeme& material, double rawBalance)
{
    // With a level of 0 even a balance of -3 is not critical.
    return material.criticalLevel > 0 && rawBalance < material.criticalLevel;
}

QString approximateValue(double value)
{
    return value > 0 ? QStringLiteral("≈ ") + TurkishFormat::formatMoney(value) : QString();
}

QString tileSubtitle(const StokMalzeme& material, double rawBalance, const StokValue& value)
{
    QStringList parts{quantityWithUnit(rawBalance, material.unit)};
    const QString worth = approximateValue(value.value());
    // A worth of zero or less comes back empty and is left out, so the line never ends in a
    // separator.
    if (!worth.isEmpty()) {
        parts.append(worth);
    }
    return parts.join(QStringLiteral("  ·  "));
}

}  // namespace StokFormat
