#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <utility>

#include <QCoroTask>

class QNetworkAccessManager;

// One HTTP exchange at a time per call: the request goes out, the whole reply is received
// into memory, or the call fails once its time limit has passed (the late reply is dropped).
class RemoteHttp {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    struct Reply {
        int status = 0;
        QByteArray body;
    };

    static inline const QString kTimeoutMessage = QStringLiteral("Sunucu zamanında yanıt vermedi");

    RemoteHttp();
    ~RemoteHttp();
    RemoteHttp(const RemoteHttp&) = delete;
    RemoteHttp& operator=(const RemoteHttp&) = delete;

    // Any HTTP status is a reply; no answer at all (refused, unreachable, cut off) fails with a
    // Turkish sentence for what went wrong, and the time limit with kTimeoutMessage. Redirects
    // are not followed.
    QCoro::Task<Reply> send(QByteArray method, QUrl url, Headers headers, QByteArray body,
                            std::chrono::milliseconds limit);

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
