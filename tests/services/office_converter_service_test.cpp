/*
 * Checks the conversion of office files to PDF by an external soffice program, played here by a
 * fake whose behaviour each test picks. The service looks for the program in the places a test
 * names, runs it with an output folder inside the private temporary folder, and gives back the
 * PDF's bytes or nullopt. Tests compare what the fake recorded with what was asked, then look for
 * conversion folders left behind. Locations and time limit are static settings, so they are put
 * back after each test.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QCoroTask>

#include <gtest/gtest.h>

#include "services/ms_office_converter_service.h"
#include "services/office_converter_service.h"
#include "support/fake_soffice.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"

namespace {

using namespace std::chrono_literals;

// Just a PDF header followed by text, not a readable document; that is enough because the result
// is compared byte for byte.
const QByteArray kFakePdf = QByteArrayLiteral("%PDF-1.4 sahte çıktı");

class OfficeConverterTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that could not be made.
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // Without this reset, a later test in the same process would search a temporary folder
        // that is already deleted.
        OfficeConverterService::setLocationsForTesting(std::nullopt);
        OfficeConverterService::setTimeLimitForTesting(std::nullopt);
        MsOfficeConverterService::setStandInForTesting(std::nullopt);
        TestEnvironment::TearDown();
    }

    // A stand-in soffice, the only place where LibreOffice is looked for.
    FakeSoffice& install(FakeSoffice::Behaviour behaviour)
    {
        // The fixture keeps the fake alive, so the returned reference holds until the next install
        // or the end of the test.
        fake = std::make_unique<FakeSoffice>(folder.path(), behaviour, kFakePdf);
        OfficeConverterService::setLocationsForTesting(QStringList{fake->path()});
        return *fake;
    }
    QString input(const QString& relative)
    {
        // The name may carry a folder of its own. The content is the same few bytes whatever the
        // suffix says, so the tests differ by name alone.
        const QString path = QDir(homeDir()).filePath(relative);
        FileFixture::write(path, QByteArrayLiteral("ofis belgesi"));
        return path;
    }
    // The conversion folders still in the private temporary folder.
    static QStringList conversionFolders()
    {
        // Filtering by prefix keeps other entries of the temporary folder out of the count.
        return QDir(AppPaths::privateTempDir())
            .entryList({OfficeConverterService::kFolderPrefix + QLatin1Char('*')},
                       QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    std::unique_ptr<FakeSoffice> fake;
};

TEST_F(OfficeConverterTest, AFileWithoutAnOfficeProgramStartsNothing)
{
    // A working soffice is installed on purpose: an empty result can then come only from the
    // file's type, not from a missing program.
    const FakeSoffice& soffice = install(FakeSoffice::Behaviour::writePdf);
    for (const QString& name :
         {QStringLiteral("notlar.txt"), QStringLiteral("foto.jpg"), QStringLiteral("belge.pdf")}) {
        const QString path = input(name);
        EXPECT_FALSE(QCoro::waitFor(MsOfficeConverterService::isAvailable(path)));
        EXPECT_EQ(QCoro::waitFor(MsOfficeConverterService::convertToPdf(path)), std::nullopt);
        EXPECT_EQ(QCoro::waitFor(OfficeConverterService::convertToPdf(path)), std::nullopt);
    }
    // Tells a refusal up front from a conversion that was started and then failed.
    EXPECT_FALSE(soffice.ran());
    EXPECT_TRUE(conversionFolders().isEmpty());
}

TEST_F(OfficeConverterTest, ThisPlatformHasNoMicrosoftOffice)
{
    const QString path = input(QStringLiteral("Teklif.docx"));
    EXPECT_FALSE(QCoro::waitFor(MsOfficeConverterService::isAvailable(path)));
    EXPECT_EQ(QCoro::waitFor(MsOfficeConverterService::convertToPdf(path)), std::nullopt);
    // The id is a plain mapping, available even where the program itself is not.
    EXPECT_EQ(MsOfficeConverterService::programId(MsOfficeConverterService::Program::excel),
              QStringLiteral("Excel.Application"));
}

TEST_F(OfficeConverterTest, SofficeGetsItsArgumentsAndAPathWithSpacesAndTurkishLettersWhole)
{
    const FakeSoffice& soffice = install(FakeSoffice::Behaviour::writePdf);
    // Three blanks and several non-ASCII letters in the path: split at the blanks, it would arrive
    // as four arguments and raise the count above 8.
    const QString path = input(QStringLiteral("Çalışma Belgeleri/Teklif Ömer v2.docx"));

    EXPECT_EQ(QCoro::waitFor(OfficeConverterService::convertToPdf(path)), kFakePdf);

    const QStringList arguments = soffice.arguments();
    ASSERT_EQ(arguments.size(), 8) << arguments.join(QLatin1Char('|')).toStdString();
    // The fake recorded this name while it ran; the folder itself is expected to be gone by now.
    const QString outdir = soffice.outputFolder();
    EXPECT_TRUE(QFileInfo(outdir).fileName().startsWith(OfficeConverterService::kFolderPrefix));
    EXPECT_EQ(QFileInfo(outdir).absolutePath(), QDir(AppPaths::privateTempDir()).absolutePath());
    // A profile of its own inside the conversion's folder: an open LibreOffice is not asked.
    const QString profile = arguments.at(0);
    ASSERT_TRUE(profile.startsWith(QStringLiteral("-env:UserInstallation=file://")));
    // The profile is passed as a URL, so the part after the first equals sign is decoded back to a
    // local path before comparing. This keeps the check independent of how special characters are
    // escaped.
    EXPECT_EQ(QUrl(profile.mid(profile.indexOf(QLatin1Char('=')) + 1)).toLocalFile(),
              QDir(outdir).filePath(QStringLiteral("profile")));
    EXPECT_EQ(arguments.mid(1),
              (QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), outdir, path}));
    // Success has to clean up as well, including the profile kept inside the folder.
    EXPECT_FALSE(QFileInfo::exists(outdir));
}

struct FailureCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits or underscores.
    const char* label;
    FakeSoffice::Behaviour behaviour;
};

// The base fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy.
class OfficeConverterFailure : public OfficeConverterTest,
                               public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OfficeConverterFailure, GivesNothingAndLeavesNoFolder)
{
    const FakeSoffice& soffice = install(GetParam().behaviour);
    EXPECT_EQ(
        QCoro::waitFor(OfficeConverterService::convertToPdf(input(QStringLiteral("tablo.xlsx")))),
        std::nullopt);
    // Shows that the program was found and started, so the empty result comes from its failure. In
    // the case that writes a PDF and then fails, the exit code must outweigh the file that is
    // there.
    EXPECT_TRUE(soffice.ran());
    EXPECT_FALSE(QFileInfo::exists(soffice.outputFolder()));
    EXPECT_TRUE(conversionFolders().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Soffice, OfficeConverterFailure,
    ::testing::Values(FailureCase{"exitCodeNotZero", FakeSoffice::Behaviour::writePdfAndFail},
                      FailureCase{"noOutput", FakeSoffice::Behaviour::writeNothing}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(OfficeConverterTest, AtTheLimitSofficeAndItsChildrenAreKilledAndTheFolderGoes)
{
    const FakeSoffice& soffice = install(FakeSoffice::Behaviour::hang);
    // Long enough for the fake to start its child and record both process ids, which are needed
    // below.
    OfficeConverterService::setTimeLimitForTesting(3s);
    QElapsedTimer clock;
    clock.start();

    EXPECT_EQ(
        QCoro::waitFor(OfficeConverterService::convertToPdf(input(QStringLiteral("sunum.odp")))),
        std::nullopt);

    // Twenty times the limit: the point is that a hung program is not waited for, not how exactly
    // the limit is met.
    EXPECT_LT(clock.elapsed(), 60'000);
    const QList<qint64> pids = soffice.processIds();
    ASSERT_EQ(pids.size(), 2) << "the stand-in did not start its child in time";
    for (const qint64 pid : pids) {
        // A killed process may take a moment to disappear, so each one is polled for up to ten
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([pid] { return FakeSoffice::processGone(pid); }, 10'000))
            << "process " << pid << " still runs";
    }
    EXPECT_FALSE(QFileInfo::exists(soffice.outputFolder()));
    EXPECT_TRUE(conversionFolders().isEmpty());
}

TEST_F(OfficeConverterTest, TheFoundSofficeIsRememberedWhileItsFileIsThere)
{
    const QString first = QDir(folder.path()).filePath(QStringLiteral("birinci/soffice"));
    const QString second = QDir(folder.path()).filePath(QStringLiteral("ikinci/soffice"));
    const auto makeProgram = [](const QString& path) {
        FileFixture::write(path, QByteArrayLiteral("#!/bin/sh\nexit 0\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    OfficeConverterService::setLocationsForTesting(QStringList{first, second});
    // This miss must not be remembered, or the lookup after the second program appears would fail
    // too.
    EXPECT_EQ(OfficeConverterService::findSoffice(), std::nullopt);

    makeProgram(second);
    EXPECT_EQ(OfficeConverterService::findSoffice(), second);
    // The first location is not looked at again while the remembered file is there.
    makeProgram(first);
    EXPECT_EQ(OfficeConverterService::findSoffice(), second);
    // Losing the remembered file starts a new search in list order, which now reaches the first
    // location.
    QFile::remove(second);
    EXPECT_EQ(OfficeConverterService::findSoffice(), first);
}

TEST_F(OfficeConverterTest, WithoutLibreOfficeNothingIsStarted)
{
    // Naming a path that does not exist keeps a LibreOffice installed on the test machine out of
    // play.
    OfficeConverterService::setLocationsForTesting(
        QStringList{QDir(folder.path()).filePath(QStringLiteral("yok/soffice"))});
    EXPECT_EQ(
        QCoro::waitFor(OfficeConverterService::convertToPdf(input(QStringLiteral("mektup.rtf")))),
        std::nullopt);
    EXPECT_TRUE(conversionFolders().isEmpty());
}

}  // namespace
