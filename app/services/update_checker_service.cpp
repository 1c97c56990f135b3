/*
 * Fetches a JSON manifest over HTTPS, compares its version with the running one and reports the
 * outcome as a value. checkForUpdate settles the address and the time-out on the calling thread,
 * lets askHost do the request on a short-lived thread and awaits its future; readManifest then
 * judges the body. A bad address, a missing answer, an HTTP error and a malformed manifest each
 * give a failed result with a reason. The test seams are process-wide and read as a check starts,
 * so they must be set before it.
 */
#include "services/update_checker_service.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QSslConfiguration>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <QCoroFuture>

#include <memory>
#include <optional>

#include "utils/preference_store.h"

namespace {

const QString kManifestPath = QStringLiteral("/version.json");
const QString kHttps = QStringLiteral("https");
// The project's version carries the build number as a fourth piece.
constexpr int kReleasePieces = 3;

// Overrides for tests: a zero time-out and an empty list leave the normal behaviour in place.
struct Seams {
    std::chrono::milliseconds timeout{0};
    QList<QSslCertificate> authorities;
};

Seams& seams()
{
    static Seams s;
    return s;
}

bool isHttps(const QUrl& url)
{
    // QUrl lower-cases the scheme while parsing, so an address typed with "HTTPS" passes as well.
    return url.isValid() && url.scheme() == kHttps && !url.host().isEmpty();
}

// Digits are joined across whatever stands between them: "v2" gives 2 and "1-beta2" gives 12. A
// piece without digits, or with a number too large for 64 bits, gives 0.
qint64 pieceNumber(const QString& piece)
{
    QString digits;
    for (const QChar c : piece) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? number : 0;
}

// A member that must be a string or absent; throws nothing, answers whether it was usable.
bool readText(const QJsonObject& manifest, const QString& key, std::optional<QString>& out)
{
    const QJsonValue value = manifest.value(key);
    // Null counts as absent; readManifest decides which members it can do without.
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    if (!value.isString()) {
        return false;
    }
    out = value.toString();
    return true;
}

// What the update host answered to one request.
struct HostAnswer {
    // False when the time-out ended the wait; the other members then keep their defaults.
    bool finished = false;
    // Stays 0 when no HTTP response arrived, for instance when the connection was refused.
    int status = 0;
    bool failed = false;
    QString error;
    QByteArray body;
};

// One request to the host on the calling thread, which waits for the answer at most `timeout`.
HostAnswer askHost(const QNetworkRequest& request, std::chrono::milliseconds timeout)
{
    // The client and its reply end with this call, whatever way it ends.
    QNetworkAccessManager client;
    // Declared after the client so that it is destroyed first. The client is the reply's parent
    // and would otherwise delete it before the unique_ptr does so again.
    const std::unique_ptr<QNetworkReply> reply(client.get(request));
    // The network classes work through events, and the thread that checkForUpdate creates runs no
    // loop of its own.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeout);
    // Returns on the reply or on the limit, whichever comes first; isFinished below tells which it
    // was.
    loop.exec();
    HostAnswer answer;
    answer.finished = reply->isFinished();
    if (!answer.finished) {
        reply->abort();
        return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.failed = reply->error() != QNetworkReply::NoError;
    answer.error = reply->errorString();
    answer.body = reply->readAll();
    return answer;
}

}  // namespace

bool UpdateCheckerService::isNewer(const QString& latest, const QString& current)
{
    const QStringList a = latest.split(QLatin1Char('.'));
    const QStringList b = current.split(QLatin1Char('.'));
    // The first differing piece decides: "1.10.0" is newer than "1.9.5" because 10 > 9. The
    // shorter version is filled up with zeros, so "1.6" and "1.6.0" are equal and neither is
    // newer.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? pieceNumber(a.at(i)) : 0;
        const qint64 y = i < b.size() ? pieceNumber(b.at(i)) : 0;
        if (x != y) {
            return x > y;
        }
    }
    return false;
}

QString UpdateCheckerService::withoutBuildNumber(const QString& version)
{
    // The "+" part goes first, then any dotted piece after the third. A shorter version stays as
    // it is: "1.6" remains "1.6".
    const QString release = version.section(QLatin1Char('+'), 0, 0);
    return release.split(QLatin1Char('.')).mid(0, kReleasePieces).join(QLatin1Char('.'));
}

QString UpdateCheckerService::runningVersion()
{
    return withoutBuildNumber(QStringLiteral(ORVANTA_VERSION));
}

QUrl UpdateCheckerService::manifestUrl()
{
    // A missing or blank preference means the default host. It is read on each call, so a changed
    // setting holds from the next check.
    const QString configured =
        PreferenceStore::instance().getString(kHostKey).value_or(QString()).trimmed();
    QUrl url(configured.isEmpty() ? QString(kDefaultHost) : configured);
    if (!isHttps(url)) {
        return {};
    }
    // Replaces a path given in the preference rather than extending it.
    url.setPath(kManifestPath);
    return url;
}

bool UpdateCheckerService::openDownloadPage(const UpdateInfo& update)
{
    // The link comes from the manifest, and readManifest does not look at its form, so it is
    // checked here before use. StrictMode rejects malformed addresses that the default mode would
    // try to repair.
    const QUrl url(update.url, QUrl::StrictMode);
    if (!isHttps(url)) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void UpdateCheckerService::setTimeoutForTesting(std::chrono::milliseconds timeout)
{
    seams().timeout = timeout;
}

void UpdateCheckerService::setCaCertificatesForTesting(QList<QSslCertificate> certificates)
{
    seams().authorities = std::move(certificates);
}

UpdateCheckResult UpdateCheckerService::readManifest(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A parse error yields a null document, which is not an object either, so one test covers
    // both.
    if (!document.isObject()) {
        return UpdateCheckResult::failed(QStringLiteral("manifest is not a JSON object"));
    }
    const QJsonObject manifest = document.object();
    std::optional<QString> latest;
    std::optional<QString> url;
    std::optional<QString> notes;
    if (!readText(manifest, QStringLiteral("latest"), latest) ||
        !readText(manifest, QStringLiteral("url"), url) ||
        !readText(manifest, QStringLiteral("notes"), notes)) {
        return UpdateCheckResult::failed(QStringLiteral("manifest member of another type"));
    }
    // Only these two are required; missing notes become an empty string below.
    if (!latest || !url) {
        return UpdateCheckResult::failed(QStringLiteral("manifest without latest or url"));
    }
    const QString running = runningVersion();
    // isNewer reads an empty version as 0, so even an offered "0.1" would pass for an update.
    if (running.isEmpty()) {
        return UpdateCheckResult::failed(QStringLiteral("running version unreadable"));
    }
    if (!isNewer(*latest, running)) {
        return UpdateCheckResult::upToDate();
    }
    return UpdateCheckResult::available({*latest, *url, notes.value_or(QString())});
}

QCoro::Task<UpdateCheckResult> UpdateCheckerService::checkForUpdate()
{
    const QUrl url = manifestUrl();
    if (url.isEmpty()) {
        co_return UpdateCheckResult::failed(QStringLiteral("update host is not an https address"));
    }
    QNetworkRequest request(url);
    if (!seams().authorities.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Adds to the default authorities and does not replace them.
        ssl.addCaCertificates(seams().authorities);
        request.setSslConfiguration(ssl);
    }
    const std::chrono::milliseconds timeout =
        seams().timeout.count() > 0 ? seams().timeout : kTimeout;

    // On a thread of its own: the first https request of a process loads the TLS library and
    // sets up the transport, tens of milliseconds the window would wait for.
    QPromise<HostAnswer> promise;
    // Taken before the promise moves into the thread's function, after which the local promise can
    // no longer be used.
    QFuture<HostAnswer> answered = promise.future();
    promise.start();
    // QPromise can only be moved, and adding a result changes it, hence the init capture and
    // `mutable`. The request and the time-out are copied, so the thread uses nothing from the
    // coroutine's frame.
    QThread* thread = QThread::create([promise = std::move(promise), request, timeout]() mutable {
        promise.addResult(askHost(request, timeout));
        promise.finish();
    });
    // The thread object deletes itself once it has finished. Connected before start, so that a
    // quick end cannot be missed.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    // The coroutine is suspended here while the calling thread goes on with its events.
    const HostAnswer answer = co_await answered;
    if (!answer.finished) {
        co_return UpdateCheckResult::failed(QStringLiteral("no answer in time"));
    }
    // Tested before `failed`, because Qt also sets an error for statuses such as 404 and the
    // message should carry the number. Without any response it reads "status 0" followed by the
    // reason.
    if (answer.status != 200) {
        co_return UpdateCheckResult::failed(
            QStringLiteral("status %1: %2").arg(answer.status).arg(answer.error));
    }
    // A connection can break after a 200 has arrived; the body may then be cut short and is not
    // parsed.
    if (answer.failed) {
        co_return UpdateCheckResult::failed(answer.error);
    }
    co_return readManifest(answer.body);
}
