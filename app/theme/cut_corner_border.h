#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

// The outline of a border: colour, width and whether it is drawn at all.
struct BorderSide {
    enum class Style { None, Solid };

    QColor color = Qt::black;
    double width = 1.0;
    Style style = Style::Solid;

    static BorderSide none() { return {Qt::black, 0.0, Style::None}; }
    BorderSide scaled(double t) const;
    bool operator==(const BorderSide&) const = default;
};

// The cut-corner shape of cards, dialogs and the floating action button.
class CutCornerBorder {
public:
    CutCornerBorder(BorderSide side, double radius, double cut)
        : m_side(side), m_radius(radius), m_cut(cut)
    {}

    const BorderSide& side() const { return m_side; }
    double radius() const { return m_radius; }
    double cut() const { return m_cut; }

    // The outline of the rectangle itself: what the content is clipped to.
    QPainterPath outerPath(const QRectF& rect) const;
    // The outline of the rectangle shrunk on every side by the side's width.
    QPainterPath innerPath(const QRectF& rect) const;
    // Strokes the outline shrunk by half the side's width; nothing for a side of style none.
    void paint(QPainter& painter, const QRectF& rect) const;

    CutCornerBorder scale(double t) const;
    CutCornerBorder copyWith(std::optional<BorderSide> side = std::nullopt) const;

    bool operator==(const CutCornerBorder&) const = default;

private:
    BorderSide m_side;
    double m_radius;
    double m_cut;
};
