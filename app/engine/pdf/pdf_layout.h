#pragma once

#include <QList>
#include <QPointF>

#include <optional>

#include "engine/pdf/pdf_item.h"

class QPainter;

// A place where a laid-out block may be cut: this page ends at `end`, the next one goes on
// from `resume` (a gap between lines is not carried over). Level 0 is a cut between rows or
// parts, usable anywhere; deeper levels cut inside a row or a paragraph and are used only when
// what sits between two level-0 cuts is taller than a whole page.
struct PdfBreak {
    double end = 0;
    double resume = 0;
    int level = 0;
};

// A block laid out at a width: its height, what to draw and where it may be cut.
class PdfLayout {
public:
    double width = 0;
    double height = 0;
    QList<PdfItem> items;
    QList<PdfBreak> breaks;
    // Tables, wraps and stacks may be cut at level 0 anywhere; other blocks move whole.
    bool splittable = false;
    // Blank space that is dropped where a page ends instead of being carried over.
    bool collapsible = false;

    // Adds a child's items moved by `offset`; its cuts too when `levelShift` is given.
    void addChild(const PdfLayout& child, QPointF offset, std::optional<int> levelShift);
    void addFill(const QRectF& rect, const QColor& color, double radius = 0);
    void addStroke(const QRectF& rect, const QColor& color, double penWidth, double radius = 0);
    void addLine(const QLineF& line, const QColor& color, double penWidth);

    // Draws the band [y0, y1] of the block with its top at `origin`. Text lines belong to the
    // band that holds their middle, so a line is never printed on two pages.
    void paintSlice(QPainter& painter, QPointF origin, double y0, double y1) const;
};
