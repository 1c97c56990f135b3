/*
 * Gives each failure kind the fixed name that AppError puts before its message and friendlyError
 * matches as a prefix.
 */
#include "utils/error_kind.h"

QString errorKindName(ErrorKind kind)
{
    // There is no default label, so a compiler with switch warnings can report a new kind that has
    // no name here.
    switch (kind) {
    case ErrorKind::exception:
        return QStringLiteral("Exception");
    case ErrorKind::stateError:
        return QStringLiteral("StateError");
    case ErrorKind::formatException:
        return QStringLiteral("FormatException");
    case ErrorKind::typeError:
        return QStringLiteral("TypeError");
    case ErrorKind::rangeError:
        return QStringLiteral("RangeError");
    case ErrorKind::databaseException:
        return QStringLiteral("DatabaseException");
    case ErrorKind::platformException:
        return QStringLiteral("PlatformException");
    case ErrorKind::socketException:
        return QStringLiteral("SocketException");
    }
    return QStringLiteral("Exception");  // not reached for a declared kind
}
