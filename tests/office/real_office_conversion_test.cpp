#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <gtest/gtest.h>

#include "screens/settings/settings_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "screens/tools/file_converter_screen.h"
#include "services/ms_office_converter_service.h"
#include "services/office_converter_service.h"
#include "support/build_paths.h"
#include "support/pdf_probe.h"
#include "utils/app_paths.h"
#include "widgets/settings_row.h"
#include "widgets/tool_sheet.h"

// The installed LibreOffice itself, on the committed office files.
namespace {

using namespace std::chrono_literals;

// A busy test machine may need longer than the program's limit; the limit itself is tested
// with a stand-in.
constexpr std::chrono::milliseconds kPatientLimit = 8min;

QString fixture(const QString& name)
{
    return BuildPaths::sourceDir() + QStringLiteral("/tests/office/fixtures/") + name;
}

// Matched by the service's own prefix, so other folders in the private temporary directory do not
// count as leftovers.
QStringList conversionFolders()
{
    return QDir(AppPaths::privateTempDir())
        .entryList({OfficeConverterService::kFolderPrefix + QLatin1Char('*')},
                   QDir::Dirs | QDir::NoDotAndDotDot);
}

struct OfficeFile {
    const char* name;
    // A phrase from the document that must be found again in the text of the PDF.
    const char* text;
};

class RealOfficeConversion : public TestEnvironment,
                             public ::testing::WithParamInterface<OfficeFile> {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        OfficeConverterService::setTimeLimitForTesting(kPatientLimit);
    }
    void TearDown() override
    {
        OfficeConverterService::setTimeLimitForTesting(std::nullopt);
        TestEnvironment::TearDown();
    }
};

TEST_P(RealOfficeConversion, BecomesAPdfWhoseTextPopplerReads)
{
    // A missing LibreOffice is a failure here and not a skip, because the test has nothing to
    // check without it.
    ASSERT_TRUE(OfficeConverterService::findSoffice().has_value())
        << "LibreOffice is not installed (scripts/install-deps.sh)";
    QTemporaryDir folder;
    const QString name = QString::fromUtf8(GetParam().name);

    // The conversion is a coroutine; waitFor keeps the event loop running until it has finished,
    // so the test can go on in a straight line.
    const std::optional<QByteArray> pdf =
        QCoro::waitFor(OfficeConverterService::convertToPdf(fixture(name)));

    ASSERT_TRUE(pdf.has_value());
    EXPECT_TRUE(pdf->startsWith("%PDF-"));
    const PdfProbe probe(*pdf, folder.path(), name + QStringLiteral(".pdf"));
    EXPECT_TRUE(probe.text().contains(QString::fromUtf8(GetParam().text)))
        << probe.text().toStdString();
    // The conversion must leave none of its working folders behind.
    EXPECT_TRUE(conversionFolders().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealOfficeConversion,
                         ::testing::Values(OfficeFile{"teklif.docx",
                                                      "İkinci satır: çalışma şartları"},
                                           OfficeFile{"tablo.xlsx", "Orvanta tablo hücresi"},
                                           OfficeFile{"sunum.odp", "Orvanta sunum slaytı"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // part after the point is used: "teklif.docx" becomes "docx". Names
                             // must also differ, so a second file with the same extension would
                             // need another label.
                             std::string label(info.param.name);
                             return label.substr(label.find('.') + 1);
                         });

class RealOfficeConverterScreen : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        OfficeConverterService::setTimeLimitForTesting(kPatientLimit);
    }
    void TearDown() override
    {
        FileConverterScreen::setFilePickerForTesting({});
        MsOfficeConverterService::setStandInForTesting(std::nullopt);
        OfficeConverterService::setTimeLimitForTesting(std::nullopt);
        SettingsPageFixture::TearDown();
    }
};

TEST_F(RealOfficeConverterScreen, AWordFileInCapitalsGoesToLibreOfficeWhenOfficeGivesNothing)
{
    // The extension in capitals and the space in the folder name are both part of the case.
    const QString word = QDir(homeDir()).filePath(QStringLiteral("Gelen Belgeler/Teklif.DOCX"));
    QDir().mkpath(QFileInfo(word).absolutePath());
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("teklif.docx")), word));
    int officeAsked = 0;
    // The first function says yes to every file and the second counts the request and returns no
    // PDF, so the result can only come from LibreOffice.
    MsOfficeConverterService::setStandInForTesting(MsOfficeConverterService::StandIn{
        [](const QString&) { return true; },
        [&officeAsked](const QString&) -> std::optional<QByteArray> {
            ++officeAsked;
            return std::nullopt;
        }});
    FileConverterScreen::setFilePickerForTesting(
        [word](QWidget*, const QStringList&) { return PickedFile(word); });
    auto* screen = new FileConverterScreen;
    push(screen);

    QTest::mouseClick(findIn<SettingsRow>(screen, "convertToPdf"), Qt::LeftButton);
    // Checked straight after the click without waiting, so the page must show that it is busy
    // before the conversion ends.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(screen->busyMessage(),
              QStringLiteral("Word/Excel/PowerPoint çevriliyor (biraz sürebilir)..."));
    // Nine minutes, one more than the limit given to the service, so a stuck conversion is ended
    // by the service and reported by the page before this wait gives up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }, 9 * 60 * 1000));

    // Office is asked once and not again, and its empty answer brings no message to the user.
    EXPECT_EQ(officeAsked, 1);
    EXPECT_EQ(snack(), QString());
    auto* sheet = screen->findChild<ToolSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headline(), QStringLiteral("Dönüştürüldü"));
    // The name is kept and only the extension is replaced, whatever its case: "Teklif.DOCX" is
    // saved as "Teklif.pdf".
    const QString saved =
        QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar/Teklif.pdf"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    const PdfProbe probe(file.readAll(), folder.path(), QStringLiteral("Teklif.pdf"));
    EXPECT_TRUE(probe.text().contains(QStringLiteral("Orvanta teklif belgesi")))
        << probe.text().toStdString();
    saveScreenShot(&window, QStringLiteral("converter_office_done"));
}

}  // namespace
