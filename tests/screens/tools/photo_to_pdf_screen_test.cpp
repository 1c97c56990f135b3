/*
 * Drives the photo-to-PDF page through its buttons, list and keyboard, then reads the written PDF
 * back by rendering it. The fixture puts its own clock and image picker behind the page, so a test
 * sets `now` and `next` before the click that uses them. A run goes through open(), pick() and
 * make(), and its outcome is read from the output folder, the snack bar or the result sheet.
 * open() has to come first, since the other helpers act on the screen it pushes.
 */
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/documents/confirm_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "screens/tools/photo_to_pdf_screen.h"
#include "screens/tools/tool_file_card_delegate.h"
#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_page_fixture.h"
#include "screens/tools/tool_results.h"
#include "support/file_fixture.h"
#include "support/pdf_probe.h"
#include "utils/clock.h"
#include "widgets/reorderable_list_view.h"

namespace {

using namespace ToolPageProbe;

// The faked clock starts here. The expected file names are built from it, so they are known in
// advance.
constexpr qint64 kMadeAt = 1'710'000'000'000;

class PhotoToPdfScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        ASSERT_TRUE(files.isValid());
        // Both lambdas read the members at each call, so a test can change `now` or `next` later
        // without installing them again.
        Clock::setSourceForTesting([this] { return now; });
        PhotoToPdfScreen::setImagePickerForTesting([this](QWidget*) { return next; });
    }
    void TearDown() override
    {
        // The picker holds a pointer to this fixture and is set through a static function, so it
        // is emptied before the fixture goes.
        PhotoToPdfScreen::setImagePickerForTesting({});
        AppStatePageFixture::TearDown();
    }
    void open()
    {
        QCoro::waitFor(state->load());
        screen = new PhotoToPdfScreen(state.get());
        push(screen);
    }
    // A photo of one colour, wider than high.
    QString photo(const QString& name, const QColor& colour)
    {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(files.path()).filePath(name);
        // The suffix of the name decides the format: a .png keeps the colour exactly, a .jpg may
        // shift it a little.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    void pick(const char* button, const QStringList& paths)
    {
        // The picker hands out `next` at the click, so the list must be complete before the button
        // is pressed.
        next.clear();
        for (const QString& path : paths) {
            next.append(PickedFile(path));
        }
        QTest::mouseClick(findIn<QPushButton>(screen, button), Qt::LeftButton);
    }
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            names.append(screen->model()->index(row).data().toString());
        }
        return names;
    }
    void make()
    {
        QTest::mouseClick(screen->makeButton(), Qt::LeftButton);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after make() still run.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 60'000));
    }

    QTemporaryDir files;
    QList<PickedFile> next;
    qint64 now = kMadeAt;
    PhotoToPdfScreen* screen = nullptr;
};

TEST_F(PhotoToPdfScreenTest, PhotosFromBothButtonsBecomeOnePageEachInTheListsOrder)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    open();
    auto* empty = findIn<QLabel>(screen, "photoEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(
        empty->text(),
        QStringLiteral("\"Belge Tara\" ile kağıdı kameraya göster — kenarları otomatik bulur, "
                       "kırpar. Arka arkaya birçok sayfa tara, hepsi tek PDF olur."));
    EXPECT_EQ(screen->makeButton()->text(), QStringLiteral("Tek PDF Yap (0 sayfa)"));
    EXPECT_FALSE(screen->makeButton()->isEnabled());

    // The scan button adds two rows and the gallery button a third: red is row 0, green row 1,
    // blue row 2.
    pick("scanButton", {photo(QStringLiteral("kirmizi.png"), Qt::red),
                        photo(QStringLiteral("yesil.png"), Qt::green)});
    pick("galleryButton", {photo(QStringLiteral("mavi.jpg"), Qt::blue)});
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(screen->makeButton()->text(), QStringLiteral("Tek PDF Yap (3 sayfa)"));
    // The thumbnail comes later than its row, so the test waits for the last one before measuring
    // it and taking the picture.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return !screen->model()
                    ->index(2)
                    .data(ToolFilesModel::ThumbnailRole)
                    .value<QImage>()
                    .isNull();
    }));
    EXPECT_EQ(screen->model()->index(2).data(ToolFilesModel::ThumbnailRole).value<QImage>().size(),
              QSize(ToolFilesModel::kThumbnailSize, ToolFilesModel::kThumbnailSize));
    saveScreenShot(&window, QStringLiteral("photo_list"));

    // The green page goes, then the blue one moves up from the keyboard.
    const QRect green = screen->list()->visualRect(screen->model()->index(1));
    // The closing mark belongs to the delegate and is no widget of its own, so the click goes to
    // the viewport at the mark's centre.
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                      ToolFileCardDelegate::closeRect(green).center());
    EXPECT_EQ(screen->makeButton()->text(), QStringLiteral("Tek PDF Yap (2 sayfa)"));
    // With green gone, red is row 0 and blue row 1. Alt+Up on row 1 swaps them, which makes blue
    // the first page.
    screen->list()->setCurrentIndex(screen->model()->index(1));
    QTest::keyClick(screen->list(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("mavi.jpg"), QStringLiteral("kirmizi.png")}));

    // Clicked here rather than through make(), because the busy text and the disabled button must
    // be seen before the wait lets the run finish.
    QTest::mouseClick(screen->makeButton(), Qt::LeftButton);
    EXPECT_EQ(screen->makeButton()->text(), QStringLiteral("Oluşturuluyor..."));
    EXPECT_FALSE(screen->makeButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 60'000));

    const QString saved = QStringLiteral("Belge_%1.pdf").arg(kMadeAt);
    EXPECT_EQ(outputs(), QStringList{saved});
    const PdfProbe probe(FileFixture::read(output(saved)), files.path(), QStringLiteral("b.pdf"));
    ASSERT_EQ(probe.pageCount(), 2);
    // A4 at one pixel a point; the middle of each page shows its photo.
    const QImage first = probe.render(1);
    const QImage second = probe.render(2);
    // A4 is 210 x 297 mm; at 72 points an inch that is 595.3 x 841.9, hence the tolerance of one
    // pixel.
    EXPECT_NEAR(first.width(), 595, 1);
    EXPECT_NEAR(first.height(), 842, 1);
    const auto mostly = [](const QImage& page, const QColor& colour) {
        const QColor middle = page.pixelColor(page.rect().center());
        // The blue photo went through JPEG, so a channel may be off by up to 7. Red and blue lie
        // 255 apart, so they cannot be confused.
        return std::abs(middle.red() - colour.red()) < 8 &&
               std::abs(middle.green() - colour.green()) < 8 &&
               std::abs(middle.blue() - colour.blue()) < 8;
    };
    EXPECT_TRUE(mostly(first, Qt::blue));
    EXPECT_TRUE(mostly(second, Qt::red));

    ToolSheet* sheet = sheetOf(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headline(), QStringLiteral("PDF oluşturuldu (2 sayfa)"));
    EXPECT_EQ(entriesOf(sheet), (QStringList{ToolResults::kArchiveEntry, ToolResults::kOpenEntry,
                                             ToolResults::kShareEntry}));
    // Moving the clock by 40 ms shows that the archive name takes the time of the choice, not the
    // time in the PDF's own name.
    now += 40;
    chooseEntry(sheet, ToolResults::kArchiveEntry);
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<ConfirmScreen*>(stack->top()); }));
    auto* confirm = qobject_cast<ConfirmScreen*>(stack->top());
    ASSERT_EQ(confirm->sources().size(), 1);
    EXPECT_EQ(confirm->sources().first().name, QStringLiteral("Taranan_%1.pdf").arg(kMadeAt + 40));
    EXPECT_EQ(confirm->sources().first().pageTexts.size(), 2);
}

TEST_F(PhotoToPdfScreenTest, AnUnreadableImageFailsTheRunAndTheListStays)
{
    open();
    const QString broken = QDir(files.path()).filePath(QStringLiteral("bozuk.png"));
    // The content is plain text without a PNG signature, so decoding fails although the suffix
    // promises an image.
    FileFixture::write(broken, QByteArrayLiteral("png değil"));
    // The readable photo comes first, so a run that kept the pages made before the failure would
    // leave a PDF behind.
    pick("galleryButton", {photo(QStringLiteral("iyi.png"), Qt::gray), broken});
    make();

    EXPECT_EQ(snack(), QStringLiteral("Hata: Görsel okunamadı: bozuk.png"));
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("iyi.png"), QStringLiteral("bozuk.png")}));
    EXPECT_EQ(screen->makeButton()->text(), QStringLiteral("Tek PDF Yap (2 sayfa)"));
    EXPECT_TRUE(screen->makeButton()->isEnabled());
}

}  // namespace
