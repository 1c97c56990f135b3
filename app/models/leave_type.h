#pragma once

#include <QString>

// Kind of leave. Stored by index (also in approval requests): values are only ever appended.
enum class LeaveType { yillik, mazeret, ucretsiz, raporlu };

namespace LeaveTypes {

inline constexpr int kCount = 4;

// "Yıllık İzin", "Mazeret İzni", "Ücretsiz İzin", "Raporlu".
QString label(LeaveType type);

}  // namespace LeaveTypes
