#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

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

// A card's ground is the theme's card colour inside its cut-corner edge, in the edge colour,
// and nothing beyond the cut corners, whatever the theme.
TEST_F(TilePainterTest, ACardGroundIsTheThemesCardInsideItsEdge)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
        const AppThemeData& theme = AppTheme::current();
        QImage image(200, 80, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            TilePainter::cardGround(&painter, QRectF(0, 0, 200, 80));
        }
        EXPECT_EQ(QColor::fromRgba(image.pixel(100, 40)).rgb(), theme.cardBackground.rgb());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(199, 79)), 0);
        const QColor edge = QColor::fromRgba(image.pixel(100, 0));
        EXPECT_NE(edge.rgb(), theme.cardBackground.rgb());
        EXPECT_GT(edge.alpha(), 0);
    }
    AppTheme::apply(*qApp, AppTheme::light());
}

// Pinned texts put the title at the top of the box in the title colour and the subtitle at its
// bottom in the secondary colour, with nothing between them or past the box's width, however
// long the texts.
TEST_F(TilePainterTest, PinnedTextsHoldTheTopAndTheBottomOfTheirBox)
{
    struct Case {
        const char* name;
        QString title;
        QString subtitle;
    };
    const Case cases[] = {
        {"short", QStringLiteral("Kasa"), QStringLiteral("ayse")},
        {"long", QStringLiteral("Çok uzun bir başlık ").repeated(8),
         QStringLiteral("çok uzun bir alt satır ").repeated(8)},
    };
    const AppThemeData& theme = AppTheme::current();
    const QRect box(10, 10, 160, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TilePainter::pinnedTexts(&painter, box, c.title, theme.font(14, 600), c.subtitle);
        }
        // The rows that hold ink, and the darkest ink in the top and bottom halves.
        QList<int> inked;
        int topDarkest = 255;
        int bottomDarkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            bool any = false;
            for (int x = 0; x < image.width(); ++x) {
                const int lightness = QColor::fromRgb(image.pixel(x, y)).lightness();
                if (lightness < 200) {
                    any = true;
                    EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
                    int& darkest = y < box.center().y() ? topDarkest : bottomDarkest;
                    darkest = std::min(darkest, lightness);
                }
            }
            if (any) {
                inked.append(y);
            }
        }
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_LT(inked.first(), box.top() + 6);
        EXPECT_GT(inked.last(), box.bottom() - 6);
        // A gap between the two lines.
        EXPECT_FALSE(inked.contains(box.center().y()));
        // The title is drawn darker than the subtitle.
        EXPECT_LT(topDarkest, bottomDarkest);
    }
}

}  // namespace
