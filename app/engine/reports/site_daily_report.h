#pragma once

#include <QByteArray>
#include <QStringList>

#include "engine/report_letterhead.h"
#include "models/site_report.h"

// "Proje Günlük Raporu": one day on a site with its weather, crew, work, note and photos.
class SiteDailyReport {
public:
    static constexpr double kPhotoTile = 165;

    // `photoFiles` are local files holding the report's photos, in its order; the report's
    // own paths are never opened, as on a client they name files of the office machine.
    static QByteArray build(const ReportLetterhead& letterhead, const SiteReport& report,
                            const QStringList& photoFiles);
};
