#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include "services/office_protection.h"
#include "support/file_fixture.h"
#include "support/office_file_fixture.h"
#include "support/test_environment.h"

namespace {

// One rule for the bytes at hand and for a file on disk: an office file is protected when
// Office encrypted its package or its OpenDocument manifest lists encryption, and never
// because its structure is broken.
struct ProtectionCase {
    const char* name;
    std::function<QByteArray(const QString& path)> make;
    bool isProtected;
};

class OfficeProtectionTest : public TestEnvironment,
                             public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(OfficeProtectionTest, TellsALockedFileFromAnOpenOne)
{
    const QString path = QDir(homeDir()).filePath(QStringLiteral("belge"));
    const QByteArray bytes = GetParam().make(path);
    FileFixture::write(path, bytes);

    EXPECT_EQ(OfficeProtection::isPasswordProtected(bytes), GetParam().isProtected);
    EXPECT_EQ(OfficeProtection::isPasswordProtectedFile(path), GetParam().isProtected);
}

QByteArray cut(QByteArray bytes, qsizetype size)
{
    bytes.truncate(size);
    return bytes;
}

// The directory chain made to point at itself: walked once per sector, then given up.
QByteArray chainedInACircle()
{
    QByteArray bytes = OfficeFileFixture::compoundFile(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
         QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")});
    // Sector 1 ends the chain; make it lead back to sector 3, where the chain begins.
    bytes[512 + 4] = 3;
    bytes[512 + 5] = 0;
    bytes[512 + 6] = 0;
    bytes[512 + 7] = 0;
    return bytes;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, OfficeProtectionTest, ::testing::Values(
    ProtectionCase{"encryptedByOffice",
                   [](const QString&) { return OfficeFileFixture::encryptedOfficeFile(); }, true},
    ProtectionCase{"encryptedOpenDocument",
                   [](const QString& path) { return OfficeFileFixture::openDocument(path, true); },
                   true},
    ProtectionCase{"openDocument",
                   [](const QString& path) { return OfficeFileFixture::openDocument(path, false); },
                   false},
    ProtectionCase{"workbook",
                   [](const QString& path) {
                       return OfficeFileFixture::workbook(path, {{QStringLiteral("Ad Soyad")}});
                   },
                   false},
    ProtectionCase{"legacyWorkbook",
                   [](const QString&) { return OfficeFileFixture::legacyWorkbook(); }, false},
    ProtectionCase{"encryptedCutBeforeItsDirectory",
                   [](const QString&) { return cut(OfficeFileFixture::encryptedOfficeFile(), 1024); },
                   false},
    ProtectionCase{"compoundHeaderAlone",
                   [](const QString&) { return cut(OfficeFileFixture::encryptedOfficeFile(), 300); },
                   false},
    ProtectionCase{"directoryInACircle", [](const QString&) { return chainedInACircle(); }, false},
    ProtectionCase{"text", [](const QString&) { return QByteArray("Ad Soyad;Tarih\n"); }, false},
    ProtectionCase{"empty", [](const QString&) { return QByteArray(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(OfficeProtectionSentence, NamesTheFile)
{
    EXPECT_EQ(OfficeProtection::sentence(QStringLiteral("Teklif.docx")),
              QStringLiteral("\"Teklif.docx\" parolayla korunuyor; parolasını kaldırıp dosyayı "
                             "yeniden kaydettikten sonra tekrar deneyin."));
    EXPECT_TRUE(OfficeProtection::sentence(QString()).startsWith(u"Dosya parolayla korunuyor"));
}

}  // namespace
