/*
 * Checks how FileConverterRouter picks a PDF conversion method from a file name alone. A table of
 * names goes through methodFor, and a second test feeds the extensions from knownExtensions back
 * into it, so the list on offer and the routing can't drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "services/file_converter_router.h"

namespace {

// The name is held as UTF-8 bytes and decoded with fromUtf8, since some names contain Turkish
// letters.
struct RouteCase {
    const char* name;
    ToPdfMethod method;
};

class FileConverterRouterTest : public ::testing::TestWithParam<RouteCase> {};

// A dot in a folder name doesn't count: "klasör.docx/icerik" has no extension and is unsupported.
// So is a PDF.
TEST_P(FileConverterRouterTest, TheLowerCasedLastExtensionDecides)
{
    EXPECT_EQ(FileConverterRouter::methodFor(QString::fromUtf8(GetParam().name)),
              GetParam().method);
}

// Tests are named by index because the file names contain dots, slashes and spaces, which test
// names don't allow.
INSTANTIATE_TEST_SUITE_P(
    Names, FileConverterRouterTest,
    ::testing::Values(
        RouteCase{"foto.jpg", ToPdfMethod::image}, RouteCase{"Tarama.JPEG", ToPdfMethod::image},
        RouteCase{"/ev/belgeler/ekran.png", ToPdfMethod::image},
        RouteCase{"notlar.txt", ToPdfMethod::text}, RouteCase{"Teklif.DOCX", ToPdfMethod::office},
        RouteCase{"eski.doc", ToPdfMethod::office}, RouteCase{"tablo.xls", ToPdfMethod::office},
        RouteCase{"Bütçe 2024.XLSX", ToPdfMethod::office},
        RouteCase{"sunum.ppt", ToPdfMethod::office}, RouteCase{"sunum.pptx", ToPdfMethod::office},
        RouteCase{"yazı.odt", ToPdfMethod::office}, RouteCase{"hesap.ods", ToPdfMethod::office},
        RouteCase{"slayt.odp", ToPdfMethod::office}, RouteCase{"mektup.rtf", ToPdfMethod::office},
        // Only the last extension counts.
        RouteCase{"rapor.docx.zip", ToPdfMethod::unsupported},
        RouteCase{"arsiv.tar.gz", ToPdfMethod::unsupported},
        RouteCase{"belge.pdf", ToPdfMethod::unsupported},
        RouteCase{"resim.gif", ToPdfMethod::unsupported},
        RouteCase{"README", ToPdfMethod::unsupported},
        RouteCase{"klasör.docx/icerik", ToPdfMethod::unsupported}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FileConverterRouter, TheDialogOffersEveryKnownExtensionWithoutItsDot)
{
    const QStringList offered = FileConverterRouter::knownExtensions();
    for (const QString& extension : offered) {
        EXPECT_FALSE(extension.startsWith(QLatin1Char('.'))) << extension.toStdString();
        EXPECT_NE(FileConverterRouter::methodFor(QStringLiteral("dosya.") + extension),
                  ToPdfMethod::unsupported)
            << extension.toStdString();
    }
    // The loop would also pass on a shortened list; the count catches that. A newly supported
    // extension means raising it.
    EXPECT_EQ(offered.size(), 14);
}

}  // namespace
