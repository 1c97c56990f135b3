/*
 * Checks reading the text of PDFs, cutting pages out of them, and the errors given for files that
 * cannot be handled. Inputs are built in memory, and cut results are opened again with poppler to
 * compare text and page size with the source. Where reading and cutting meet, the number of texts
 * read is passed on to the cut, which must refuse when it cannot find the same pages. The last
 * group tightens the reader's limits for the length of a block and then reads a normal file to
 * show that nothing lingers.
 */
#include <QElapsedTimer>
#include <QPageSize>
#include <QSizeF>

#include <memory>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include "engine/pdf/pdf_error.h"
#include "services/pdf_page_reader.h"
#include "services/pdf_service.h"
#include "services/pdf_tools.h"
#include "support/build_paths.h"
#include "support/hand_made_pdf.h"
#include "support/page_reader_bounds.h"
#include "support/qpdf_tool.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_error.h"

namespace {

struct ReadPage {
    // Already trimmed by readBack, so surrounding white space does not count in comparisons.
    QString text;
    QSizeF size;
};

// Read back with poppler, independently of the service.
QList<ReadPage> readBack(const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document) {
        // Does not stop the test by itself; the empty list returned next makes the caller's size
        // assertion fail and end it.
        ADD_FAILURE() << "poppler cannot open the PDF";
        return {};
    }
    QList<ReadPage> pages;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        // A null rectangle asks poppler for the text of the whole page. The page size comes in
        // points.
        pages.append({page->text(QRectF()).trimmed(), page->pageSizeF()});
    }
    return pages;
}

// Three different sizes, matched by index to the source pages, so a page in the wrong place shows
// by its size as well as its text.
const QList<QPageSize> kThreeSizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5),
                                      QPageSize(QPageSize::Letter)};

QSizeF points(const QPageSize& size)
{
    // A4 gives 595 by 842. QSizeF compares approximately, so tiny rounding differences do not
    // matter.
    return size.size(QPageSize::Point);
}

TEST(PdfService, PageTextsAreTrimmedAndInPageOrder)
{
    // The page without text must keep an empty entry. Dropping it would shift later texts, and
    // their indexes would no longer name the right pages.
    const QByteArray pdf = makeTextPdf({QStringLiteral("Katılımcı: Ayşe Demir"), QString(),
                                        QStringLiteral("İSG eğitimi 05.03.2026")});
    EXPECT_EQ(PdfService::extractPagesText(pdf),
              (QStringList{QStringLiteral("Katılımcı: Ayşe Demir"), QString(),
                           QStringLiteral("İSG eğitimi 05.03.2026")}));
}

struct CutCase {
    const char* label;
    QList<int> indexes;
    // Zero-based source page for each page of the result. From three pages, {2, 0, 9} gives {2, 0}
    // because 9 does not exist, and {-1, 1, 1} gives page 1 twice.
    QList<int> expectedSourcePages;
};

class PdfPageCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(PdfPageCutting, ChosenPagesKeepTheirOrderTextAndSize)
{
    const QByteArray source = makeTextPdf(
        {QStringLiteral("Sayfa bir"), QStringLiteral("Sayfa iki"), QStringLiteral("Sayfa üç")},
        kThreeSizes);
    // The source goes through the same reader as the result, so quirks in how poppler extracts
    // text cancel out.
    const QList<ReadPage> sourcePages = readBack(source);
    ASSERT_EQ(sourcePages.size(), 3);

    const QList<ReadPage> cut = readBack(PdfService::extractPages(source, GetParam().indexes));
    // Also protects the at() calls in the loop, which walk both lists by the same index.
    ASSERT_EQ(cut.size(), GetParam().expectedSourcePages.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const int from = GetParam().expectedSourcePages.at(i);
        EXPECT_EQ(cut.at(i).text, sourcePages.at(from).text) << "page " << i;
        EXPECT_EQ(cut.at(i).size, points(kThreeSizes.at(from))) << "page " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, PdfPageCutting,
                         ::testing::Values(CutCase{"OutOfRangeSkipped", {2, 0, 9}, {2, 0}},
                                           CutCase{"NegativeSkippedRepeatKept", {-1, 1, 1}, {1, 1}},
                                           CutCase{"AllInOrder", {0, 1, 2}, {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PdfService, CuttingNoPageOfTheDocumentGivesNoEmptyPdf)
{
    // On a one-page document both 3 and -2 are skipped. Single bad indexes are tolerated, but
    // having no page left is an error.
    const QByteArray source = makeTextPdf({QStringLiteral("Sayfa bir")});
    EXPECT_THROW(PdfService::extractPages(source, {3, -2}), AppError);
}

// Made inside the test: fonts are there only once the application object is.
struct BadPdf {
    const char* label;
    // A captureless lambda converts to this function pointer, so the bytes are made when the test
    // calls it and not when the suite is registered.
    QByteArray (*make)();
    PdfError::Reason reason;
};

class UnreadablePdf : public ::testing::TestWithParam<BadPdf> {};

TEST_P(UnreadablePdf, ReadingAndCuttingFailWithOneSentence)
{
    const QByteArray bytes = GetParam().make();
    // One expected sentence serves both calls below: reading and cutting must explain the same
    // file in the same words.
    const QString expected = PdfError::text(GetParam().reason);
    try {
        PdfService::extractPagesText(bytes);
        // Reached only if nothing was thrown. A try block is used because the message matters as
        // well as the type; an exception of another type escapes and fails the test.
        ADD_FAILURE() << "text was read";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), expected);
    }
    try {
        PdfService::extractPages(bytes, {0});
        ADD_FAILURE() << "pages were cut";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePdf,
    ::testing::Values(
        BadPdf{"Empty", [] { return QByteArray(); }, PdfError::Reason::Damaged},
        BadPdf{"NotAPdf", [] { return QByteArray("Bu bir PDF değil, yalnızca metin."); },
               PdfError::Reason::Damaged},
        BadPdf{"HeaderOnly", [] { return QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"); },
               PdfError::Reason::Damaged},
        BadPdf{"PasswordProtected",
               [] {
                   // The page inside is sound, so the failure must be put down to the password and
                   // not to damage.
                   return QpdfTool::encrypt(makeTextPdf({QStringLiteral("Gizli sayfa")}),
                                            QStringLiteral("kullanici"));
               },
               PdfError::Reason::PasswordProtected}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PdfService, TheDamagedFileSentenceIsTheOneOfUnreadable)
{
    // The constant and the sentence for damaged files are reached by separate names; this keeps
    // them from drifting apart.
    EXPECT_EQ(PdfService::kUnreadable, PdfError::text(PdfError::Reason::Damaged));
}

// Page trees that poppler shows whole and qpdf follows otherwise: the pages the text was read
// from cannot be cut, and the cut says so instead of giving fewer or other pages.
struct TreeCase {
    const char* label;
    HandMadePdf::PageTree tree;
    // Whether cutting must succeed. Reading the text has to work for either value.
    bool cut;
};

class PdfPageTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(PdfPageTrees, PagesAreCutOnlyWhenQpdfFindsThoseTheTextCameFrom)
{
    const QByteArray pdf = HandMadePdf::withPageTree(4, GetParam().tree);
    const QStringList texts = PdfService::extractPagesText(pdf);
    // All four texts must be there even for the trees that cannot be cut; otherwise the refusal
    // below would prove nothing about a mismatch.
    ASSERT_EQ(texts.size(), 4);
    if (!GetParam().cut) {
        try {
            // The number of texts goes along as the page count to expect, which gives the cut
            // something to hold its own view of the tree against.
            PdfService::extractPages(pdf, {2, 3}, int(texts.size()));
            ADD_FAILURE() << "pages were cut";
        } catch (const PdfError& error) {
            EXPECT_EQ(error.reason(), PdfError::Reason::PagesLost);
        }
        return;
    }
    const QList<ReadPage> cut = readBack(PdfService::extractPages(pdf, {2, 3}, int(texts.size())));
    ASSERT_EQ(cut.size(), 2);
    // Result pages 0 and 1 must be source pages 2 and 3. The texts from the service serve as
    // reference, so both sides have to number pages alike.
    EXPECT_EQ(cut.at(0).text, texts.at(2));
    EXPECT_EQ(cut.at(1).text, texts.at(3));
}

INSTANTIATE_TEST_SUITE_P(
    Trees, PdfPageTrees,
    ::testing::Values(TreeCase{"Sound", HandMadePdf::PageTree::Sound, true},
                      TreeCase{"KidsNotArray", HandMadePdf::PageTree::KidsNotArray, false},
                      TreeCase{"KidsNested", HandMadePdf::PageTree::KidsNested, false},
                      TreeCase{"Loop", HandMadePdf::PageTree::Loop, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Reading past a bound: a real file on which poppler works for ever, and a stand-in reader that
// takes memory without end. Either is ended as the bound says, not when it is done.
struct BoundCase {
    const char* label;
    // Picks the entry point: page images through PdfTools, or text through PdfService. Both have
    // to obey the same limits.
    bool images;
    // Picks the bound that should strike: memory for the swelling program, at 256 << 20 =
    // 268435456 bytes, or time for the endless page, at two seconds a page.
    bool swellingStandIn;
};

class PdfReadingBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(PdfReadingBounds, AReadingPastItsBoundEndsAndSaysSo)
{
    using namespace std::chrono_literals;
    const BoundCase& c = GetParam();
    // Lives outside the block so that the time can still be read once the bounds are gone.
    QElapsedTimer clock;
    {
        // The stand-in is given a minute a page: only the memory bound can end it sooner.
        const PageReaderBounds bounds(
            c.swellingStandIn ? PdfPageReader::Limits{60s, 120s, qint64(256) << 20}
                              : PdfPageReader::Limits{2s, 60s, PdfPageReader::kLimits.memory},
            c.swellingStandIn
                ? BuildPaths::binaryDir() + QStringLiteral("/tests/orvanta_pdf_pages_standin")
                : QString());
        if (c.swellingStandIn) {
            // Set before the reading starts, because a child process takes over the environment as
            // it is at its launch.
            qputenv("ORVANTA_STANDIN", "swell");
        }
        clock.start();
        try {
            if (c.images) {
                PdfTools::pdfToImages(HandMadePdf::endlessPage());
            } else {
                PdfService::extractPagesText(HandMadePdf::endlessPage());
            }
            ADD_FAILURE() << "the pages were read";
        } catch (const PdfError& error) {
            // Time and memory overruns end in the same reason and sentence, so callers handle one
            // case.
            EXPECT_EQ(error.reason(), PdfError::Reason::TooHeavy);
            EXPECT_EQ(error.message(), PdfError::text(PdfError::Reason::TooHeavy));
        }
        // Removed before the normal reading below and before later tests.
        qunsetenv("ORVANTA_STANDIN");
    }
    // Well above the two-second page limit, yet below the 60-second limits also in force, so
    // passing shows that the intended bound ended the reading.
    EXPECT_LT(clock.elapsed(), 20000);
    // The next file reads as ever.
    EXPECT_EQ(PdfService::extractPagesText(makeTextPdf({QStringLiteral("Sonraki")})),
              QStringList{QStringLiteral("Sonraki")});
}

INSTANTIATE_TEST_SUITE_P(Readings, PdfReadingBounds,
                         ::testing::Values(BoundCase{"TextOfAnEndlessPage", false, false},
                                           BoundCase{"ImagesOfAnEndlessPage", true, false},
                                           BoundCase{"SwellingText", false, true},
                                           BoundCase{"SwellingImages", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PdfService, MissingFileCannotBeRead)
{
    // A missing file must raise an error here and not give empty bytes, which would later be
    // reported as a damaged PDF.
    EXPECT_THROW(PdfService::readFile(QStringLiteral("/yok/boyle/bir/dosya.pdf")), AppError);
}

}  // namespace
