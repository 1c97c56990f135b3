/*
 * Serves reads only: the list of reports, or one photo chosen by report id and position.
 */
#include "server/site_report_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"

ServerReply SiteReportRoutes::handle(const ServerRequest& request)
{
    SiteQueries& site = DatabaseHelper::instance().site();
    if (request.is("GET", 1)) {
        return ServerReply::records(site.getSiteReports());
    }
    if (request.is("GET", 4) && request.segment(2) == QLatin1String("photos")) {
        const QString invalid = QStringLiteral("Geçersiz parametre");
        const qint64 reportId = request.intSegment(1, invalid);
        const qint64 index = request.intSegment(3, invalid);
        const std::optional<SiteReport> report = site.getSiteReport(reportId);
        // Positions count from 0, so with three photos 0 to 2 are served and 3 or -1 answers 404.
        // The report is tested first because the last test dereferences it.
        if (!report || index < 0 || index >= report->photos.size()) {
            throw HttpError::notFound(QStringLiteral("Fotoğraf bulunamadı"));
        }
        return ServerReply::imageFile(report->photos.at(index));
    }
    throw HttpError::notFound();
}
