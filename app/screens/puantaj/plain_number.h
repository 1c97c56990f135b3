#pragma once

#include <QString>

// A count, hours or days on the attendance pages: a whole value without decimals, any other
// with one decimal after a point (2.5 stays 2.5, 3.0 is 3).
QString plainNumber(double value);
