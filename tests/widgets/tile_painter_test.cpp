#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <optional>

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

// A badge's box fits its label with room around it: a tag's corners are slightly rounded, a
// pill's ends are half circles, so its corner is left clear; both are centred on the card.
TEST_F(TilePainterTest, ABadgeOrAPillFitsItsLabelAndRoundsItsCorners)
{
    struct Case {
        const char* name;
        bool pill;
        int widthRoom;
        int heightRoom;
        bool cornerFilled;
    };
    const Case cases[] = {{"tag", false, 16, 6, true}, {"pill", true, 20, 8, false}};
    const QString label = QStringLiteral("Beklemede");
    const QFont font = AppTheme::current().font(11, 700);
    const QFontMetrics metrics(font);
    const QColor color(0x15, 0x65, 0xC0);
    const QRectF card(0, 0, 300, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(300, 80, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QRectF badge =
            TilePainter::badge(&painter, card, 280, label, color, font, 0.5, c.pill);
        painter.end();
        EXPECT_EQ(badge.right(), 280);
        EXPECT_EQ(badge.width(), metrics.horizontalAdvance(label) + c.widthRoom);
        EXPECT_EQ(badge.height(), metrics.height() + c.heightRoom);
        EXPECT_EQ(badge.center().y(), card.center().y());
        const QPoint corner(int(badge.left()) + 3, int(badge.top()) + 1);
        EXPECT_EQ(qAlpha(image.pixel(corner)) > 0, c.cornerFilled);
        // Beside the label, inside the box: the tint.
        EXPECT_GT(qAlpha(image.pixel(int(badge.left()) + 4, int(badge.center().y()))), 100);
    }
}

// The card's ground lies the gap inside the row's top and bottom, lighter under the mouse.
TEST_F(TilePainterTest, TheGroundLiesItsGapInsideTheRow)
{
    const auto& scheme = AppTheme::current().scheme;
    struct Case {
        const char* name;
        std::optional<qreal> gap;
        int expectedGap;
        bool hovered;
    };
    const Case cases[] = {{"usual gap", std::nullopt, TilePainter::kGap, false},
                          {"narrow gap", 3, 3, false},
                          {"under the mouse", 3, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 60);
        option.state = c.hovered ? QStyle::State_MouseOver : QStyle::State_None;
        QPainter painter(&image);
        const QRectF card = c.gap ? TilePainter::ground(&painter, option, *c.gap)
                                  : TilePainter::ground(&painter, option);
        painter.end();
        EXPECT_EQ(card, QRectF(0, c.expectedGap, 200, 60 - 2 * c.expectedGap));
        EXPECT_EQ(qAlpha(image.pixel(100, c.expectedGap - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(100, 60 - c.expectedGap)), 0);
        EXPECT_EQ(QColor::fromRgba(image.pixel(100, 30)).rgb(),
                  (c.hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow).rgb());
    }
}

}  // namespace
