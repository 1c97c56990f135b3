/*
 * Gives the Turkish display text of a leave kind, singly or as a list.
 */
#include "models/leave_type.h"

namespace LeaveTypes {

QString label(LeaveType type)
{
    switch (type) {
    case LeaveType::yillik:
        return QStringLiteral("Yıllık İzin");
    case LeaveType::mazeret:
        return QStringLiteral("Mazeret İzni");
    case LeaveType::ucretsiz:
        return QStringLiteral("Ücretsiz İzin");
    case LeaveType::raporlu:
        return QStringLiteral("Raporlu");
    }
    // Reached only by a number cast to LeaveType that names no kind.
    return {};
}

QStringList labels()
{
    QStringList all;
    // Relies on the kinds being numbered from 0 without gaps.
    for (int i = 0; i < kCount; ++i) {
        all.append(label(static_cast<LeaveType>(i)));
    }
    return all;
}

}  // namespace LeaveTypes
