#pragma once

#include <QString>

// The kinds of the program's failures. The name of each is the first part of a failure's
// text form "<kind>: <message>", which logs and friendlyError read.
enum class ErrorKind {
    exception,
    stateError,
    formatException,
    typeError,
    rangeError,
    databaseException,
    platformException,
    socketException,
};

// "Exception", "StateError", "FormatException", "TypeError", "RangeError",
// "DatabaseException", "PlatformException", "SocketException".
QString errorKindName(ErrorKind kind);
