#pragma once

#include <QLatin1String>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>

#include "services/update_check_result.h"
#include "services/update_info.h"

// Asks the update host for its version manifest ("/version.json", HTTPS only) and compares it
// with the running version. Nothing is downloaded or installed: a found update is a link that
// the browser opens.
class UpdateCheckerService {
public:
    // The update host's address; the preference, when set, takes its place.
    static constexpr QLatin1String kDefaultHost{"https://guncelleme.orvanta.com.tr"};
    static constexpr QLatin1String kHostKey{"update_host"};
    static constexpr std::chrono::milliseconds kTimeout{6000};

    // Never throws and never blocks: the wait for the answer ends after the time-out.
    static QCoro::Task<UpdateCheckResult> checkForUpdate();

    // Whether `latest` is a greater version than `current`: dotted pieces compare as numbers
    // after every non-digit is dropped from each; a missing or empty piece counts as 0.
    static bool isNewer(const QString& latest, const QString& current);

    // The running program's version without its build number ("1.6.0" for 1.6.0+8 or 1.6.0.8).
    static QString runningVersion();
    static QString withoutBuildNumber(const QString& version);

    // The manifest's address on the configured host; empty when the host is not an https one.
    static QUrl manifestUrl();

    // Opens the download page in the browser, only when it is an https address.
    static bool openDownloadPage(const UpdateInfo& update);

    // Seams for a local test host: a shorter wait (zero restores the real one) and the test
    // authority that signed its certificate (empty restores the system's).
    static void setTimeoutForTesting(std::chrono::milliseconds timeout);
    static void setCaCertificatesForTesting(QList<QSslCertificate> certificates);

private:
    static UpdateCheckResult readManifest(const QByteArray& body);
};
