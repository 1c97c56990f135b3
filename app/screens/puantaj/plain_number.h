#pragma once

#include <QString>
#include <QStringList>

#include "models/attendance_summary.h"

// A count, hours or days on the attendance pages: a whole value without decimals, any other
// to a tenth with a decimal comma (2.5 is "2,5", 3.0 is "3").
QString plainNumber(double value);

// "Tam: 3", "Yarım: 1", … : the days of each attendance status, in the statuses' order.
QStringList statusCounts(const AttendanceSummary& summary);
