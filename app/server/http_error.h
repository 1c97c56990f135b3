#pragma once

#include <QString>

#include <exception>

// A refusal with its own status: what a route throws for bad input (400), a missing right
// (403) or a missing record or file (404). A RecordGoneError of a write answers 404 as well,
// a MovedOnError 409; any other exception answers 500.
class HttpError : public std::exception {
public:
    HttpError(int status, QString text);

    int status() const noexcept { return m_status; }
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }

    static HttpError badRequest(const QString& text) { return HttpError(400, text); }
    static HttpError forbidden(const QString& text) { return HttpError(403, text); }
    static HttpError notFound(const QString& text = QStringLiteral("Bulunamadı"))
    {
        return HttpError(404, text);
    }

private:
    int m_status;
    QString m_text;
    QByteArray m_what;
};
