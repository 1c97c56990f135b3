#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/tile_painter.h"

namespace {

class TilePainterTest : public UiTestEnvironment {};

TEST_F(TilePainterTest, ALeadBadgeIsATintedCircleWithItsIconInItsColour)
{
    const QColor colors[] = {QColor(0x15, 0x65, 0xC0), QColor(0xF4, 0x43, 0x36),
                             QColor(0x38, 0x8E, 0x3C)};
    for (const QColor& color : colors) {
        SCOPED_TRACE(color.name().toStdString());
        const QImage badge = TilePainter::leadBadge(QStringLiteral("description"), color)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(badge.size(), QSize(TilePainter::kBadgeSize, TilePainter::kBadgeSize));
        // Outside the circle: nothing.
        EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(badge.pixel(39, 39)), 0);
        // Inside it, beside the icon: the colour, faint.
        const QColor tint = QColor::fromRgba(badge.pixel(20, 4));
        EXPECT_NEAR(tint.alphaF(), 0.15, 0.02);
        EXPECT_NEAR(tint.hueF(), color.hueF(), 0.02);
        // The icon, in the middle half, is drawn in the colour itself.
        int strong = 0;
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 30; ++x) {
                const QColor ink = QColor::fromRgba(badge.pixel(x, y));
                if (ink.alphaF() > 0.9) {
                    ++strong;
                    EXPECT_NEAR(ink.hueF(), color.hueF(), 0.02);
                }
            }
        }
        EXPECT_GT(strong, 20);
    }
}

// A round badge is its colour, solid, inside the circle and nothing outside it; its text, when
// given, is written in the ink over the middle.
TEST_F(TilePainterTest, ARoundBadgeIsASolidCircleWithItsTextInTheInk)
{
    struct Case {
        const char* name;
        int size;
        QString text;
    };
    const Case cases[] = {{"legend dot", 10, {}}, {"initials", 28, QStringLiteral("MK")}};
    const QColor fill(0x15, 0x65, 0xC0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage badge = TilePainter::roundBadge(c.size, fill, c.text, Qt::white, QFont())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(badge.size(), QSize(c.size, c.size));
        EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(badge.pixel(c.size - 1, c.size - 1)), 0);
        EXPECT_EQ(QColor::fromRgba(badge.pixel(c.size / 2, 1)).rgb(), fill.rgb());
        int white = 0;
        for (int y = c.size / 4; y < c.size * 3 / 4; ++y) {
            for (int x = 2; x < c.size - 2; ++x) {
                white += QColor::fromRgba(badge.pixel(x, y)).lightness() > 200 ? 1 : 0;
            }
        }
        EXPECT_EQ(white > 0, !c.text.isEmpty());
    }
}

// A figure (an amount) is written semi-bold in the main ink, right-aligned against the end it
// is given and centred on the card; what is left of it is the room for the texts.
TEST_F(TilePainterTest, AFigureEndsWhereItIsToldAndGivesBackItsLeftEdge)
{
    const QString figures[] = {QStringLiteral("₺5,00"), QStringLiteral("₺1.234.567,89")};
    const QRectF card(0, 0, 320, 60);
    const qreal right = 300;
    const QColor ink = AppTheme::current().scheme.onSurface;
    for (const QString& text : figures) {
        SCOPED_TRACE(text.toStdString());
        QImage image(320, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const qreal left = TilePainter::figure(&painter, card, right, text);
        painter.end();
        const int width = QFontMetrics(AppTheme::current().font(14, 600)).horizontalAdvance(text);
        EXPECT_EQ(left, right - width);
        int inked = 0;
        int top = 60;
        int bottom = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                if (pixel.alpha() == 0) {
                    continue;
                }
                ++inked;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                EXPECT_GE(x, int(left) - 1);
                EXPECT_LE(x, int(right) + 1);
                if (pixel.alpha() == 255) {
                    EXPECT_EQ(pixel.rgb(), ink.rgb());
                }
            }
        }
        EXPECT_GT(inked, 20);
        // Centred on the card: as much room over the digits as under them, give or take the
        // descender's room.
        EXPECT_NEAR((top + bottom) / 2.0, card.center().y(), 4);
    }
}

}  // namespace
