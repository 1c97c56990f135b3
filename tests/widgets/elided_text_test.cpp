#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <optional>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/elided_text.h"

namespace {

class ElidedTextTest : public UiTestEnvironment {};

constexpr int kImageWidth = 400;
constexpr int kImageHeight = 40;

QImage blank()
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The columns holding ink (anything but white), or none for a blank picture.
std::optional<std::pair<int, int>> inkColumns(const QImage& image)
{
    std::optional<std::pair<int, int>> span;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                span = span ? std::pair(span->first, x) : std::pair(x, x);
                break;
            }
        }
    }
    return span;
}

// A line too wide for its box shows its start and an ellipsis, all inside the box, in the
// colour asked for, at the side its alignment names; a line that fits is drawn whole.
TEST_F(ElidedTextTest, ALineStaysInItsBoxCutWithAnEllipsisOnlyWhenTooWide)
{
    const QString longText =
        QStringLiteral("Kadıköy Villa İnşaatı — ikinci kat döşeme betonu ve demir işçiliği");
    const QString shortText = QStringLiteral("Beton");
    const QColor ink(0x15, 0x65, 0xC0);
    struct Case {
        const char* name;
        QString text;
        QRect box;
        Qt::Alignment alignment;
        bool cut;
    };
    const Case cases[] = {
        {"short, left", shortText, QRect(20, 5, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, false},
        {"short, right", shortText, QRect(20, 5, 300, 30), Qt::AlignRight | Qt::AlignVCenter,
         false},
        {"long, left", longText, QRect(20, 5, 160, 30), Qt::AlignLeft | Qt::AlignVCenter, true},
        {"long, right", longText, QRect(200, 5, 160, 30), Qt::AlignRight | Qt::AlignVCenter, true},
    };
    const QFont font = AppTheme::current().font(15, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage drawn = blank();
        {
            QPainter painter(&drawn);
            drawElidedText(&painter, c.box, c.text, font, ink, c.alignment);
            // The painter keeps what the line was drawn with.
            EXPECT_EQ(painter.font(), font);
            EXPECT_EQ(painter.pen().color(), ink);
        }
        const auto span = inkColumns(drawn);
        ASSERT_TRUE(span.has_value());
        EXPECT_GE(span->first, c.box.left());
        EXPECT_LE(span->second, c.box.right());
        if (c.alignment & Qt::AlignRight) {
            EXPECT_GE(span->second, c.box.right() - 4);
        } else {
            EXPECT_LE(span->first, c.box.left() + 4);
        }
        // The darkest pixel is the ink itself.
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qGray(drawn.pixel(x, y)) < qGray(darkest)) {
                    darkest = drawn.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(QColor(darkest).rgb(), ink.rgb());

        // The same text as drawn whole (and clipped at the box when too wide): a line cut
        // with an ellipsis looks otherwise, one that fits looks the same.
        QImage whole = blank();
        {
            QPainter painter(&whole);
            painter.setFont(font);
            painter.setPen(ink);
            painter.setClipRect(c.box);
            painter.drawText(c.box, int(c.alignment), c.text);
        }
        EXPECT_EQ(drawn == whole, !c.cut);
    }
}

}  // namespace
