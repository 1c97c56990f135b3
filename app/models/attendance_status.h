#pragma once

#include <QString>

// What a day of the attendance sheet was. Stored by index: values are only ever appended.
enum class AttendanceStatus { tamGun, yarimGun, gelmedi, izinli, raporlu, resmiTatil, haftaTatili };

namespace AttendanceStatuses {

inline constexpr int kCount = 7;

// Short code for the day cell ("T", "Y", "G", "İ", "R", "RT", "HT").
QString code(AttendanceStatus status);
QString label(AttendanceStatus status);
// Opaque RGB colour of the day cell.
unsigned rgb(AttendanceStatus status);
// Days of pay a day with this status earns under the day-wage rule; 0 marks an absence.
double payCredit(AttendanceStatus status);
inline bool isAbsence(AttendanceStatus status)
{
    return payCredit(status) == 0;
}
// The day cell: the code, and " +" with the overtime hours when there are any (one decimal
// place when not whole).
QString cellText(AttendanceStatus status, double overtime);

}  // namespace AttendanceStatuses
