/*
 * Checks the stamping of PDF pages by drawing blue sample pages, stamping them and rendering the
 * result to pixels. The solid page colour makes it possible to tell the white band, the red text
 * and the untouched page apart by counting. The text is also read back from the PDF, which an
 * image of the page would not allow.
 */
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "services/stamp_service.h"
#include "support/pdf_probe.h"
#include "utils/app_error.h"

namespace {

const QColor kPageColour(30, 60, 200);

// Pages painted edge to edge in blue, with their number as text near the top.
QByteArray bluePages(const QList<QSizeF>& sizes)
{
    // The writer fills this array through the buffer, so the PDF is complete only once the painter
    // has ended.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one drawing unit is one point, so page sizes and drawing positions use
    // the same numbers.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // A page size applies to the next page started. It is therefore set before the painter
        // begins for the first page and before newPage for the others.
        writer.setPageSize(QPageSize(sizes[i], QPageSize::Point, QString(), QPageSize::ExactMatch));
        if (i == 0) {
            painter.begin(&writer);
        } else {
            writer.newPage();
        }
        painter.fillRect(QRectF(QPointF(), sizes[i]), kPageColour);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(40, 60), QStringLiteral("Sayfa %1").arg(i + 1));
    }
    painter.end();
    return bytes;
}

// The three colour tests leave some room for rendering differences, yet their ranges do not
// overlap, so no pixel is counted as two colours. The page colour 30, 60, 200 passes only this
// one.
bool isBlue(const QColor& c)
{
    return c.blue() > 150 && c.red() < 90 && c.green() < 110;
}
bool isWhite(const QColor& c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
bool isRed(const QColor& c)
{
    return c.red() > 150 && c.green() < 120 && c.blue() < 120;
}

TEST(StampService, EveryPageGetsTheBandAndTheTextInItsOwnSize)
{
    // An upright page, a smaller one and a wide one, so a stamp placed with the first page's size
    // would miss the edge of the others.
    const QList<QSizeF> sizes = {QSizeF(595, 842), QSizeF(420, 595), QSizeF(700, 400)};
    const QString text = QStringLiteral("Ayşe Yılmaz  ·  14.12.2026");
    const QByteArray stamped = StampService::stamp(bluePages(sizes), text);

    QTemporaryDir dir;
    const PdfProbe probe(stamped, dir.path(), QStringLiteral("damgali.pdf"));
    ASSERT_EQ(probe.pageCount(), 3);
    for (int i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QImage page = probe.render(i + 1);
        const int w = int(sizes[i].width());
        const int h = int(sizes[i].height());
        // The page renders at one pixel per point, which lets the rectangles below be given in
        // points.
        ASSERT_EQ(page.size(), QSize(w, h));
        // The band covers the lowest 19 rows: on a page 842 high it starts at row 823. The text
        // box within it runs from 826 up to 840, leaving the last two rows free.
        const QRect band(0, h - 19, w, 19);
        const QRect textBox(8, h - 16, w - 16, 14);
        // The band hides the page: no blue at all in it, white beside the text.
        EXPECT_EQ(PdfProbe::countPixels(page, band, isBlue), 0);
        EXPECT_EQ(PdfProbe::countPixels(page, QRect(0, h - 19, 8, 19), isWhite), 8 * 19);
        EXPECT_EQ(PdfProbe::countPixels(page, QRect(w - 8, h - 19, 8, 19), isWhite), 8 * 19);
        // A lower bound is enough, since the exact number of red pixels depends on the font and on
        // edge smoothing.
        EXPECT_GT(PdfProbe::countPixels(page, textBox, isRed), 40);
        EXPECT_EQ(PdfProbe::countPixels(page, QRect(0, h - 2, w, 2), isRed), 0);
        // Just above the band the page is untouched, across its whole width.
        EXPECT_EQ(PdfProbe::countPixels(page, QRect(0, h - 23, w, 2), isBlue), 2 * w);
        // The page stays vector: its own text and the stamp's are text.
        const QString words = probe.text(i + 1);
        EXPECT_TRUE(words.contains(QStringLiteral("Sayfa %1").arg(i + 1))) << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("Ayşe Yılmaz"))) << words.toStdString();
    }
}

TEST(StampService, BytesThatAreNotAPdfFailWithNothingReturned)
{
    // Starts with a known value, so the last check shows that the failed call assigned nothing,
    // not even an empty array.
    QByteArray result("unset");
    EXPECT_THROW(result = StampService::stamp(QByteArray("pdf değil"), QStringLiteral("x")),
                 AppError);
    EXPECT_EQ(result, QByteArray("unset"));
}

}  // namespace
