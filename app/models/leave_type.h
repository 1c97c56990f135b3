#pragma once

#include <QString>
#include <QStringList>

// Kind of leave. Stored by index (also in approval requests): values are only ever appended.
enum class LeaveType { yillik, mazeret, ucretsiz, raporlu };

namespace LeaveTypes {

inline constexpr int kCount = 4;

// "Yıllık İzin", "Mazeret İzni", "Ücretsiz İzin", "Raporlu".
QString label(LeaveType type);
// Every kind's label in stored order, the index of each its kind.
QStringList labels();

}  // namespace LeaveTypes
