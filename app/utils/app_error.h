#pragma once

#include <QString>

#include <exception>

#include "utils/error_kind.h"

// Every failure of the program's own code: a kind and a finished Turkish sentence.
// The text form is "<kind>: <message>", which friendlyError strips for the user.
class AppError : public std::exception {
public:
    explicit AppError(QString message, ErrorKind kind = ErrorKind::exception);

    const QString& message() const noexcept { return m_message; }
    ErrorKind kind() const noexcept { return m_kind; }
    QString toString() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    ErrorKind m_kind;
    QByteArray m_what;
};

// An operation used in a state that does not allow it.
class StateError : public AppError {
public:
    explicit StateError(QString message) : AppError(std::move(message), ErrorKind::stateError) {}
};

// A write naming one record by its id found no such row: it was deleted elsewhere meanwhile.
// Nothing was written.
class RecordGoneError : public StateError {
public:
    static inline const QString kText = QStringLiteral("Kayıt bulunamadı; silinmiş olabilir.");

    // A screen that names its records may say which one is gone.
    explicit RecordGoneError(QString message = kText) : StateError(std::move(message)) {}
};

// Malformed input: a text, file or map that cannot be read.
class FormatError : public AppError {
public:
    explicit FormatError(QString message, ErrorKind kind = ErrorKind::formatException)
        : AppError(std::move(message), kind)
    {}
};

// A map field of the wrong kind or a missing required field.
class RecordTypeError : public FormatError {
public:
    explicit RecordTypeError(QString message)
        : FormatError(std::move(message), ErrorKind::typeError)
    {}
};

// An enumeration index outside its range.
class RecordRangeError : public FormatError {
public:
    explicit RecordRangeError(QString message)
        : FormatError(std::move(message), ErrorKind::rangeError)
    {}
};

// An error reported by SQLite, with its message and result code.
class DatabaseError : public AppError {
public:
    DatabaseError(QString message, int code)
        : AppError(std::move(message), ErrorKind::databaseException), m_code(code)
    {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};
