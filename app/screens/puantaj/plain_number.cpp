#include "screens/puantaj/plain_number.h"

#include <cmath>

#include "utils/turkish_format.h"

QString plainNumber(double value)
{
    // Rounded to a tenth, in the Turkish form the fields use: 8, 8,5.
    const double tenths = std::round(value * 10) / 10;
    return tenths == 0 ? QStringLiteral("0") : TurkishFormat::fieldText(tenths);
}
