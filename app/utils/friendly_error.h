#pragma once

#include <QString>

#include <exception>

// The text of a failure for a snack bar: its text form with one leading "Exception: ",
// "FormatException: " or "StateError: " removed. Other kinds keep their name in front.
QString friendlyError(const QString& errorText);
// AppError gives its "Kind: message" form; another std::exception its what().
QString friendlyError(const std::exception& error);
// For a catch (...): the caught failure's text, or a general sentence for a non-exception.
QString friendlyError(const std::exception_ptr& error);
// The failure's whole text with its kind in front ("Exception: …"), as an "Erişilemedi"
// view shows it; a non-exception gives friendlyError's general sentence.
QString fullErrorText(const std::exception_ptr& error);
