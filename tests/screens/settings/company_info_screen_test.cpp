/*
 * Drives the company details page through its real widgets and checks the stored preferences, the
 * logo file, the preview and the page stack. SetUp places a plain label at the bottom of the
 * stack, so depth 2 means the page is open and depth 1 that it has closed. Stored values are
 * written before open(), which waits for the page to load them. Texts are stored when the save
 * button is pressed, while a logo is stored or removed at once and does not count as an unsaved
 * change.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "models/company_info.h"
#include "screens/settings/company_info_screen.h"
#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "utils/memory_preference_store.h"
#include "widgets/confirm_dialog.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// A store that takes no writes, as a full or locked settings file would.
class FailingPreferenceStore : public MemoryPreferenceStore {
public:
    // Throws for whatever key is written, so a save stops at its first write. Reading is inherited
    // unchanged.
    void setValue(const QString&, const QVariant&) override
    {
        throw AppError(QStringLiteral("Ayarlar yazılamadı."));
    }
};

class CompanyInfoScreenTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(480, 900);
        stack = new PageStack(&window);
        stack->resize(480, 900);
        // Stands in for the settings page underneath; without it there would be nothing to return
        // to when the tested page closes.
        stack->push(new QLabel(QStringLiteral("Ayarlar")));
    }
    void TearDown() override
    {
        // The picker is set on the class, not on one page, and the one installed in a test
        // captures that test's local variables by reference. It is reset here so that no later
        // test calls it after those are gone.
        CompanyInfoScreen::setImagePickerForTesting(nullptr);
        UiTestEnvironment::TearDown();
    }

    // Opens the page as the settings screen does and waits until it has read the identity.
    void open()
    {
        screen = new CompanyInfoScreen;
        stack->push(screen);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    template <typename T>
    T* find(const char* name)
    {
        return findIn<T>(screen, name);
    }

    // The name stays .png whatever was picked; a JPEG is stored under it with its bytes unchanged.
    QString logoPath() const { return documentsDir() + QStringLiteral("/mirvel/company_logo.png"); }

    QWidget window;
    // Owned by the window as its child, so it needs no delete of its own.
    PageStack* stack = nullptr;
    // Clears itself when the stack deletes the page after a save or a return.
    QPointer<CompanyInfoScreen> screen;
};

}  // namespace

TEST_F(CompanyInfoScreenTest, StoredTextsFillTheFieldsWithoutMarkingAChange)
{
    CompanyInfo::setName(QStringLiteral("ABC Ltd. Şti."));
    CompanyInfo::setPhone(QStringLiteral("0532 000 00 00"));
    CompanyInfo::setTaxId(QStringLiteral("1234567890"));
    // Twice as wide as it is high, so the 120 x 60 expected of the logo view shows that the
    // proportions are kept while the picture is enlarged.
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QString logoFile = QDir(homeDir()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    CompanyInfo::setLogo(logoFile);
    open();
    EXPECT_EQ(find<QLineEdit>("companyName")->text(), QStringLiteral("ABC Ltd. Şti."));
    // Counts characters, not bytes: "ABC Ltd. Şti." has 13, though the Ş takes two bytes in UTF-8.
    EXPECT_EQ(find<QLabel>("companyNameCounter")->text(), QStringLiteral("13/100"));
    EXPECT_EQ(find<QLabel>("previewName")->text(), QStringLiteral("ABC Ltd. Şti."));
    EXPECT_EQ(find<QLabel>("previewSubtitle")->text(),
              QStringLiteral("0532 000 00 00  ·  1234567890"));
    // Filling the fields from the store also changes their text, which must not be taken for an
    // edit by the user.
    EXPECT_FALSE(screen->isChanged());
    EXPECT_TRUE(screen->hasLogo());
    EXPECT_TRUE(find<QPushButton>("removeLogoButton")->isVisible());
    EXPECT_EQ(find<QLabel>("logoView")->pixmap().size(), QSize(120, 60));
    EXPECT_EQ(find<QLineEdit>("companyAddress")->maxLength(), 300);
    EXPECT_EQ(find<QLineEdit>("companyPhone")->maxLength(), 20);
    // A picture of the page for a look when asked for: ORVANTA_REPORT_SAMPLES=<folder>.
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        window.grab().save(QDir(keep).filePath(QStringLiteral("company_info_screen.png")));
    }

    // With nothing changed the guard lets the page close at once, without a question.
    screen->guard()->requestBack();
    EXPECT_EQ(stack->depth(), 1);
}

// A logo file that cannot be read says why, and leaves every stored text in its field: a
// blank one would be stored blank by the next save.
TEST_F(CompanyInfoScreenTest, AnUnreadableLogoLeavesEveryStoredTextToEdit)
{
    CompanyInfo::setName(QStringLiteral("ABC"));
    CompanyInfo::setAddress(QStringLiteral("Organize San. Bölgesi"));
    CompanyInfo::setPhone(QStringLiteral("0532 000 00 00"));
    CompanyInfo::setTaxId(QStringLiteral("1234567890"));
    // A folder where the logo file should be: it is there but cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(logoPath()));
    open();
    // The message is already there when open() returns, because the logo is tried as part of
    // loading. The test needs no wait of its own.
    ASSERT_NE(SnackBar::current(stack), nullptr);
    EXPECT_TRUE(
        SnackBar::current(stack)->text().startsWith(QStringLiteral("Logo dosyası okunamadı")))
        << SnackBar::current(stack)->text().toStdString();
    EXPECT_EQ(find<QLineEdit>("companyName")->text(), QStringLiteral("ABC"));
    EXPECT_EQ(find<QLineEdit>("companyAddress")->text(), QStringLiteral("Organize San. Bölgesi"));
    EXPECT_EQ(find<QLineEdit>("companyPhone")->text(), QStringLiteral("0532 000 00 00"));
    EXPECT_EQ(find<QLineEdit>("companyTaxId")->text(), QStringLiteral("1234567890"));
    // The subtitle joins address, phone and tax number in this order and leaves out what is blank.
    // The test before this one stores no address, so it sees just the last two parts.
    EXPECT_EQ(find<QLabel>("previewSubtitle")->text(),
              QStringLiteral("Organize San. Bölgesi  ·  0532 000 00 00  ·  1234567890"));
    EXPECT_FALSE(screen->isChanged());

    // A save after a change of the name keeps the texts not touched.
    QTest::keyClicks(find<QLineEdit>("companyName"), QStringLiteral(" Ltd."));
    QTest::mouseClick(find<QPushButton>("saveButton"), Qt::LeftButton);
    EXPECT_EQ(stack->depth(), 1);
    const CompanyInfo stored = CompanyInfo::loadTexts();
    EXPECT_EQ(stored.name, QStringLiteral("ABC Ltd."));
    EXPECT_EQ(stored.address, QStringLiteral("Organize San. Bölgesi"));
    EXPECT_EQ(stored.phone, QStringLiteral("0532 000 00 00"));
    EXPECT_EQ(stored.taxId, QStringLiteral("1234567890"));
}

TEST_F(CompanyInfoScreenTest, BlankNameShowsThePlaceholderInThePreview)
{
    open();
    QLineEdit* name = find<QLineEdit>("companyName");
    // Three spaces count as a change although the trimmed name is still blank: the preview works
    // on the trimmed text, the change check on what the field holds.
    QTest::keyClicks(name, QStringLiteral("   "));
    EXPECT_EQ(find<QLabel>("previewName")->text(), QStringLiteral("(Şirket adı girilmedi)"));
    EXPECT_TRUE(screen->isChanged());
    EXPECT_TRUE(screen->guard()->isDirty());
    // The field now holds "   Yildiz" with the spaces in front, while the preview shows the name
    // without them.
    QTest::keyClicks(name, QStringLiteral("Yildiz"));
    EXPECT_EQ(find<QLabel>("previewName")->text(), QStringLiteral("Yildiz"));
    // With address, phone and tax number all blank there is nothing to join, so the line is
    // hidden.
    EXPECT_FALSE(find<QLabel>("previewSubtitle")->isVisible());
    QTest::keyClicks(find<QLineEdit>("companyAddress"), QStringLiteral(" Balikesir "));
    EXPECT_EQ(find<QLabel>("previewSubtitle")->text(), QStringLiteral("Balikesir"));
}

TEST_F(CompanyInfoScreenTest, PickedJpegIsStoredAtOnceWithItsOwnBytesAndRemovedAtOnce)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString jpegPath = QDir(homeDir()).filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(image.save(jpegPath, "JPG"));
    QFile jpeg(jpegPath);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpeg.readAll();
    int asked = 0;
    // The first call returns nothing, as when the user cancels the file dialog, and the second
    // returns the JPEG. One page thus goes through both outcomes.
    CompanyInfoScreen::setImagePickerForTesting([&](QWidget*) -> std::optional<PickedFile> {
        ++asked;
        return asked == 1 ? std::nullopt : std::optional<PickedFile>(PickedFile(jpegPath));
    });
    open();

    QTest::mouseClick(find<QPushButton>("pickLogoButton"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(logoPath()));
    EXPECT_FALSE(screen->hasLogo());

    QTest::mouseClick(find<QPushButton>("pickLogoButton"), Qt::LeftButton);
    QFile stored(logoPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Equal bytes show that the file was copied as it is; decoding and saving it again would
    // hardly give the same content.
    EXPECT_EQ(stored.readAll(), jpegBytes);
    EXPECT_TRUE(screen->hasLogo());
    // The logo is on disk already, so leaving the page now loses nothing and the guard must not
    // ask.
    EXPECT_FALSE(screen->isChanged());
    EXPECT_TRUE(find<QPushButton>("removeLogoButton")->isVisible());
    EXPECT_TRUE(find<QLabel>("previewLogo")->isVisible());
    // The picture is fitted to a width of 120: 30 x 20 grows fourfold to 120 x 80, as 60 x 30
    // doubles to 120 x 60 in the test of the stored texts.
    EXPECT_EQ(find<QLabel>("logoView")->pixmap().size(), QSize(120, 80));

    QTest::mouseClick(find<QPushButton>("removeLogoButton"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(logoPath()));
    EXPECT_FALSE(screen->hasLogo());
    EXPECT_FALSE(find<QPushButton>("removeLogoButton")->isVisible());
    EXPECT_FALSE(find<QLabel>("previewLogo")->isVisible());
}

TEST_F(CompanyInfoScreenTest, SaveStoresTrimmedTextsAndClosesWithoutAsking)
{
    open();
    // Typed keys are ASCII only; the Turkish letters arrive as a paste would.
    QTest::keyClicks(find<QLineEdit>("companyName"), QStringLiteral("  ABC Ltd. "));
    // The two inputs together make "  ABC Ltd. Şti.  ". The outer spaces are dropped when stored
    // and the inner ones stay.
    find<QLineEdit>("companyName")->insert(QStringLiteral("Şti.  "));
    QTest::keyClicks(find<QLineEdit>("companyTaxId"), QStringLiteral("1234567890 "));
    ASSERT_TRUE(screen->guard()->isDirty());
    QTest::mouseClick(find<QPushButton>("saveButton"), Qt::LeftButton);

    EXPECT_EQ(preferences().value(QStringLiteral("company_name")).toString(),
              QStringLiteral("ABC Ltd. Şti."));
    EXPECT_EQ(preferences().value(QStringLiteral("company_tax_id")).toString(),
              QStringLiteral("1234567890"));
    EXPECT_EQ(preferences().value(QStringLiteral("company_address")).toString(), QString());
    // A missing key would also read as an empty string, so contains() is needed to show that a
    // blank field is written too.
    EXPECT_TRUE(preferences().contains(QStringLiteral("company_phone")));
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(SnackBar::current(stack), nullptr);
    EXPECT_EQ(SnackBar::current(stack)->text(), QStringLiteral("Şirket bilgileri kaydedildi."));
}

TEST_F(CompanyInfoScreenTest, FailedSaveShowsTheFailureAndStaysOpen)
{
    open();
    QTest::keyClicks(find<QLineEdit>("companyName"), QStringLiteral("ABC"));
    // Swapped in after the page has loaded and the name was typed, so the save is the first thing
    // to meet the failing store.
    PreferenceStore::setInstance(std::make_unique<FailingPreferenceStore>());
    QPushButton* save = find<QPushButton>("saveButton");
    QTest::mouseClick(save, Qt::LeftButton);

    ASSERT_NE(SnackBar::current(stack), nullptr);
    EXPECT_EQ(SnackBar::current(stack)->text(), QStringLiteral("Ayarlar yazılamadı."));
    EXPECT_EQ(stack->depth(), 2);
    // The button must come back with its usual text, or the user could not try the save again
    // after a failure.
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(save->text(), QStringLiteral("Kaydet"));
    // The typed name has not been stored, so leaving must still bring up the question about
    // unsaved changes.
    EXPECT_TRUE(screen->guard()->isDirty());
}
