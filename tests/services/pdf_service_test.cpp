#include <QPageSize>
#include <QSizeF>

#include <memory>

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "services/pdf_service.h"
#include "services/qpdf_bytes.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_error.h"

namespace {

// The same PDF, readable only with a user password.
QByteArray encrypted(const QByteArray& pdf)
{
    QPDF source;
    source.processMemoryFile("plain.pdf", pdf.constData(), size_t(pdf.size()));
    return QpdfBytes::write(source, [](QPDFWriter& writer) {
        writer.setR6EncryptionParameters("kullanici", "sahip", true, true, true, true, true, true,
                                         qpdf_r3p_full, true);
    });
}

struct ReadPage {
    QString text;
    QSizeF size;
};

// Read back with poppler, independently of the service.
QList<ReadPage> readBack(const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document) {
        ADD_FAILURE() << "poppler cannot open the PDF";
        return {};
    }
    QList<ReadPage> pages;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        pages.append({page->text(QRectF()).trimmed(), page->pageSizeF()});
    }
    return pages;
}

const QList<QPageSize> kThreeSizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5),
                                      QPageSize(QPageSize::Letter)};

QSizeF points(const QPageSize& size)
{
    return size.size(QPageSize::Point);
}

TEST(PdfService, PageTextsAreTrimmedAndInPageOrder)
{
    const QByteArray pdf = makeTextPdf({QStringLiteral("Katılımcı: Ayşe Demir"), QString(),
                                        QStringLiteral("İSG eğitimi 05.03.2026")});
    EXPECT_EQ(PdfService::extractPagesText(pdf),
              (QStringList{QStringLiteral("Katılımcı: Ayşe Demir"), QString(),
                           QStringLiteral("İSG eğitimi 05.03.2026")}));
}

struct CutCase {
    const char* label;
    QList<int> indexes;
    QList<int> expectedSourcePages;
};

class PdfPageCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(PdfPageCutting, ChosenPagesKeepTheirOrderTextAndSize)
{
    const QByteArray source = makeTextPdf(
        {QStringLiteral("Sayfa bir"), QStringLiteral("Sayfa iki"), QStringLiteral("Sayfa üç")},
        kThreeSizes);
    const QList<ReadPage> sourcePages = readBack(source);
    ASSERT_EQ(sourcePages.size(), 3);

    const QList<ReadPage> cut = readBack(PdfService::extractPages(source, GetParam().indexes));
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
                                           CutCase{"AllInOrder", {0, 1, 2}, {0, 1, 2}},
                                           CutCase{"NothingValid", {3, -2}, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Made inside the test: fonts are there only once the application object is.
struct BadPdf {
    const char* label;
    QByteArray (*make)();
};

class UnreadablePdf : public ::testing::TestWithParam<BadPdf> {};

TEST_P(UnreadablePdf, ReadingAndCuttingFailWithOneSentence)
{
    const QByteArray bytes = GetParam().make();
    try {
        PdfService::extractPagesText(bytes);
        ADD_FAILURE() << "text was read";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), PdfService::kUnreadable);
    }
    try {
        PdfService::extractPages(bytes, {0});
        ADD_FAILURE() << "pages were cut";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), PdfService::kUnreadable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePdf,
    ::testing::Values(
        BadPdf{"Empty", [] { return QByteArray(); }},
        BadPdf{"NotAPdf", [] { return QByteArray("Bu bir PDF değil, yalnızca metin."); }},
        BadPdf{"HeaderOnly", [] { return QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"); }},
        BadPdf{"PasswordProtected",
               [] { return encrypted(makeTextPdf({QStringLiteral("Gizli sayfa")})); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PdfService, MissingFileCannotBeRead)
{
    EXPECT_THROW(PdfService::readFile(QStringLiteral("/yok/boyle/bir/dosya.pdf")), AppError);
}

}  // namespace
