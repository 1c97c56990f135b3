/*
 * Handles the site reports: reading and saving them, their photos, the PDF, the map link and the
 * day's end with its attendance. Photo paths are resolved through DataRepository one at a time,
 * then files are read, scaled or written on a worker thread while the caller's coroutine waits.
 * Saving, deleting and copying a photo are refused where the area is not writable, but
 * recordDayEnd() has its own path for a client.
 */
#include "operations/site_report_operations.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrlQuery>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "engine/report_service.h"
#include "models/attendance_entry.h"
#include "operations/client_offers.h"
#include "operations/client_records.h"
#include "services/storage_service.h"
#include "services/worker_task.h"
#include "utils/app_error.h"
#include "utils/photo_reader.h"

namespace {

const QString kSiteArea = QStringLiteral("santiye");
const QString kMapSearch = QStringLiteral("https://www.google.com/maps/search/");

SiteQueries& siteQueries()
{
    return DatabaseHelper::instance().site();
}

// The shortest text that reads back as the same number, with a point.
QString coordinateText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Gives nothing for an empty path, a missing file or a picture that cannot be decoded, so callers
// have one case to handle, the placeholder. Otherwise the result is exactly edge by edge pixels.
std::optional<QImage> squareImage(const QString& path, int edge)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return std::nullopt;
    }
    const QSize square(edge, edge);
    const QImage image = PhotoReader::read(path, square, PhotoReader::Fit::Cover);
    if (image.isNull()) {
        return std::nullopt;
    }
    // A picture smaller than the square is enlarged to it.
    return image.size() == square
               ? image
               : image.scaled(square, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// The second argument is a member function pointer, the repository's own read, used where the
// reports are the office's.
QCoro::Task<QList<SiteReport>> SiteReportOperations::reports()
{
    return ReaderReads::orOffice([] { return siteQueries().getSiteReports(); },
                                 &DataRepository::getSiteReports);
}

QCoro::Task<std::optional<QImage>> SiteReportOperations::thumbnail(SiteReport report, int edge)
{
    if (report.photos.isEmpty()) {
        co_return std::nullopt;
    }
    // Declared outside the try so that only the resolving is covered by the catch; a failure
    // inside preview() still reaches the caller.
    QString path;
    try {
        path = co_await DataRepository::instance()->resolveSiteReportPhotoPath(report, 0);
    } catch (...) {
        // A photo the office cannot give shows the placeholder; nothing more to say.
        co_return std::nullopt;
    }
    co_return co_await preview(path, edge);
}

// Path and edge are captured by value, since the worker may run while this coroutine is suspended.
QCoro::Task<std::optional<QImage>> SiteReportOperations::preview(QString path, int edge)
{
    auto future = startOnWorker([path, edge] { return squareImage(path, edge); });
    co_return (co_await future).take();
}

QCoro::Task<QStringList> SiteReportOperations::siteNames()
{
    return ReaderReads::run([] { return siteQueries().getSiteNames(); });
}

QCoro::Task<QList<Project>> SiteReportOperations::projects()
{
    return ReaderReads::projects();
}

// The id decides between update and insert. A new report comes back with its id filled in, and
// callers must keep that copy, or the next save inserts the report again.
QCoro::Task<SiteReport> SiteReportOperations::save(SiteReport report)
{
    ClientRecords::requireWritable(kSiteArea);
    if (report.id) {
        siteQueries().updateSiteReport(report);
        co_return report;
    }
    report.id = siteQueries().insertSiteReport(report);
    co_return report;
}

QCoro::Task<> SiteReportOperations::deleteReport(qint64 id)
{
    ClientRecords::requireWritable(kSiteArea);
    siteQueries().deleteSiteReport(id);
    co_return;
}

// Reads the picked file whole and stores its bytes as a site photo; the result is the stored
// file's path, and the source stays where it was.
QCoro::Task<QString> SiteReportOperations::copyPhoto(QString sourcePath)
{
    ClientRecords::requireWritable(kSiteArea);
    auto future = startOnWorker([sourcePath] {
        QFile source(sourcePath);
        if (!source.open(QIODevice::ReadOnly)) {
            throw AppError(QStringLiteral("Fotoğraf okunamadı: %1 (%2)")
                               .arg(sourcePath, source.errorString()));
        }
        const QByteArray bytes = source.readAll();
        // suffix() gives the part after the last point without the point, so "wall.side.jpg"
        // yields "jpg" and ".jpg" is passed on. A file without a suffix passes an empty string and
        // not a lone point.
        const QString suffix = QFileInfo(sourcePath).suffix();
        return StorageService::saveSitePhoto(
            bytes, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    });
    co_return (co_await future).take();
}

QCoro::Task<SiteReportOperations::Pdf> SiteReportOperations::exportPdf(SiteReport report)
{
    // Each photo as this machine can read it; one the office cannot give is left out.
    QStringList photoFiles;
    // Awaited one by one, so the files keep the report's order. If the second of three photos
    // fails, the list holds the first and the third, and its positions no longer match those in
    // report.photos.
    for (int index = 0; index < report.photos.size(); ++index) {
        try {
            photoFiles.append(
                co_await DataRepository::instance()->resolveSiteReportPhotoPath(report, index));
        } catch (...) {
        }
    }
    // Reading and scaling the photos and writing the PDF take seconds with a phone's photos:
    // the window keeps drawing its progress meanwhile.
    auto building = startOnWorker(
        [letterhead = ReportLetterhead::current(), report, photoFiles, name = pdfFileName(report)] {
            Pdf pdf;
            pdf.bytes = ReportService::buildSiteReport(letterhead, report, photoFiles);
            pdf.path = StorageService::saveOutput(pdf.bytes, name);
            return pdf;
        });
    co_return (co_await building).take();
}

QString SiteReportOperations::pdfFileName(const SiteReport& report)
{
    // The plus sign joins a run of characters that file names cannot hold into one underscore:
    // site "Blok A//B" on 5 March 2024 gives "Proje_Blok A_B_2024_03_05.pdf". The name is copied
    // before replace(), which changes a string in place.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]+"));
    return QStringLiteral("Proje_") +
           QString(report.siteName).replace(forbidden, QStringLiteral("_")) + QLatin1Char('_') +
           report.day().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".pdf");
}

// For 41.0082 and 28.9784 the query reads api=1&query=41.0082,28.9784. The comma parts the two
// numbers, so each must be written with a point whatever the user's locale.
QUrl SiteReportOperations::mapUrl(double latitude, double longitude)
{
    QUrl url(kMapSearch);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("query"),
                       coordinateText(latitude) + QLatin1Char(',') + coordinateText(longitude));
    url.setQuery(query);
    return url;
}

QCoro::Task<SiteReport> SiteReportOperations::recordDayEnd(QList<qint64> personIds, qint64 ymd,
                                                           SiteReport report)
{
    // Every day's end is a new report, even when the one passed in was loaded from a stored row.
    report.id.reset();
    if (ClientOffers::isClient()) {
        // The persons are the office's: their days are marked there, the report kept here.
        const auto repository = DataRepository::instance();
        // The report is inserted only after every day has been accepted. A failure stops the loop
        // and leaves no report, while the days already sent stay marked at the office.
        for (const qint64 personId : personIds) {
            co_await repository->setAttendance(
                AttendanceEntry(personId, ymd, AttendanceStatus::tamGun, 0));
        }
        report.id = siteQueries().insertSiteReport(report);
        co_return report;
    }
    DatabaseHelper& helper = DatabaseHelper::instance();
    // Declared before the transaction so that it is destroyed after it: the transaction has ended
    // by the time the scope closes.
    const DataChangeHub::Scope scope(helper.changes());
    // Days and report share one transaction, and commit() is reached only when every write
    // succeeded. Keep this stretch free of co_await, or other work on this thread could run
    // between the writes.
    SqlTransaction transaction(helper.database());
    for (const qint64 personId : personIds) {
        helper.persons().setAttendance(AttendanceEntry(personId, ymd, AttendanceStatus::tamGun, 0));
    }
    report.id = siteQueries().insertSiteReport(report);
    transaction.commit();
    co_return report;
}
