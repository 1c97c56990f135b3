#pragma once

#include <QString>

#include <exception>

// The text of a failure for a snack bar: its text form with one leading "Exception: ",
// "FormatException: ", "StateError: " or "PlatformException: " removed. A database or socket
// failure, whose message is the library's English, gives a general Turkish sentence of its
// kind. Other kinds keep their name in front.
QString friendlyError(const QString& errorText);
// AppError gives its message where it is the program's own Turkish sentence. A database
// failure gives the sentence of SQLite's primary result code, a socket failure its kind's
// sentence; the English they leave out goes to the log. Another std::exception its what().
QString friendlyError(const std::exception& error);
// For a catch (...): the caught failure's text, or a general sentence for a non-exception.
QString friendlyError(const std::exception_ptr& error);
// The sentence for a database failure with SQLite's result code `code` (extended or primary).
QString databaseErrorSentence(int code);
// The failure's whole text with its kind in front ("Exception: …"), as an "Erişilemedi"
// view shows it; a non-exception gives friendlyError's general sentence.
QString fullErrorText(const std::exception_ptr& error);
