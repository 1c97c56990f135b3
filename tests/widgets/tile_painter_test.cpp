#include <QColor>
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

// The theme's card fills its rectangle but for the shaped corners, edged by the border, and
// leaves the painter antialiasing for what the delegate draws over it.
TEST_F(TilePainterTest, ACardGroundIsTheThemesCardInsideItsRectangle)
{
    const AppThemeData& theme = AppTheme::current();
    const QColor page(0x12, 0x34, 0x56);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(page);
    QPainter painter(&image);
    TilePainter::cardGround(&painter, QRectF(20, 10, 160, 80));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();

    EXPECT_EQ(QColor(image.pixel(100, 50)).rgb(), theme.cardBackground.rgb());
    const QPoint untouched[] = {{10, 50}, {190, 50}, {100, 5}, {100, 95}, {20, 10}, {179, 10}};
    for (const QPoint& point : untouched) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()).toStdString());
        EXPECT_EQ(QColor(image.pixel(point)).rgb(), page.rgb());
    }
    const QColor edge(image.pixel(100, 10));
    EXPECT_NE(edge.rgb(), page.rgb());
    EXPECT_NE(edge.rgb(), theme.cardBackground.rgb());
}

}  // namespace
