/*
 * Runs the PdfTools conversions (joining PDFs, PDF pages to PNG, images to PDF, text to PDF) and
 * judges each result by opening it again with a reader of its own. Small PDFs and pictures are
 * made in memory or in a temporary directory, passed through one conversion, then measured by page
 * size, page text or the pixels of a rendered page. Unusable inputs must end in an exception, not
 * in a partial result. Tests share no state: the picture tests get a fresh directory each, and the
 * tables of bad inputs and picture shapes run one test per row.
 */
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include "engine/pdf/pdf_error.h"
#include "services/pdf_tools.h"
#include "support/hand_made_pdf.h"
#include "support/pdf_probe.h"
#include "support/qpdf_tool.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_error.h"

namespace {

// Page sizes in points as poppler reads them, independently of the tools.
QList<QSizeF> pageSizes(const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    // A locked document loads without error but its pages cannot be read, so it is treated like
    // one that did not open. The function returns a value, so it cannot use ASSERT; it records the
    // failure and returns an empty list, which the callers' size checks then reject.
    if (!document || document->isLocked()) {
        ADD_FAILURE() << "poppler cannot open the PDF";
        return {};
    }
    QList<QSizeF> sizes;
    for (int i = 0; i < document->numPages(); ++i) {
        sizes.append(document->page(i)->pageSizeF());
    }
    return sizes;
}

// The text layer of each page in page order. A PDF that does not load gives an empty list and
// records no failure of its own, so callers have to compare the result with the texts they expect.
QStringList pageTexts(const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    QStringList texts;
    for (int i = 0; document && i < document->numPages(); ++i) {
        // An empty rectangle means the whole page. Trimming drops the white space at the ends of
        // the page text, so texts can be compared exactly.
        texts.append(document->page(i)->text(QRectF()).trimmed());
    }
    return texts;
}

// The PDF encrypted by the qpdf tool; an empty user password still opens without asking.
QByteArray withPasswords(const QByteArray& pdf, const char* user)
{
    return QpdfTool::encrypt(pdf, QString::fromUtf8(user));
}

// ExactMatch takes a standard size only when width and height agree as given, so the page stays
// wider than tall and can be told from portrait A4.
const QPageSize kLandscape(QSizeF(842, 595), QPageSize::Point, QString(), QPageSize::ExactMatch);

// Half a point of tolerance absorbs the rounding of named sizes: A4 in whole points is 595 × 842,
// while a page of 595.28 × 841.89 is off by 0.28 and 0.11 and still matches.
bool closeTo(const QSizeF& a, const QSizeF& b)
{
    return std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
}

// The inputs have three and two pages with different texts and shapes, so a dropped, repeated or
// swapped page changes either the text list or the sizes at indexes 0 to 2 and 3 to 4.
TEST(PdfTools, JoinKeepsEveryPageInOrderWithItsOwnSize)
{
    const QByteArray portrait =
        makeTextPdf({QStringLiteral("A bir"), QStringLiteral("A iki"), QStringLiteral("A üç")});
    const QByteArray landscape =
        makeTextPdf({QStringLiteral("B bir"), QStringLiteral("B iki")}, {kLandscape, kLandscape});

    const QByteArray joined = PdfTools::mergePdfs(
        {{QStringLiteral("dikey.pdf"), portrait}, {QStringLiteral("yatay.pdf"), landscape}});

    EXPECT_EQ(pageTexts(joined),
              (QStringList{QStringLiteral("A bir"), QStringLiteral("A iki"), QStringLiteral("A üç"),
                           QStringLiteral("B bir"), QStringLiteral("B iki")}));
    const QList<QSizeF> sizes = pageSizes(joined);
    // Has to stop the test here, because the loops below index up to 4.
    ASSERT_EQ(sizes.size(), 5);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(closeTo(sizes[i], a4)) << i;
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_TRUE(closeTo(sizes[i], QSizeF(842, 595))) << i;
    }
}

TEST(PdfTools, JoinCopiesThePagesInsteadOfRedrawingThem)
{
    const QByteArray source = makeTextPdf({QStringLiteral("Vektör metin kalır")});
    // The same file is passed twice under the same name: repeated inputs are not folded into one,
    // so two pages are expected.
    const QByteArray joined = PdfTools::mergePdfs(
        {{QStringLiteral("bir.pdf"), source}, {QStringLiteral("bir.pdf"), source}});
    // A redrawn page would be a picture without a text layer.
    EXPECT_EQ(pageTexts(joined), (QStringList{QStringLiteral("Vektör metin kalır"),
                                              QStringLiteral("Vektör metin kalır")}));
}

// One row of the bad input table. The label becomes part of the test name, so it may hold only
// letters and digits.
struct BadInput {
    const char* label;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need comes in as the sound PDF.
    QByteArray (*make)(const QByteArray& good);
    PdfError::Reason reason;
};

class PdfToolsBadInput : public ::testing::TestWithParam<BadInput> {};

// The bad file stands between two sound ones, so the join can neither stop early with the first
// page nor skip the bad one and go on. The error must carry the reason and the name of the bad
// file, not of its neighbours.
TEST_P(PdfToolsBadInput, OneUnusableInputFailsTheWholeJoinNamingIt)
{
    const QByteArray good = makeTextPdf({QStringLiteral("Sağlam")});
    const QByteArray bad = GetParam().make(good);
    // The marker is overwritten only if mergePdfs returns. Finding it unchanged at the end shows
    // that no bytes came back along with the error.
    QByteArray result("unset");
    try {
        result = PdfTools::mergePdfs({{QStringLiteral("iyi.pdf"), good},
                                      {QStringLiteral("Ekstre Şubat.pdf"), bad},
                                      {QStringLiteral("iyi.pdf"), good}});
        ADD_FAILURE() << "joined into " << pageSizes(result).size() << " pages";
    } catch (const PdfError& error) {
        EXPECT_EQ(error.reason(), GetParam().reason);
        EXPECT_EQ(error.message(),
                  PdfError::text(GetParam().reason, QStringLiteral("Ekstre Şubat.pdf")));
    }
    EXPECT_EQ(result, QByteArray("unset"));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PdfToolsBadInput,
    ::testing::Values(
        BadInput{"cutInHalf", [](const QByteArray& good) { return good.left(good.size() / 2); },
                 PdfError::Reason::Damaged},
        BadInput{"notAPdf", [](const QByteArray&) { return QByteArray("%PDF-1.4\nçöp\n"); },
                 PdfError::Reason::Damaged},
        BadInput{"userPassword",
                 [](const QByteArray& good) { return withPasswords(good, "kullanici"); },
                 PdfError::Reason::PasswordProtected},
        // Page trees that other readers show whole and qpdf does not: one page copied as none,
        // four as one, or a loop.
        BadInput{"onePageTreeWithoutKidsArray",
                 [](const QByteArray&) {
                     return HandMadePdf::withPageTree(1, HandMadePdf::PageTree::KidsNotArray);
                 },
                 PdfError::Reason::PagesLost},
        BadInput{"fourPagesNestedInKids",
                 [](const QByteArray&) {
                     return HandMadePdf::withPageTree(4, HandMadePdf::PageTree::KidsNested);
                 },
                 PdfError::Reason::PagesLost},
        BadInput{"pageTreeLoop",
                 [](const QByteArray&) {
                     return HandMadePdf::withPageTree(4, HandMadePdf::PageTree::Loop);
                 },
                 PdfError::Reason::PagesLost}),
    [](const auto& info) { return std::string(info.param.label); });

// Bank statements and e-government papers are locked against changes only: every reader opens
// them without asking, and so does the join.
TEST(PdfTools, AFileLockedOnlyAgainstChangesIsJoined)
{
    const QByteArray locked =
        withPasswords(makeTextPdf({QStringLiteral("Hesap özeti"), QStringLiteral("Ödemeler")}), "");
    const QByteArray plain = makeTextPdf({QStringLiteral("Dilekçe")});

    const QByteArray joined = PdfTools::mergePdfs(
        {{QStringLiteral("e-Devlet.pdf"), locked}, {QStringLiteral("dilekce.pdf"), plain}});

    EXPECT_EQ(pageTexts(joined),
              (QStringList{QStringLiteral("Hesap özeti"), QStringLiteral("Ödemeler"),
                           QStringLiteral("Dilekçe")}));
}

// The counterpart of the PagesLost rows: the same helper with a sound tree passes, so those rows
// fail because of the tree's shape and not because the file is hand made. It also shows that a
// list of one input is accepted.
TEST(PdfTools, ASoundHandMadeFileIsJoinedWhole)
{
    const QByteArray joined = PdfTools::mergePdfs(
        {{QStringLiteral("el.pdf"), HandMadePdf::withPageTree(3, HandMadePdf::PageTree::Sound)}});
    EXPECT_EQ(pageTexts(joined),
              (QStringList{QStringLiteral("Sayfa 1 Ali Veli"), QStringLiteral("Sayfa 2 Ali Veli"),
                           QStringLiteral("Sayfa 3 Ali Veli")}));
}

// The pixel size corresponds to 200 dots per inch: 595.28 / 72 × 200 = 1653.56 and 841.89 / 72 ×
// 200 = 2338.58, which become 1654 and 2339.
TEST(PdfTools, AnExactA4PageBecomesOnePngOf1654By2339)
{
    const QByteArray a4 = PdfTools::textToPdf(QStringLiteral("Tek sayfa"));
    // value(0) gives an invalid size for an empty list, so a PDF without pages fails here instead
    // of reading out of range. The pixel count below holds only for this page size.
    ASSERT_EQ(pageSizes(a4).value(0), QSizeF(595.28, 841.89));

    const QList<QByteArray> pngs = PdfTools::pdfToImages(a4);

    ASSERT_EQ(pngs.size(), 1);
    QImage image;
    ASSERT_TRUE(image.loadFromData(pngs.first(), "PNG"));
    EXPECT_EQ(image.size(), QSize(1654, 2339));
}

TEST(PdfTools, EveryPageBecomesAPngInPageOrder)
{
    const QByteArray pdf = makeTextPdf({QStringLiteral("bir"), QStringLiteral("iki")},
                                       {QPageSize(QPageSize::A4), kLandscape});
    const QList<QByteArray> pngs = PdfTools::pdfToImages(pdf);
    ASSERT_EQ(pngs.size(), 2);
    QImage first;
    QImage second;
    ASSERT_TRUE(first.loadFromData(pngs[0], "PNG"));
    ASSERT_TRUE(second.loadFromData(pngs[1], "PNG"));
    // Only the first page is upright, so the two orientations also prove the order of the
    // pictures.
    EXPECT_GT(first.height(), first.width());
    EXPECT_GT(second.width(), second.height());
}

// Covers bytes that are no PDF at all and a sound PDF that needs a password. Both must throw; an
// empty list would look like a document without pages.
TEST(PdfTools, UnreadablePdfGivesNoImages)
{
    EXPECT_THROW(PdfTools::pdfToImages(QByteArray("kesinlikle pdf değil")), AppError);
    EXPECT_THROW(
        PdfTools::pdfToImages(withPasswords(makeTextPdf({QStringLiteral("x")}), "kullanici")),
        AppError);
}

// Makes plain red pictures and finds them again on a rendered page. Files live in a directory that
// belongs to one test and is removed with it, so names can be reused between tests.
class PdfToolsImages : public ::testing::Test {
protected:
    QString saveImage(const QSize& size, const QString& name)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 0, 0));
        const QString path = m_dir.filePath(name);
        // PNG is lossless, so the red stays exactly (200, 0, 0). A failed save is only recorded,
        // because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The page drawn at one pixel a point: the red pixels' bounding box.
    QRect redArea(const QByteArray& pdf, int page)
    {
        const PdfProbe probe(pdf, m_dir.path(), QStringLiteral("gorseller.pdf"));
        const QImage image = probe.render(page);
        QRect area;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // White paper fails the green and blue limits. An edge pixel mixed half and half
                // with white is about (227, 127, 127) and is left out too, so the box may be a
                // pixel short at its borders.
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80) {
                    // Uniting with a null rectangle gives the other one, so the first red pixel
                    // starts the box. A page without red returns a null rectangle.
                    area |= QRect(x, y, 1, 1);
                }
            }
        }
        return area;
    }

    QTemporaryDir m_dir;
};

struct ImageCase {
    const char* label;
    QSize pixels;
    // Expected red box on the page, in points (rounded to whole pixels at 72 dpi).
    QRectF expected;
};

// Adds the parameter to the existing fixture through the interface class, so the fixture itself
// stays usable by tests without one.
class PdfToolsImageFit : public PdfToolsImages, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(PdfToolsImageFit, ImageFillsTheAreaInsideTheMarginsWithoutCropOrStretch)
{
    const QString path = saveImage(GetParam().pixels, QStringLiteral("resim.png"));
    const QByteArray pdf = PdfTools::imagesToPdf({path});

    ASSERT_EQ(pageSizes(pdf), (QList<QSizeF>{QSizeF(595.28, 841.89)}));
    const QRect red = redArea(pdf, 1);
    // For the 1000 × 100 picture the width decides: the scale 0.56328 gives 563.28 × 56.328, and
    // half of the height left over puts its top at 16 + 376.78 = 392.78. For the 50 × 1000 strip
    // the height decides: 0.80989 gives a width of 40.4945, with its left edge at 277.39. The 4 ×
    // 4 square shows that small pictures are enlarged.
    const QRectF want = GetParam().expected;
    EXPECT_NEAR(red.left(), want.left(), 1.5);
    // QRect::right() is the last pixel inside the box, not its edge, hence the + 1: a box from 16
    // that is 563 wide has right() 578, and its edge 579 is compared with 579.28.
    EXPECT_NEAR(red.right() + 1, want.right(), 1.5);
    EXPECT_NEAR(red.top(), want.top(), 1.5);
    EXPECT_NEAR(red.bottom() + 1, want.bottom(), 1.5);
}

// Inside the margins the area is 563.28 × 809.89 points from (16, 16).
INSTANTIATE_TEST_SUITE_P(
    Shapes, PdfToolsImageFit,
    ::testing::Values(ImageCase{"tinySquare", QSize(4, 4),
                                QRectF(16, 16 + (809.89 - 563.28) / 2, 563.28, 563.28)},
                      ImageCase{"widePanorama", QSize(1000, 100),
                                QRectF(16, 16 + (809.89 - 56.328) / 2, 563.28, 56.328)},
                      ImageCase{"tallStrip", QSize(50, 1000),
                                QRectF(16 + (563.28 - 40.4945) / 2, 16, 40.4945, 809.89)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PdfToolsImages, OnePagePerImageInOrderAndAnUnreadableFileFailsTheJob)
{
    const QString one = saveImage(QSize(10, 10), QStringLiteral("bir.png"));
    const QString two = saveImage(QSize(20, 10), QStringLiteral("iki.png"));
    EXPECT_EQ(pageSizes(PdfTools::imagesToPdf({one, two})).size(), 2);

    const QString broken = m_dir.filePath(QStringLiteral("bozuk.jpg"));
    // The name says JPEG but the content is text, so the file exists and opens but cannot be
    // decoded.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("resim değil");
    file.close();
    // A readable picture comes first, so this also rules out a PDF made of just the pictures that
    // worked. The next check covers a path with no file behind it.
    EXPECT_THROW(PdfTools::imagesToPdf({one, broken}), AppError);
    EXPECT_THROW(PdfTools::imagesToPdf({m_dir.filePath(QStringLiteral("yok.png"))}), AppError);
}

TEST(PdfTools, TextRunsOverAsManyA4PagesAsItNeedsKeepingLineFeeds)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i) {
        lines.append(QStringLiteral("Satır %1 çğıöşü").arg(i));
    }
    const QByteArray pdf = PdfTools::textToPdf(lines.join(QLatin1Char('\n')));

    const QList<QSizeF> sizes = pageSizes(pdf);
    // 12-point lines between 32-point margins: about 55 lines a page.
    ASSERT_EQ(sizes.size(), 3);
    for (const QSizeF& size : sizes) {
        EXPECT_EQ(size, QSizeF(595.28, 841.89));
    }
    // Page texts come trimmed, so a single line feed between them stands for the one at the page
    // break. The split then gives the 150 lines back only if none was lost, wrapped or repeated,
    // Turkish letters included.
    const QString all = pageTexts(pdf).join(QLatin1Char('\n'));
    EXPECT_EQ(all.split(QLatin1Char('\n')), lines);
}

// One paragraph with no line feed, so each line break has to come from wrapping.
TEST(PdfTools, ALongParagraphIsBrokenIntoLinesInsideTheMargins)
{
    const QString words = QStringLiteral("kelime ").repeated(400).trimmed();
    const QByteArray pdf = PdfTools::textToPdf(words);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(document);
    ASSERT_GE(document->numPages(), 1);
    QRectF inked;
    int count = 0;
    for (int p = 0; p < document->numPages(); ++p) {
        const auto page = document->page(p);
        for (const std::unique_ptr<Poppler::TextBox>& box : page->textList()) {
            inked |= box->boundingBox();
            ++count;
        }
    }
    // Poppler returns one box per word, so 400 boxes mean that no word was cut off, dropped or
    // split across two lines.
    EXPECT_EQ(count, 400);
    // The margin is 32 points; the half point less allows for rounding of the glyph boxes. The box
    // is the union over all the pages, so one word outside on one page is enough to fail.
    EXPECT_GE(inked.left(), 31.5);
    EXPECT_LE(inked.right(), 595.28 - 31.5);
    EXPECT_GE(inked.top(), 31.5);
    EXPECT_LE(inked.bottom(), 841.89 - 31.5);
}

}  // namespace
