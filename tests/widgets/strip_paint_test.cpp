#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/edged_ground.h"
#include "widgets/pill_badge.h"

namespace {

class StripPaintTest : public UiTestEnvironment {};

// The strip is its ground everywhere but one line of pixels along the edge asked for, which is
// the hairline's colour; the opposite edge stays ground.
TEST_F(StripPaintTest, AnEdgedGroundDrawsItsHairlineAlongTheEdgeAskedOnly)
{
    const QColor ground(0xF0, 0xF0, 0xF0);
    const QColor line(0x30, 0x60, 0x90);
    const QSize size(30, 20);
    struct Case {
        const char* name;
        Qt::Edge edge;
        // A pixel on the hairline, the one next to it inside, and one on the opposite edge.
        QPoint onLine;
        QPoint inside;
        QPoint opposite;
    };
    const Case cases[] = {
        {"top", Qt::TopEdge, {15, 0}, {15, 1}, {15, 19}},
        {"bottom", Qt::BottomEdge, {15, 19}, {15, 18}, {15, 0}},
        {"left", Qt::LeftEdge, {0, 10}, {1, 10}, {29, 10}},
        {"right", Qt::RightEdge, {29, 10}, {28, 10}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paintEdgedGround(painter, QRect(QPoint(0, 0), size), ground, c.edge, line);
        }
        EXPECT_EQ(image.pixel(c.onLine), line.rgba());
        EXPECT_EQ(image.pixel(c.inside), ground.rgba());
        EXPECT_EQ(image.pixel(c.opposite), ground.rgba());
        EXPECT_EQ(image.pixel(15, 10), ground.rgba());
        // The hairline runs the whole edge: both of its ends are the line too.
        const bool across = c.edge == Qt::TopEdge || c.edge == Qt::BottomEdge;
        const QPoint first = across ? QPoint(0, c.onLine.y()) : QPoint(c.onLine.x(), 0);
        const QPoint last = across ? QPoint(size.width() - 1, c.onLine.y())
                                   : QPoint(c.onLine.x(), size.height() - 1);
        EXPECT_EQ(image.pixel(first), line.rgba());
        EXPECT_EQ(image.pixel(last), line.rgba());
    }
}

// A pill's ends are round: its corners stay clear while the middle of either end is filled;
// the text is written in the ink over the middle, and nothing is drawn outside the pill.
TEST_F(StripPaintTest, APillBadgeHasRoundEndsAndItsTextInTheInk)
{
    const QColor fill(0xE5, 0x39, 0x35);
    const QColor ink(Qt::white);
    struct Case {
        const char* name;
        QRectF pill;
        QString text;
    };
    const Case cases[] = {
        {"wide count", QRectF(4, 2, 48, 18), QStringLiteral("1.250")},
        {"one digit, a circle", QRectF(4, 2, 20, 20), QStringLiteral("7")},
    };
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(60, 26, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paintPillBadge(&painter, c.pill, c.text, fill, ink, font);
        }
        const QRect pill = c.pill.toRect();
        // The corners of the pill's box are outside its round ends.
        for (const QPoint corner :
             {pill.topLeft(), pill.topRight(), pill.bottomLeft(), pill.bottomRight()}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
        }
        // The middle of each end, one pixel in, is the fill.
        const int middle = pill.top() + pill.height() / 2;
        EXPECT_EQ(QColor::fromRgba(image.pixel(pill.left() + 1, middle)).rgb(), fill.rgb());
        EXPECT_EQ(QColor::fromRgba(image.pixel(pill.right() - 1, middle)).rgb(), fill.rgb());
        // Outside the pill: nothing.
        EXPECT_EQ(qAlpha(image.pixel(1, middle)), 0);
        EXPECT_EQ(qAlpha(image.pixel(pill.left() + pill.width() / 2, 0)), 0);
        int inked = 0;
        for (int y = pill.top(); y <= pill.bottom(); ++y) {
            for (int x = pill.left(); x <= pill.right(); ++x) {
                const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                if (pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 240) {
                    ++inked;
                }
            }
        }
        EXPECT_GT(inked, 5);
    }
}

}  // namespace
