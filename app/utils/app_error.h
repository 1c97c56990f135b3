#pragma once

#include <QString>

#include <exception>

// Every failure of the program's own code: a kind name and a finished Turkish sentence.
// The text form is "<kind>: <message>", which friendlyError strips for the user.
class AppError : public std::exception {
public:
    explicit AppError(QString message, QString kind = QStringLiteral("Exception"));

    const QString& message() const noexcept { return m_message; }
    const QString& kind() const noexcept { return m_kind; }
    QString toString() const { return m_kind + QStringLiteral(": ") + m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_kind;
    QByteArray m_what;
};

// An operation used in a state that does not allow it.
class StateError : public AppError {
public:
    explicit StateError(QString message)
        : AppError(std::move(message), QStringLiteral("StateError"))
    {}
};

// Malformed input: a text, file or map that cannot be read.
class FormatError : public AppError {
public:
    explicit FormatError(QString message, QString kind = QStringLiteral("FormatException"))
        : AppError(std::move(message), std::move(kind))
    {}
};

// A map field of the wrong kind or a missing required field.
class RecordTypeError : public FormatError {
public:
    explicit RecordTypeError(QString message)
        : FormatError(std::move(message), QStringLiteral("TypeError"))
    {}
};

// An enumeration index outside its range.
class RecordRangeError : public FormatError {
public:
    explicit RecordRangeError(QString message)
        : FormatError(std::move(message), QStringLiteral("RangeError"))
    {}
};

// An error reported by SQLite, with its message and result code.
class DatabaseError : public AppError {
public:
    DatabaseError(QString message, int code)
        : AppError(std::move(message), QStringLiteral("DatabaseException")), m_code(code)
    {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};
