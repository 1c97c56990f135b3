#include "models/attendance_status.h"

#include <cmath>

#include "utils/turkish_format.h"

namespace AttendanceStatuses {

namespace {
struct Info {
    const char16_t* code;
    const char16_t* label;
    unsigned rgb;
    double credit;
};

// In the stored order of the enumeration.
// clang-format off
constexpr Info kInfo[kCount] = {
    {u"T", u"Tam gün", 0x2E7D32, 1},
    {u"Y", u"Yarım gün", 0x00838F, 0.5},
    {u"G", u"Gelmedi", 0xC62828, 0},
    {u"İ", u"İzinli", 0x1565C0, 1},
    {u"R", u"Raporlu", 0xEF6C00, 0},
    {u"RT", u"Resmi tatil", 0x6A1B9A, 1},
    {u"HT", u"Hafta tatili", 0x546E7A, 1},
};
// clang-format on

const Info& info(AttendanceStatus status)
{
    return kInfo[static_cast<int>(status)];
}
}  // namespace

QString code(AttendanceStatus status)
{
    return QString::fromUtf16(info(status).code);
}

QString label(AttendanceStatus status)
{
    return QString::fromUtf16(info(status).label);
}

unsigned rgb(AttendanceStatus status)
{
    return info(status).rgb;
}

double payCredit(AttendanceStatus status)
{
    return info(status).credit;
}

QString cellText(AttendanceStatus status, double overtime)
{
    QString text = code(status);
    if (overtime > 0) {
        // A tenth at most, in the Turkish form the hour field reads back: "T +1,5".
        text += QStringLiteral(" +") + TurkishFormat::fieldText(std::round(overtime * 10) / 10);
    }
    return text;
}

}  // namespace AttendanceStatuses
