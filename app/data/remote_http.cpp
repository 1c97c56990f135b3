/*
 * Sends one request through Qt's network manager and suspends the calling coroutine until the
 * reply is complete or the limit has passed. Three outcomes leave send(): a status with its body,
 * the timeout error, or a sentence from transportFailure() when there is no HTTP status. Judging
 * the status is left to the caller.
 */
#include "data/remote_http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include "utils/app_error.h"

namespace {

// The coroutine can resume from inside the reply's own signal, where deleting the reply directly
// would pull it from under Qt; deleteLater() waits for the event loop.
struct LaterDelete {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// The user reads this on a failure page or in a snack bar: Turkish, not the platform's English.
QString transportFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral(
            "Ofis sunucusuna bağlanılamadı: bağlantı reddedildi, sunucu açık mı?");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Ofis sunucusu bulunamadı: adres doğru mu?");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Ofis sunucusuyla güvenli bağlantı kurulamadı");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Ofis sunucusu bağlantıyı yanıt vermeden kapattı");
    default:
        return QStringLiteral("Ofis sunucusuna bağlanılamadı");
    }
}

}  // namespace

RemoteHttp::RemoteHttp() : m_manager(std::make_unique<QNetworkAccessManager>()) {}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the complete type to destroy it.
RemoteHttp::~RemoteHttp() = default;

// The arguments are taken by value so that they live in the coroutine across its suspension.
QCoro::Task<RemoteHttp::Reply> RemoteHttp::send(QByteArray method, QUrl url, Headers headers,
                                                QByteArray body, std::chrono::milliseconds limit)
{
    QNetworkRequest request(url);
    // A 302 therefore comes back as a Reply with status 302.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    QNetworkReply* started = nullptr;
    // GET and DELETE go out without `body`, whatever was passed.
    if (method == "GET") {
        started = m_manager->get(request);
    } else if (method == "DELETE") {
        started = m_manager->deleteResource(request);
    } else if (method == "POST") {
        started = m_manager->post(request, body);
    } else if (method == "PUT") {
        started = m_manager->put(request, body);
    } else {
        started = m_manager->sendCustomRequest(request, method, body);
    }
    // Owned from here on, so each way out, throws included, releases the reply.
    const std::unique_ptr<QNetworkReply, LaterDelete> reply(started);

    const bool finished = co_await qCoro(reply.get()).waitForFinished(limit);
    if (!finished) {
        reply->abort();
        throw AppError(kTimeoutMessage, ErrorKind::exception);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt sets error() for a 404 or 500 as well, so the presence of a status decides, not the
    // error.
    if (!status.isValid()) {
        throw AppError(transportFailure(reply->error()), ErrorKind::exception);
    }
    co_return Reply{status.toInt(), reply->readAll()};
}
