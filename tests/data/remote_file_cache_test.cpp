/*
 * Checks how stored paths and raw bytes turn into files of a private local cache. A name is built
 * from the last path component with unsafe characters replaced, and a prefix made from record ids
 * keeps equal file names of different records apart. Storing judges the bytes themselves; accepted
 * bytes must be found again under the same name, and refused ones must leave nothing to find.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "data/remote_file_cache.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"

namespace {

class RemoteFileCacheTest : public TestEnvironment {};

TEST_F(RemoteFileCacheTest, NamesComeFromTheLastComponentWithUnsafeRunsReplaced)
{
    // Both kinds of slash separate components, so a trailing slash leaves an empty name. A run of
    // unsafe characters becomes one underscore: the five between a and b in the fifth case shrink
    // to one, while the colon and question mark of the third are two runs and give two.
    const struct {
        QString stored;
        QString name;
    } cases[] = {
        {QStringLiteral("Belgeler/Ali/Muayene.pdf"), QStringLiteral("Muayene.pdf")},
        {QStringLiteral("C:\\Belgeler\\Ali\\Muayene.pdf"), QStringLiteral("Muayene.pdf")},
        {QStringLiteral("rapor:2024?.pdf"), QStringLiteral("rapor_2024_.pdf")},
        {QStringLiteral("a::b.pdf"), QStringLiteral("a_b.pdf")},
        {QStringLiteral("a*\"<>|b.pdf"), QStringLiteral("a_b.pdf")},
        {QStringLiteral("klasör/"), QString()},
        {QStringLiteral(".."), QStringLiteral("..")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoteFileCache::safeName(c.stored), c.name) << c.stored.toStdString();
    }

    DocumentRecord document;
    document.id = 7;
    document.filePath = QStringLiteral("/belgeler/Muayene.pdf");
    EXPECT_EQ(RemoteFileCache::documentName(document), QStringLiteral("7_Muayene.pdf"));
    // Without a path the id also stands in for the base name, hence the 7 twice.
    document.filePath.clear();
    EXPECT_EQ(RemoteFileCache::documentName(document), QStringLiteral("7_7.pdf"));
    Receipt receipt(1, QStringLiteral("fisler/fis:1.jpg"));
    receipt.id = 5;
    EXPECT_EQ(RemoteFileCache::receiptName(receipt), QStringLiteral("rc5_fis_1.jpg"));
    EXPECT_EQ(RemoteFileCache::siteReportPhotoName(3, 1, QStringLiteral("saha/foto.jpg")),
              QStringLiteral("sr3_1_foto.jpg"));
}

TEST_F(RemoteFileCacheTest, TheFolderIsPrivateToTheUser)
{
    const QString folder = RemoteFileCache::folder();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), AppPaths::privateTempDir());
    // The mask must leave no bit set; the owner's bits and the execute bits are not compared.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(RemoteFileCacheTest, OnlyAPdfOrARasterPictureIsStored)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool kept;
    } cases[] = {
        {"belge.pdf", QByteArrayLiteral("%PDF-1.7\n%%EOF\n"), true},
        {"foto.jpg", QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9"), true},
        {"sahte.pdf", QByteArrayLiteral("<html><script>alert(1)</script></html>"), false},
        {"resim.svg",
         QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><script/></svg>"), false},
        {"bos.pdf", QByteArray(), false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        if (c.kept) {
            const QString path = RemoteFileCache::store(name, c.bytes);
            EXPECT_EQ(RemoteFileCache::find(name), path) << c.name;
        } else {
            // The content decides, not the suffix: a web page named sahte.pdf is refused, and so
            // are zero bytes.
            EXPECT_THROW(RemoteFileCache::store(name, c.bytes), FormatError) << c.name;
            EXPECT_EQ(RemoteFileCache::find(name), std::nullopt) << c.name;
        }
    }
}

}  // namespace
