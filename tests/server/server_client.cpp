/*
 * Turns each call into one HTTP exchange that is over when the function returns. send() does the
 * work, and get, call and login only prepare its arguments. The server shares this process's event
 * loop, so waiting for a reply has to keep processing events.
 */
#include "server/server_client.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrl>

ServerClient::ServerClient(quint16 port) : m_port(port)
{
    // Keeps a proxy set for the system or the application away from the loopback requests.
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

ServerClient::Result ServerClient::send(const QByteArray& method, const QString& path,
                                        const QByteArray& body, const QByteArray& authorization)
{
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path), QUrl::StrictMode));
    if (!authorization.isEmpty()) {
        request.setRawHeader("Authorization", authorization);
    }
    if (!body.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
    }
    QNetworkReply* reply = m_manager.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The spy sees only signals emitted after it was made, so waiting on a finished reply would
    // last the full 60 seconds.
    if (!reply->isFinished()) {
        finished.wait(60000);
    }
    Result result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->rawHeader("Content-Type");
    // Qt reports statuses such as 404 as errors too; the text is kept only when no status came.
    if (reply->error() != QNetworkReply::NoError && result.status == 0) {
        result.networkError = reply->errorString();
    }
    reply->deleteLater();
    return result;
}

ServerClient::Result ServerClient::get(const QString& path, const QString& token)
{
    return send("GET", path, {}, token.isEmpty() ? QByteArray() : "Bearer " + token.toUtf8());
}

ServerClient::Result ServerClient::call(const QByteArray& method, const QString& path,
                                        const QString& token, const QJsonObject& body)
{
    const QByteArray bytes =
        body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    // An empty token still sends the header here, whereas get leaves it out.
    return send(method, path, bytes, "Bearer " + token.toUtf8());
}

QString ServerClient::login(const QString& username, const QString& pin)
{
    const QJsonObject body{{QStringLiteral("username"), username}, {QStringLiteral("pin"), pin}};
    const Result result =
        send("POST", QStringLiteral("/login"), QJsonDocument(body).toJson(QJsonDocument::Compact));
    return result.object().value(QLatin1String("token")).toString();
}
