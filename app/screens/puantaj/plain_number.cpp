#include "screens/puantaj/plain_number.h"

QString plainNumber(double value)
{
    if (value == double(qint64(value))) {
        return QString::number(qint64(value));
    }
    return QString::number(value, 'f', 1);
}
