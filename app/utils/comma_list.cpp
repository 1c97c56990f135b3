/*
 * Splits at commas and trims before the emptiness test, so a piece of spaces alone is dropped too.
 */
#include "utils/comma_list.h"

QStringList splitCommaList(const QString& text)
{
    QStringList pieces;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            pieces.append(trimmed);
        }
    }
    return pieces;
}
