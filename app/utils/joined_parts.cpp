/*
 * Filters out empty parts before joining; a part of only spaces counts as present.
 */
#include "utils/joined_parts.h"

QString joinPresent(const QStringList& parts, const QString& separator)
{
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            present.append(part);
        }
    }
    return present.join(separator);
}
