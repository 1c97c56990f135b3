#pragma once

#include <QColor>
#include <QFrame>

// A card of the cash views in the cut-corner shape, filled with a colour of its own: a light
// tint with an edge in the colour (status, tiles) or a solid ground (hero, estimate).
class TintedCard : public QFrame {
    Q_OBJECT
public:
    enum class Look { Tint, Solid };

    // Named `name` where it is made, when one is given.
    TintedCard(const QColor& color, Look look, QWidget* parent = nullptr, const QString& name = {});

    void setColor(const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    Look m_look;
};
