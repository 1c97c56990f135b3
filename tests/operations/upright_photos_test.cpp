#include <QDir>
#include <QImage>

#include <QCoroTask>
#include <gtest/gtest.h>

#include "engine/report_service.h"
#include "operations/site_report_operations.h"
#include "services/pdf_tools.h"
#include "support/oriented_photo.h"
#include "support/report_test_environment.h"

// A phone photo taken sideways is stored lying down with an EXIF orientation: every place of
// the program that draws a photo, in a document or on a page, shows it upright.
namespace {

struct Drawer {
    const char* label;
    // What the place draws of the photo at `path`; `folder` takes what it writes.
    QImage (*draw)(const QString& path, const QString& folder);
};

QImage firstPage(const QByteArray& pdf, const QString& folder)
{
    return PdfProbe(pdf, folder, QStringLiteral("belge.pdf")).render(1);
}

ServisTalebi request()
{
    ServisTalebi r(7);
    r.id = 42;
    return r;
}

const Drawer kDrawers[] = {
    {"siteReportTile",
     [](const QString& path, const QString& folder) {
         const SiteReport report(QStringLiteral("Kuzey Blok"), 0, QString(), {}, QString());
         return firstPage(ReportService::buildSiteReport(ReportLetterhead::current(), report, {path}), folder);
     }},
    {"serviceFormTile",
     [](const QString& path, const QString& folder) {
         return firstPage(
             ReportService::buildServisFormu(ReportLetterhead::current(), QStringLiteral("Kombi"), {},
                                             QStringLiteral("Ak Yapı"),
                                             {}, request(), std::nullopt, {path}, QString()),
             folder);
     }},
    {"serviceFormSignature",
     [](const QString& path, const QString& folder) {
         const QByteArray pdf =
             ReportService::buildServisFormu(ReportLetterhead::current(), QStringLiteral("Kombi"), {},
                                             QStringLiteral("Ak Yapı"),
                                             {}, request(), std::nullopt, {}, path);
         // The approval may go on to a second page.
         const PdfProbe probe(pdf, folder, QStringLiteral("servis.pdf"));
         return probe.render(probe.pageCount());
     }},
    {"photosToPdfPage",
     [](const QString& path, const QString& folder) {
         return firstPage(PdfTools::imagesToPdf({path}), folder);
     }},
    {"siteReportThumbnail",
     [](const QString& path, const QString&) {
         return QCoro::waitFor(SiteReportOperations::preview(path, 64)).value_or(QImage());
     }},
};

class UprightPhotos : public ReportTestEnvironment, public ::testing::WithParamInterface<Drawer> {};

TEST_P(UprightPhotos, ASidewaysPhoneShotIsDrawnUpright)
{
    const QString photo =
        OrientedPhoto::save(QDir(homeDir()).filePath(QStringLiteral("telefon.jpg")));
    const QImage drawn = GetParam().draw(photo, homeDir());
    ASSERT_FALSE(drawn.isNull());
    EXPECT_TRUE(OrientedPhoto::drawnUpright(drawn)) << OrientedPhoto::describe(drawn).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, UprightPhotos, ::testing::ValuesIn(kDrawers),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
