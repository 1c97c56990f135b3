/*
 * Turns attendance figures into short texts for display: one function formats a number, the other
 * pairs each status label with its count from the summary.
 */
#include "screens/puantaj/plain_number.h"

#include <cmath>

#include "utils/turkish_format.h"

QString plainNumber(double value)
{
    // Rounded to a tenth, in the Turkish form the fields use: 8, 8,5.
    const double tenths = std::round(value * 10) / 10;
    // -0.04 rounds to minus zero, which also equals 0 and so gives a plain "0".
    return tenths == 0 ? QStringLiteral("0") : TurkishFormat::fieldText(tenths);
}

QStringList statusCounts(const AttendanceSummary& summary)
{
    // Indexed by the status's numeric value, so a status added or moved in the enum needs the same
    // change here.
    static const QStringList labels = {QStringLiteral("Tam"),     QStringLiteral("Yarım"),
                                       QStringLiteral("Gelmedi"), QStringLiteral("İzin"),
                                       QStringLiteral("Rapor"),   QStringLiteral("R.Tatil"),
                                       QStringLiteral("H.Tatil")};
    QStringList counts;
    for (int status = 0; status < AttendanceStatuses::kCount; ++status) {
        counts.append(labels.at(status) + QStringLiteral(": ") +
                      QString::number(summary.count(AttendanceStatus(status))));
    }
    return counts;
}
