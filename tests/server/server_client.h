#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QString>

// A real HTTP client for the server under test, on 127.0.0.1.
class ServerClient {
public:
    struct Result {
        int status = 0;  // 0: no HTTP answer
        QByteArray body;
        QByteArray contentType;
        QString networkError;

        QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
        QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
        QString error() const { return object().value(QLatin1String("error")).toString(); }
    };

    explicit ServerClient(quint16 port);

    // `authorization` is the whole header value; empty sends none.
    Result send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                const QByteArray& authorization = {});
    Result get(const QString& path, const QString& token = {});
    Result call(const QByteArray& method, const QString& path, const QString& token,
                const QJsonObject& body = {});
    // The token of a successful login; empty otherwise.
    QString login(const QString& username, const QString& pin);
    // Closes the connections kept open between requests, which hold slots of 127.0.0.1.
    void closeConnections() { m_manager.clearConnectionCache(); }

private:
    QNetworkAccessManager m_manager;
    quint16 m_port;
};
