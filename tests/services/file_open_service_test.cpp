/*
 * Checks that FileOpenService turns a path into an encoded file address and hands it on for
 * opening. A recorder collects the addresses, which are then compared with the paths in call
 * order.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "services/file_open_service.h"
#include "support/url_recorder.h"

TEST(FileOpenService, HandsTheFileToTheDesktopAsAnEncodedFileAddress)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        QByteArray encodedPart;
    };
    // In a URL a bare # would start the fragment and a bare % an escape, so they become %23 and
    // %25; "%25" in a name thus turns into "%2525".
    const QList<Case> cases = {
        {dir.filePath(QStringLiteral("Şantiye raporu 05.03.2025.pdf")),
         QByteArrayLiteral("%C5%9Eantiye%20raporu")},
        {dir.filePath(QStringLiteral("İş güvenliği/ödeme #3.pdf")),
         QByteArrayLiteral("%C3%B6deme%20%233.pdf")},
        {dir.filePath(QStringLiteral("yüzde%25.pdf")), QByteArrayLiteral("y%C3%BCzde%2525.pdf")},
    };
    // Must exist before the first open call, or that address would not be recorded.
    UrlRecorder recorder;
    for (const Case& c : cases) {
        EXPECT_TRUE(FileOpenService::open(c.path)) << c.path.toStdString();
    }
    ASSERT_EQ(recorder.urls().size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QUrl& url = recorder.urls().at(i);
        EXPECT_EQ(url.scheme(), QStringLiteral("file"));
        EXPECT_EQ(url.toLocalFile(), cases.at(i).path);
        // Only a part is compared, because the temporary folder's name changes on each run.
        EXPECT_TRUE(url.toEncoded().contains(cases.at(i).encodedPart))
            << url.toEncoded().toStdString();
    }
}

TEST(FileOpenService, MakesARelativePathAbsolute)
{
    const QUrl url = FileOpenService::fileUrl(QStringLiteral("araclar/rapor.pdf"));
    EXPECT_EQ(url.toLocalFile(),
              QDir::current().absoluteFilePath(QStringLiteral("araclar/rapor.pdf")));
}
