/*
 * Checks that company texts and the logo are stored, loaded and cleared, and that the subtitle is
 * joined from the filled texts. The setters put texts under preference keys and copy the logo to a
 * file in the documents directory; CompanyInfo::load gathers both into one value. The storage
 * tests run on the TestEnvironment fixture, while the subtitle cases fill a CompanyInfo in memory
 * and touch no storage.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "models/company_info.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/memory_preference_store.h"

namespace {

class CompanyInfoTest : public TestEnvironment {
protected:
    QString logoPath() const { return documentsDir() + QStringLiteral("/mirvel/company_logo.png"); }

    // Returns the path of a new file under the home directory. The QFile destructor closes and
    // flushes it on return, so setLogo finds all bytes. The open check is an EXPECT because the
    // fatal ASSERT macros need a function returning void.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(homeDir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

// The name becomes the test's suffix, so it must be unique and hold only characters GoogleTest
// accepts there, such as letters and digits.
struct SubtitleCase {
    const char* name;
    QString address;
    QString phone;
    QString taxId;
    QString subtitle;
};

class SubtitleTest : public ::testing::TestWithParam<SubtitleCase> {};

}  // namespace

TEST_F(CompanyInfoTest, NothingStoredLoadsEmpty)
{
    const CompanyInfo info = CompanyInfo::load();
    EXPECT_EQ(info.name, QString());
    EXPECT_EQ(info.address, QString());
    EXPECT_EQ(info.phone, QString());
    EXPECT_EQ(info.taxId, QString());
    EXPECT_FALSE(info.logoBytes.has_value());
    EXPECT_EQ(info.subtitle(), QString());
    EXPECT_TRUE(info.isEmpty());
}

TEST_F(CompanyInfoTest, TextsAreStoredTrimmedAndEmptiedTextsStayAsKeys)
{
    CompanyInfo::setName(QStringLiteral("  ABC Ltd. Şti. "));
    CompanyInfo::setAddress(QStringLiteral("\tBalıkesir  "));
    CompanyInfo::setPhone(QStringLiteral(" 0532 000 00 00"));
    CompanyInfo::setTaxId(QStringLiteral("1234567890 "));
    EXPECT_EQ(preferences().value(QStringLiteral("company_name")).toString(),
              QStringLiteral("ABC Ltd. Şti."));
    const CompanyInfo info = CompanyInfo::load();
    EXPECT_EQ(info.address, QStringLiteral("Balıkesir"));
    EXPECT_EQ(info.phone, QStringLiteral("0532 000 00 00"));
    EXPECT_EQ(CompanyInfo::getTaxId(), QStringLiteral("1234567890"));

    // A text of blanks is trimmed to an empty one, but its key stays in the store. Code that tests
    // for the key alone would take the name as set.
    CompanyInfo::setName(QStringLiteral("   "));
    EXPECT_TRUE(preferences().contains(QStringLiteral("company_name")));
    EXPECT_EQ(CompanyInfo::getName(), QString());
}

TEST_F(CompanyInfoTest, LogoIsCopiedByteForByteReplacedAndCleared)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    {
        // The inner scope ends the buffer before the JPEG bytes are used, so nothing still writes
        // to the array.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPG"));
    }
    CompanyInfo::setLogo(writeFile(QStringLiteral("logo.jpg"), jpeg));
    QFile stored(logoPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Compared with the source bytes, not with decoded pixels: encoding the image again would
    // change a JPEG and fail here.
    EXPECT_EQ(stored.readAll(), jpeg);
    stored.close();
    EXPECT_EQ(CompanyInfo::load().logoBytes, jpeg);

    // The logo is stored without being decoded, so bytes that form no image come back unchanged as
    // well.
    const QByteArray other("not even an image");
    CompanyInfo::setLogo(writeFile(QStringLiteral("other.bin"), other));
    EXPECT_EQ(CompanyInfo::load().logoBytes, other);

    CompanyInfo::clearLogo();
    EXPECT_FALSE(QFile::exists(logoPath()));
    EXPECT_FALSE(CompanyInfo::load().logoBytes.has_value());
    // Clearing again, with the file already gone, must pass without an exception.
    CompanyInfo::clearLogo();
}

TEST_F(CompanyInfoTest, UnreadableLogoSourceKeepsTheEarlierLogo)
{
    // The failed call must leave the stored file as it was, so the source has to prove readable
    // before the old logo is given up.
    CompanyInfo::setLogo(writeFile(QStringLiteral("logo.png"), QByteArray("first")));
    EXPECT_THROW(CompanyInfo::setLogo(QDir(homeDir()).filePath(QStringLiteral("missing.png"))),
                 AppError);
    EXPECT_EQ(CompanyInfo::load().logoBytes, QByteArray("first"));
}

TEST_P(SubtitleTest, JoinsTheFilledTextsInOrder)
{
    CompanyInfo info;
    info.address = GetParam().address;
    info.phone = GetParam().phone;
    info.taxId = GetParam().taxId;
    EXPECT_EQ(info.subtitle(), GetParam().subtitle);
}

// The separator is a middle dot with two spaces on each side and stands only between filled texts.
// With no address, the phone comes first without a leading separator; with the address alone there
// is none at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubtitleTest,
    ::testing::Values(
        SubtitleCase{"AllEmpty", {}, {}, {}, {}},
        SubtitleCase{"PhoneAndTaxId",
                     {},
                     QStringLiteral("0532 000 00 00"),
                     QStringLiteral("1234567890"),
                     QStringLiteral("0532 000 00 00  ·  1234567890")},
        SubtitleCase{"AllThree", QStringLiteral("Balıkesir"), QStringLiteral("0532"),
                     QStringLiteral("987"), QStringLiteral("Balıkesir  ·  0532  ·  987")},
        SubtitleCase{
            "AddressOnly", QStringLiteral("Balıkesir"), {}, {}, QStringLiteral("Balıkesir")}),
    [](const auto& info) { return std::string(info.param.name); });
