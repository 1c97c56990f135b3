#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "models/site_report.h"
#include "operations/saved_pdf.h"

// The site diary and the dictated day-end. The list and its photos come through the data
// repository (on a client the office's, read there); the editor's choices and every report
// written are this machine's database, which on a client never takes an office report's id:
// the editor's writes and deletions are refused there. The dictated day-end marks attendance
// through the repository (on a client at the office) and keeps its report here.
class SiteReportOperations {
public:
    using Pdf = SavedPdf;

    // Newest day first, then the later report.
    static QCoro::Task<QList<SiteReport>> reports();
    // The report's first photo drawn into an edge × edge square, filled and cropped; none
    // without photos, when the photo cannot be fetched, is missing or cannot be decoded.
    static QCoro::Task<std::optional<QImage>> thumbnail(SiteReport report, int edge);
    // A picture file drawn into an edge × edge square, off the UI thread; none when it is
    // missing or no picture.
    static QCoro::Task<std::optional<QImage>> preview(QString path, int edge);

    // The editor's suggestions from this machine: site names, most recently reported first,
    // and the projects in their list order.
    static QCoro::Task<QStringList> siteNames();
    static QCoro::Task<QList<Project>> projects();

    // Stores a new report (no id) or rewrites every column of a stored one; yields it with
    // its id.
    static QCoro::Task<SiteReport> save(SiteReport report);
    // The row only; its photo files stay.
    static QCoro::Task<> deleteReport(qint64 id);
    // Copies a chosen picture to "site_photos/santiye_<ms><ext>" and yields the copy's path;
    // the chosen file is left alone.
    static QCoro::Task<QString> copyPhoto(QString sourcePath);

    // "Proje Günlük Raporu" with the photos this machine can read (on a client fetched from
    // the office), saved under "araclar" as pdfFileName, or " (n)" before ".pdf" when taken.
    static QCoro::Task<Pdf> exportPdf(SiteReport report);
    // "Proje_<site>_yyyy_MM_dd.pdf"; the characters a file name may not hold become "_".
    static QString pdfFileName(const SiteReport& report);
    // The map search for a position, written with a point whatever the language.
    static QUrl mapUrl(double latitude, double longitude);

    // The dictated day-end: a full day (`tamGun`, no overtime) on `ymd` for every person in
    // turn, an earlier mark of that day replaced, then `report` as a new report here. Alone,
    // all of it is one transaction; on a client the days go to the office one by one, those
    // written before a failure stay, and no report is kept after a failed day.
    static QCoro::Task<SiteReport> recordDayEnd(QList<qint64> personIds, qint64 ymd,
                                                SiteReport report);
};
