/*
 * Passes a PDF to PdfPageRun::run and gathers the page payloads it delivers. texts and images
 * share readPages and differ in mode, resolution and what they store; an outcome other than a
 * successful read with pages becomes an exception, so pages gathered until then are lost with the
 * list. The program path and the bounds are settings for the whole process, fetched anew for each
 * file.
 */
#include "services/pdf_page_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

#include "engine/pdf/pdf_error.h"
#include "services/pdf_page_run.h"
#include "utils/app_error.h"

namespace {

using namespace std::chrono_literals;

// Guards the two settings below; held only while one is copied, not while a PDF is read.
QMutex g_settingsLock;
// Empty means the default path.
QString g_program;
std::optional<PdfPageReader::Limits> g_limits;

// Reads `pdf` in `mode` with the reading program; each page's payload goes to `onPage`, in
// order.
void readPages(const QByteArray& pdf, char mode, int dpi,
               const std::function<void(QByteArray)>& onPage)
{
    const PdfPageRun::Result result =
        PdfPageRun::run(PdfPageReader::program(), mode, dpi, pdf, PdfPageReader::limits(), onPage);
    switch (result.outcome) {
    case PdfPageRun::Outcome::Read:
        // A PDF has a page at least: none is a page tree poppler could not follow.
        if (result.pages == 0) {
            throw PdfError(PdfError::Reason::PagesLost);
        }
        return;
    case PdfPageRun::Outcome::Locked:
        throw PdfError(PdfError::Reason::PasswordProtected);
    case PdfPageRun::Outcome::Damaged:
        throw PdfError(PdfError::Reason::Damaged);
    case PdfPageRun::Outcome::TooHeavy:
        throw PdfError(PdfError::Reason::TooHeavy);
    case PdfPageRun::Outcome::PageFailed:
        throw AppError(QStringLiteral("Sayfa %1 görüntüye çevrilemedi.").arg(result.failedPage));
    case PdfPageRun::Outcome::NotStarted:
        // Leaves the switch for the throw below it, which names the program that could not be run.
        break;
    }
    throw AppError(QStringLiteral("PDF okuyucu başlatılamadı: %1").arg(PdfPageReader::program()));
}

}  // namespace

// The cast comes before the shift because 2 << 30 is 2147483648, one more than a 32-bit int holds.
const PdfPageReader::Limits PdfPageReader::kLimits{20s, 10min, qint64(2) << 30};

QStringList PdfPageReader::texts(const QByteArray& pdf)
{
    QStringList texts;
    // Text has no resolution, so 0 is sent. The callback runs inside this call, which makes
    // capturing the local list by reference sound.
    readPages(pdf, PdfPageRun::kText, 0,
              [&texts](QByteArray page) { texts.append(QString::fromUtf8(page)); });
    return texts;
}

QList<QByteArray> PdfPageReader::images(const QByteArray& pdf, int dpi)
{
    QList<QByteArray> pages;
    readPages(pdf, PdfPageRun::kImage, dpi,
              [&pages](QByteArray page) { pages.append(std::move(page)); });
    return pages;
}

QString PdfPageReader::program()
{
    const QMutexLocker locker(&g_settingsLock);
    if (!g_program.isEmpty()) {
        return g_program;
    }
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("data/parts/pdf-pages"));
}

// An empty path brings the default back.
void PdfPageReader::setProgram(const QString& path)
{
    const QMutexLocker locker(&g_settingsLock);
    g_program = path;
}

// Returns a copy, so a later setLimits does not alter a read under way.
PdfPageReader::Limits PdfPageReader::limits()
{
    const QMutexLocker locker(&g_settingsLock);
    return g_limits.value_or(kLimits);
}

void PdfPageReader::setLimits(const Limits& limits)
{
    const QMutexLocker locker(&g_settingsLock);
    g_limits = limits;
}
