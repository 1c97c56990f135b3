/*
 * Checks how files are saved under the program's folder: which folder they go to, how names are
 * cleaned and what happens when a name is taken. Each save returns the full path, which the tests
 * compare and then read back. An existing file is not overwritten; documents and general outputs
 * get a number, while photos and signatures move on to the next free millisecond. Failed saves
 * must raise an AppError, and one cut short must leave nothing behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "services/storage_service.h"
#include "support/file_fixture.h"
#include "support/file_size_limit.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

class StorageServiceTest : public TestEnvironment {
protected:
    // Builds the expected path from the test's documents folder, independently of the service, so
    // a file landing elsewhere shows up as a difference.
    QString programPath(const QString& relative) const
    {
        return QDir(documentsDir() + QStringLiteral("/mirvel")).absoluteFilePath(relative);
    }
};

// A name or extension as given, and the file name it is stored under.
struct NameCase {
    // Kept as plain UTF-8 bytes so the tables can be written as literals; the two functions below
    // turn them into Qt strings, which keeps letters such as ş intact.
    const char* given;
    const char* stored;

    QString givenText() const { return QString::fromUtf8(given); }
    QString storedText() const { return QString::fromUtf8(stored); }
};

// Joins the storage fixture with the name table. The suites derived from it each have their own
// meaning for the second name.
class StorageNameTable : public StorageServiceTest,
                         public ::testing::WithParamInterface<NameCase> {};

class StorageNameCleaning : public StorageNameTable {};

TEST_P(StorageNameCleaning, OutputIsStoredUnderTheCleanedName)
{
    const QString path = StorageService::saveOutput("%PDF", GetParam().givenText());
    EXPECT_EQ(path, programPath(QStringLiteral("araclar/") + GetParam().storedText()));
    EXPECT_EQ(FileFixture::read(path), QByteArray("%PDF"));
}

// A run of forbidden characters becomes a single underscore, so the five in x<>|"*y.Pdf give
// x_y.Pdf, and outer spaces are cut off. The ending .pdf is added only when no form of it is
// present, and an existing one keeps its spelling.
INSTANTIATE_TEST_SUITE_P(
    Names, StorageNameCleaning,
    ::testing::Values(NameCase{"Rapor: Mart?", "Rapor_ Mart_.pdf"},
                      NameCase{"Teklif.PDF", "Teklif.PDF"}, NameCase{"  a//b  ", "a_b.pdf"},
                      NameCase{"x<>|\"*y.Pdf", "x_y.Pdf"},
                      NameCase{"Bordro Ayşe", "Bordro Ayşe.pdf"},
                      // Folder steps lose their separators and stay inside "araclar".
                      NameCase{"../../gizli", ".._.._gizli.pdf"},
                      NameCase{"..\\..\\gizli.pdf", ".._.._gizli.pdf"}));

// The name is the same three times, but the contents differ, so reading each file back shows that
// none of them replaced another.
TEST_F(StorageServiceTest, ClashingDocumentsGetNumberedNamesAndKeepEarlierFiles)
{
    QStringList names;
    for (const QByteArray& bytes : {QByteArray("bir"), QByteArray("iki"), QByteArray("üç")}) {
        // The number of the person chooses the folder: 12 goes to kisi_12.
        const QString path = StorageService::saveDocument(bytes, 12, QStringLiteral("Belge.pdf"));
        EXPECT_EQ(QFileInfo(path).absolutePath(), programPath(QStringLiteral("kisi_12")));
        EXPECT_EQ(FileFixture::read(path), bytes);
        names.append(QFileInfo(path).fileName());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Belge.pdf"), QStringLiteral("Belge (1).pdf"),
                                  QStringLiteral("Belge (2).pdf")}));
    // Read again after all three saves, since the check in the loop came before the later ones
    // could have harmed the first file.
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_12/Belge.pdf"))),
              QByteArray("bir"));

    // Without a person the document goes to a shared folder. The clash count starts afresh there,
    // so the name carries no number, and the missing ending is added.
    EXPECT_EQ(StorageService::saveDocument("x", std::nullopt, QStringLiteral("Belge")),
              programPath(QStringLiteral("isimsiz/Belge.pdf")));
}

// The name, and the name a second save of it gets.
class StorageGenericClash : public StorageNameTable {};

TEST_P(StorageGenericClash, SecondSaveNumbersTheStemAndKeepsTheExtension)
{
    const QString name = GetParam().givenText();
    // General outputs keep the name as given; no .pdf is added, as notlar shows.
    EXPECT_EQ(StorageService::saveGenericOutput("1", name),
              programPath(QStringLiteral("araclar/") + name));
    EXPECT_EQ(StorageService::saveGenericOutput("2", name),
              programPath(QStringLiteral("araclar/") + GetParam().storedText()));
}

// The number goes before the last dot, so rapor.metin.txt becomes rapor.metin (1).txt. A dot at
// the very start does not begin an extension, so .gizli is numbered at its end.
INSTANTIATE_TEST_SUITE_P(Names, StorageGenericClash,
                         ::testing::Values(NameCase{"sayfa.png", "sayfa (1).png"},
                                           NameCase{"notlar", "notlar (1)"},
                                           NameCase{"rapor.metin.txt", "rapor.metin (1).txt"},
                                           NameCase{".gizli", ".gizli (1)"}));

// The extension as given, and the one the photo is stored with.
class StorageServisFoto : public StorageNameTable {};

TEST_P(StorageServisFoto, OnlyKnownImageExtensionsAreKept)
{
    // The clock is fixed because the photo's name is made from the current millisecond.
    Clock::setSourceForTesting([] { return qint64(1741176429123); });
    const QString path = StorageService::saveServisFoto("jpeg", GetParam().givenText());
    EXPECT_EQ(path, programPath(QStringLiteral("servis_photos/servis_1741176429123") +
                                GetParam().storedText()));
    EXPECT_EQ(FileFixture::read(path), QByteArray("jpeg"));
}

// A known extension works with or without its dot and is stored in lower case. An empty or unknown
// one becomes .jpg, and so does .png/../../x: the whole text has to match, not just its start, so
// no folder step can reach the path.
INSTANTIATE_TEST_SUITE_P(Extensions, StorageServisFoto,
                         ::testing::Values(NameCase{"png", ".png"}, NameCase{".png", ".png"},
                                           NameCase{".PNG", ".png"}, NameCase{"heic", ".heic"},
                                           NameCase{"", ".jpg"}, NameCase{"/../../x", ".jpg"},
                                           NameCase{".png/../../x", ".jpg"},
                                           NameCase{"exe", ".jpg"}, NameCase{".pdf", ".jpg"}));

// With the clock standing still, the second photo finds servis_1000.jpg taken and moves to 1001.
// The clash is judged by the full file name.
TEST_F(StorageServiceTest, PhotosOfOneMillisecondTakeTheNextFreeOne)
{
    Clock::setSourceForTesting([] { return qint64(1000); });
    const QString first = StorageService::saveServisFoto("a", QStringLiteral("jpg"));
    const QString second = StorageService::saveServisFoto("b", QStringLiteral("jpg"));
    const QString third = StorageService::saveServisFoto("c", QStringLiteral("png"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("servis_1000.jpg"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("servis_1001.jpg"));
    // Another extension does not clash with the first name.
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("servis_1000.png"));
    EXPECT_EQ(FileFixture::read(first), QByteArray("a"));
    EXPECT_EQ(FileFixture::read(second), QByteArray("b"));
}

// The caller gets back the millisecond that was really used for the name. For the second signature
// that is 2001 although the clock says 2000, so callers must take the returned value and not read
// the clock themselves.
TEST_F(StorageServiceTest, SignaturesOfOneMillisecondKeepBothAndTellTheirStamp)
{
    Clock::setSourceForTesting([] { return qint64(2000); });
    // Zero is not a value the fixed clock can yield, so a parameter left unset would fail the
    // checks.
    qint64 firstMs = 0;
    qint64 secondMs = 0;
    const QString first = StorageService::saveServisImza("a", firstMs);
    const QString second = StorageService::saveServisImza("b", secondMs);
    EXPECT_TRUE(first.endsWith(QStringLiteral("/servis_imzalar/imza_2000.png")));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("imza_2001.png"));
    EXPECT_EQ(firstMs, 2000);
    EXPECT_EQ(secondMs, 2001);
    EXPECT_EQ(FileFixture::read(first), QByteArray("a"));
    EXPECT_EQ(FileFixture::read(second), QByteArray("b"));
}

TEST_F(StorageServiceTest, DeleteRemovesAFileAndIgnoresAMissingOne)
{
    const QString path = StorageService::saveOutput("x", QStringLiteral("silinecek"));
    ASSERT_TRUE(QFileInfo::exists(path));
    StorageService::deleteFile(path);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The file is already gone here; a repeated delete is accepted without an error.
    EXPECT_NO_THROW(StorageService::deleteFile(path));
}

// Each kind of save, made while the disk takes only part of the bytes.
struct CutSaveCase {
    const char* folder;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    QString (*save)(const QByteArray& bytes);
};

class StorageCutSave : public StorageServiceTest,
                       public ::testing::WithParamInterface<CutSaveCase> {};

TEST_P(StorageCutSave, AWriteCutShortLeavesNoFileAndTheNextSaveTakesTheName)
{
    // 64 KiB against a limit of 1024 bytes: the write starts and then fails partway, which is
    // different from a file that cannot be opened at all.
    const QByteArray bytes(64 * 1024, 'x');
    const QDir folder(programPath(QString::fromLatin1(GetParam().folder)));
    // Holds the photo case to one millisecond, so both attempts start from the same name.
    Clock::setSourceForTesting([] { return qint64(3000); });
    {
        // The limit must hold only for the first attempt. The block ends before the second save,
        // which needs to write all of its bytes.
        const FileSizeLimit limit(1024);
        EXPECT_THROW(GetParam().save(bytes), AppError);
    }
    // Hidden and system entries are listed too, so a leftover temporary file with a leading dot
    // would also be found.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());

    const QString path = GetParam().save(bytes);
    EXPECT_EQ(FileFixture::read(path), bytes);
    // The folder holds the saved file and nothing else, so neither attempt left a remnant.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QFileInfo(path).fileName()});
}

// Each row names the folder in which its save ends up, such as kisi_4 for a document of person 4.
// The test inspects that folder, so the two must be changed together.
INSTANTIATE_TEST_SUITE_P(Saves, StorageCutSave,
                         ::testing::Values(CutSaveCase{"araclar",
                                                       [](const QByteArray& b) {
                                                           return StorageService::saveOutput(
                                                               b, QStringLiteral("rapor"));
                                                       }},
                                           CutSaveCase{"kisi_4",
                                                       [](const QByteArray& b) {
                                                           return StorageService::saveDocument(
                                                               b, 4, QStringLiteral("Belge"));
                                                       }},
                                           CutSaveCase{"servis_photos", [](const QByteArray& b) {
                                                           return StorageService::saveServisFoto(
                                                               b, QStringLiteral("jpg"));
                                                       }}));

TEST_F(StorageServiceTest, AFolderThatCannotBeMadeFailsTheSaveWithItsPath)
{
    // A plain file where the folder belongs.
    QDir().mkpath(programPath(QString()));
    // A file occupies the folder's name, so the folder cannot be created there. The parent has to
    // exist first, or the file itself could not be opened.
    QFile blocker(programPath(QStringLiteral("araclar")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        StorageService::saveOutput("x", QStringLiteral("rapor"));
        // Reached only if no exception came; without it a save that succeeds would let the test
        // pass.
        FAIL() << "the save went through";
    } catch (const AppError& error) {
        // The message must name the folder concerned, so that the user can tell which place is
        // blocked.
        EXPECT_TRUE(error.message().contains(programPath(QStringLiteral("araclar"))))
            << error.message().toStdString();
    }
}

}  // namespace
