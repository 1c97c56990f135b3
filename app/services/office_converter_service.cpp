/*
 * Runs soffice as a child process to turn an office file into PDF bytes. convertToPdf is a
 * coroutine: it finds the program, makes a temporary folder for profile and output, awaits the
 * process and reads the result before that folder goes. The search list, the path found and the
 * time limit sit in one object shared by all calls, so a setting made for a test lasts until it is
 * reset.
 */
#include "services/office_converter_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include <QCoroProcess>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

#include "services/ms_office_converter_service.h"
#include "utils/app_paths.h"

namespace {

// How long a killed soffice is given to be gone before its folder is removed.
constexpr std::chrono::milliseconds kKilledGrace{5'000};

// An empty `locations` or `limit` means the built-in value; an empty `remembered` means the next
// search walks the list.
struct SofficeSearch {
    std::optional<QStringList> locations;
    std::optional<QString> remembered;
    std::optional<std::chrono::milliseconds> limit;
};

SofficeSearch& sofficeSearch()
{
    static SofficeSearch search;
    return search;
}

// Directories carry the execute bit too, hence the isFile test; a link to a program passes, as
// QFileInfo follows it.
bool isProgramFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace

QStringList OfficeConverterService::defaultLocations()
{
    return {QStringLiteral("/usr/bin/soffice"),
            QStringLiteral("/usr/lib/libreoffice/program/soffice")};
}

std::optional<QString> OfficeConverterService::findSoffice()
{
    SofficeSearch& search = sofficeSearch();
    // Tested again on each call, so a soffice removed during the run is dropped and the list
    // searched anew.
    if (search.remembered && isProgramFile(*search.remembered)) {
        return search.remembered;
    }
    search.remembered.reset();
    for (const QString& location : search.locations.value_or(defaultLocations())) {
        if (isProgramFile(location)) {
            search.remembered = location;
            return location;
        }
    }
    // A miss is not remembered: a LibreOffice installed later is found by the next call.
    return std::nullopt;
}

// The path is taken by value because the coroutine's frame must own it across the awaits.
QCoro::Task<std::optional<QByteArray>> OfficeConverterService::convertToPdf(QString path)
{
    // A file no office program opens is never handed to soffice.
    if (!MsOfficeConverterService::programFor(path)) {
        co_return std::nullopt;
    }
    const std::optional<QString> soffice = findSoffice();
    if (!soffice) {
        co_return std::nullopt;
    }
    // Declared before the process, so it is destroyed after it: the folder is removed only once
    // the QProcess is gone.
    std::unique_ptr<QTemporaryDir> folder;
    try {
        folder = std::make_unique<QTemporaryDir>(
            QDir(AppPaths::privateTempDir()).filePath(kFolderPrefix + QStringLiteral("XXXXXX")));
    } catch (...) {
        co_return std::nullopt;
    }
    if (!folder->isValid()) {
        co_return std::nullopt;
    }

    // An absolute path never reads as one of soffice's options.
    const QString input = QFileInfo(path).absoluteFilePath();
    // soffice wants its profile as a file URL; encoding turns a space in the path into %20.
    const QString profile = QUrl::fromLocalFile(folder->filePath(QStringLiteral("profile")))
                                .toString(QUrl::FullyEncoded);
    const QStringList arguments = {QStringLiteral("-env:UserInstallation=") + profile,
                                   QStringLiteral("--headless"),
                                   QStringLiteral("--norestore"),
                                   QStringLiteral("--convert-to"),
                                   QStringLiteral("pdf"),
                                   QStringLiteral("--outdir"),
                                   folder->path(),
                                   input};
    const std::chrono::milliseconds limit = sofficeSearch().limit.value_or(kTimeLimit);

    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // soffice's own group, so that at the limit its children go with it.
    process.setChildProcessModifier([] { ::setsid(); });
#endif
    process.start(*soffice, arguments);
    bool finished = false;
    // Named before it is tested: GCC 12 mislays a co_await inside a condition.
    const bool started = co_await qCoro(process).waitForStarted(limit);
    if (started) {
        finished = co_await qCoro(process).waitForFinished(limit);
    }
    if (!finished) {
        // A process that never started has id 0, and kill with 0 would signal this program's own
        // group.
        if (process.state() != QProcess::NotRunning) {
#ifdef Q_OS_UNIX
            // Not yet reaped, so the group is still soffice's.
            ::kill(-pid_t(process.processId()), SIGKILL);
#endif
            process.kill();
            co_await qCoro(process).waitForFinished(kKilledGrace);
        }
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        co_return std::nullopt;
    }
    // soffice replaces only the last suffix: "report.v2.docx" becomes "report.v2.pdf", where
    // baseName would give "report". A missing file here means it exited with 0 but wrote nothing.
    QFile output(QDir(folder->path())
                     .filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".pdf")));
    if (!output.open(QIODevice::ReadOnly)) {
        co_return std::nullopt;
    }
    const QByteArray bytes = output.readAll();
    output.close();
    if (bytes.isEmpty()) {
        co_return std::nullopt;
    }
    co_return bytes;
}

void OfficeConverterService::setLocationsForTesting(std::optional<QStringList> locations)
{
    sofficeSearch().locations = std::move(locations);
    // findSoffice tries the remembered path first, so keeping it would bypass the new list.
    sofficeSearch().remembered.reset();
}

void OfficeConverterService::setTimeLimitForTesting(std::optional<std::chrono::milliseconds> limit)
{
    sofficeSearch().limit = limit;
}
