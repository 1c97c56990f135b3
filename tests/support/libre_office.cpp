/*
 * Runs soffice as a child process to convert one file and reports problems as test failures.
 * convert() builds the arguments, waits for the process to end, and then works out the output's
 * path from the input's name.
 */
#include "support/libre_office.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace LibreOffice {

namespace {

// A first start sets up the profile; on a busy machine that takes most of a minute.
constexpr int kWaitMs = 100'000;

}  // namespace

QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString convert(const QString& file, const QString& format, const QString& inFilter)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    QStringList arguments{
        QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/lo-profile"),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
        format};
    if (!inFilter.isEmpty()) {
        arguments << QStringLiteral("--infilter=") + inFilter;
    }
    arguments << QStringLiteral("--outdir") << folder << info.fileName();
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program(), arguments);
    // This is also false when the program could not be started, so a missing soffice ends here
    // too.
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "LibreOffice did not finish converting " << file.toStdString();
        return {};
    }
    // Only the last extension is replaced, so a.b.xlsx becomes a.b.csv. `format` must therefore be
    // a bare extension.
    const QString converted =
        QDir(folder).filePath(info.completeBaseName() + QLatin1Char('.') + format);
    // The exit code alone is not enough: the output file must exist as well.
    if (process.exitCode() != 0 || !QFileInfo::exists(converted)) {
        ADD_FAILURE() << "LibreOffice did not convert " << file.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return converted;
}

}  // namespace LibreOffice
