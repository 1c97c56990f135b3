/*
 * Checks the card shape with a cut bottom-left corner and round notches at the other three, by
 * probing points and comparing paths. The path tests call buildCutCornerPath directly. The border
 * and clipper tests then use that same builder as the yardstick, so they show only that the right
 * rectangle, cut and radius reach it. The last border test paints into an image and looks for ink.
 */
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "theme/cut_corner_border.h"
#include "theme/cut_corner_clipper.h"
#include "theme/cut_corner_path.h"

namespace {

struct Probe {
    QPointF point;
    bool inside;
};

struct PathCase {
    const char* name;
    QRectF rect;
    double cut;
    double radius;
    std::vector<Probe> probes;
};

}  // namespace

TEST(CutCornerPath, CornersFollowTheCutAndTheNotches)
{
    // With cut 14 on a 200x100 card, a point is inside the corner when x + (100 - y) exceeds 14:
    // (7,98) gives 9 and is out, (16,98) gives 18 and is in. A notch is a circle around its
    // corner: (186,86) lies 19.8 from (200,100), just beyond radius 18. In the 40x20 case the
    // radius drops to 10, so (30,10), 14.1 from its corner, is inside.
    const std::vector<PathCase> cases = {
        {"cut and notches on a card",
         QRectF(0, 0, 200, 100),
         14,
         18,
         {{{100, 50}, true},
          {{2, 98}, false},  // the diagonal cut takes the bottom-left corner
          {{7, 98}, false},
          {{16, 98}, true},    // past the cut along the bottom edge
          {{2, 84}, true},     // above the cut along the left edge
          {{198, 98}, false},  // bottom-right notch
          {{198, 2}, false},   // top-right notch
          {{2, 2}, false},     // top-left notch
          {{186, 86}, true},   // just outside the notch circle at the bottom right
          {{180, 99}, true},
          {{199, 20}, true}}},
        {"radius clamped to half the shorter side",
         QRectF(0, 0, 40, 20),
         0,
         18,
         {{{0.5, 19.5}, true},  // cut 0: square bottom-left
          {{39, 19}, false},
          {{30, 10}, true},  // outside notches of radius 10, inside ones of 18
          {{31, 1}, false},
          {{10, 11}, true},
          {{6, 6}, false}}},
        {"negative values count as zero",
         QRectF(0, 0, 50, 30),
         -5,
         -8,
         {{{0.5, 29.5}, true}, {{49.5, 29.5}, true}, {{49.5, 0.5}, true}, {{0.5, 0.5}, true}}},
        {"square with notches meeting at the middles",
         QRectF(0, 0, 40, 40),
         0,
         20,
         {{{19, 2}, false},
          {{21, 2}, false},
          {{20, 5}, true},
          {{38, 19}, false},
          {{38, 21}, false},
          {{35, 20}, true},
          {{0.5, 39.5}, true},
          {{5, 35}, true}}},
    };
    for (const PathCase& c : cases) {
        const QPainterPath path = buildCutCornerPath(c.rect, c.cut, c.radius);
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(path.contains(probe.point), probe.inside)
                << c.name << " at (" << probe.point.x() << ", " << probe.point.y() << ")";
        }
    }
}

TEST(CutCornerPath, OutlineStartsAtTheCutAndPassesTheNotchEnds)
{
    // The rectangle starts at (10,20) so that a path built from the size alone would fail. Its
    // bottom edge is y = 120, its right edge x = 210.
    const QPainterPath path = buildCutCornerPath(QRectF(10, 20, 200, 100), 14, 18);
    ASSERT_GT(path.elementCount(), 4);
    // The outline begins on the left edge at 120 - 14 = 106, follows the diagonal to x = 10 + 14 =
    // 24, then runs along the bottom to 210 - 18 = 192, where the first notch begins.
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(10, 106));
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(24, 120));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(192, 120));
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), 10, 1e-9);
    EXPECT_NEAR(bounds.right(), 210, 1e-9);
    // A notch is concave: the arc from (192,120) bends towards the inside.
    EXPECT_FALSE(path.contains(QPointF(208, 118)));
    EXPECT_TRUE(path.contains(QPointF(195, 105)));
}

TEST(CutCornerBorder, PathsPaintAndScale)
{
    // The border takes radius before cut, while buildCutCornerPath takes cut before radius; both
    // are doubles, so a swap compiles.
    const CutCornerBorder border({Qt::red, 2.0, BorderSide::Style::Solid}, 18, 14);
    const QRectF rect(0, 0, 100, 60);
    EXPECT_EQ(border.outerPath(rect), buildCutCornerPath(rect, 14, 18));
    // The inner path is inset by the side width of 2 on every edge, but keeps the full cut and
    // radius.
    EXPECT_EQ(border.innerPath(rect), buildCutCornerPath(QRectF(2, 2, 96, 56), 14, 18));

    const CutCornerBorder none = border.scale(0);
    EXPECT_EQ(none.side().width, 0.0);
    EXPECT_EQ(none.side().style, BorderSide::Style::None);
    EXPECT_EQ(none.radius(), 0.0);
    EXPECT_EQ(none.cut(), 0.0);
    // With the cut scaled to 0, the bottom-left corner is square again and holds this point.
    EXPECT_TRUE(none.outerPath(rect).contains(QPointF(0.5, 59.5)));

    const CutCornerBorder half = border.scale(0.5);
    EXPECT_EQ(half.radius(), 9.0);
    EXPECT_EQ(half.cut(), 7.0);
    EXPECT_EQ(half.side().width, 1.0);

    EXPECT_EQ(border.copyWith().side(), border.side());
    const BorderSide blue{Qt::blue, 3, BorderSide::Style::Solid};
    const CutCornerBorder copied = border.copyWith(blue);
    EXPECT_EQ(copied.side(), blue);
    EXPECT_EQ(copied.radius(), 18.0);
    EXPECT_EQ(copied.cut(), 14.0);
}

TEST(CutCornerBorder, SideOfStyleNonePaintsNothing)
{
    for (const CutCornerBorder& border :
         {CutCornerBorder(BorderSide::none(), 10, 8),
          CutCornerBorder({Qt::black, 4, BorderSide::Style::Solid}, 10, 8).scale(0)}) {
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        border.paint(painter, QRectF(0, 0, 60, 40));
        painter.end();
        bool anyPixel = false;
        for (int y = 0; y < image.height() && !anyPixel; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Keeps a hit once found; the outer loop then stops after the current row.
                anyPixel = anyPixel || qAlpha(image.pixel(x, y)) != 0;
            }
        }
        EXPECT_FALSE(anyPixel);
    }
}

TEST(CutCornerClipper, ClipsToItsSizeAndRebuildsOnlyOnChange)
{
    const CutCornerClipper clipper(32, 22);
    EXPECT_EQ(clipper.clip(QSizeF(104, 104)), buildCutCornerPath(QRectF(0, 0, 104, 104), 22, 32));
    EXPECT_FALSE(CutCornerClipper(32, 22).shouldReclip(clipper));
    EXPECT_TRUE(CutCornerClipper(30, 22).shouldReclip(clipper));
    EXPECT_TRUE(CutCornerClipper(32, 20).shouldReclip(clipper));
}
