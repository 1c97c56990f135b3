/*
 * Collects the drawing items of a block and paints a chosen band of them. Parents merge child
 * layouts through addChild, which moves them into the parent's coordinates, and paintSlice later
 * maps one band onto the page. Items are painted in the order they were added, so backgrounds must
 * be added before what lies on them.
 */
#include "engine/pdf/pdf_layout.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kEpsilon = 0.01;
// Room around a band for a border drawn on the cut itself.
constexpr double kBleed = 0.5;

}  // namespace

void PdfLayout::addChild(const PdfLayout& child, QPointF offset, std::optional<int> levelShift)
{
    // Taken by value, so the child's own items stay where they are.
    for (PdfItem item : child.items) {
        item.rect.translate(offset);
        item.line.translate(offset);
        item.baseline += offset;
        items.append(item);
    }
    // Without a shift the child's cuts are dropped and the parent must supply its own; with one, a
    // level-0 cut shifted by 1 becomes level 1.
    if (levelShift) {
        for (const PdfBreak& cut : child.breaks) {
            breaks.append({cut.end + offset.y(), cut.resume + offset.y(), cut.level + *levelShift});
        }
    }
}

void PdfLayout::addFill(const QRectF& rect, const QColor& color, double radius)
{
    PdfItem item;
    item.kind = PdfItem::Kind::Fill;
    item.rect = rect;
    item.color = color;
    item.radius = radius;
    items.append(item);
}

void PdfLayout::addStroke(const QRectF& rect, const QColor& color, double penWidth, double radius)
{
    PdfItem item;
    item.kind = PdfItem::Kind::Stroke;
    item.rect = rect;
    item.color = color;
    item.penWidth = penWidth;
    item.radius = radius;
    items.append(item);
}

void PdfLayout::addLine(const QLineF& line, const QColor& color, double penWidth)
{
    PdfItem item;
    item.kind = PdfItem::Kind::Line;
    item.line = line;
    // paintSlice tests these bounds for visibility, so they are normalized for lines running up or
    // left.
    item.rect = QRectF(line.p1(), line.p2()).normalized();
    item.color = color;
    item.penWidth = penWidth;
    items.append(item);
}

void PdfLayout::paintSlice(QPainter& painter, QPointF origin, double y0, double y1) const
{
    painter.save();
    // Puts block height y0 at the origin: with y0 = 300 and an origin at 100, an item at 320 is
    // drawn at 120.
    painter.translate(origin.x(), origin.y() - y0);
    // Set after the translation, so it is in block coordinates. It starts at the page's left edge
    // and is wide enough to cut only by height.
    painter.setClipRect(QRectF(-origin.x(), y0 - kBleed, 10000, y1 - y0 + 2 * kBleed));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PdfItem& item : items) {
        if (item.kind == PdfItem::Kind::Text) {
            const double middle = item.rect.center().y();
            if (middle < y0 - kEpsilon || middle > y1 + kEpsilon) {
                // A line from 10 to 22 has its middle at 16, so a cut at 15 leaves it to the next
                // band.
                continue;
            }
        } else if (item.rect.bottom() < y0 - kEpsilon || item.rect.top() > y1 + kEpsilon) {
            // Shapes that touch the cut are painted in both bands, so a table line there closes
            // one page and opens the next.
            continue;
        }
        switch (item.kind) {
        case PdfItem::Kind::Text:
            painter.setFont(item.font);
            painter.setPen(item.color);
            painter.drawText(item.baseline, item.text);
            break;
        case PdfItem::Kind::Fill: {
            QPainterPath path;
            path.addRoundedRect(item.rect, item.radius, item.radius);
            painter.fillPath(path, item.color);
            break;
        }
        case PdfItem::Kind::Stroke:
            painter.setPen(QPen(item.color, item.penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(item.rect, item.radius, item.radius);
            break;
        case PdfItem::Kind::Line:
            // Flat caps end the line exactly at its end points.
            painter.setPen(QPen(item.color, item.penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.line);
            break;
        case PdfItem::Kind::Image:
            painter.drawImage(item.rect, item.image, item.source);
            break;
        }
    }
    painter.restore();
}
