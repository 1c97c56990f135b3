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
    return {};
}

}  // namespace LeaveTypes
