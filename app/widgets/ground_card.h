#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

// A card on a rounded ground of its own, painted: a style sheet per card gave each of the
// dashboard's hundreds of tiles a style of its own to build and polish, about a millisecond
// apiece. Without a colour the ground is the palette's base.
class GroundCard : public QFrame {
    Q_OBJECT
public:
    explicit GroundCard(QWidget* parent = nullptr);

    void setGround(qreal radius, const QColor& color = QColor());
    QColor groundColor() const;

    // The label's text in `color`, by its palette: no style sheet of its own.
    static void ink(QLabel* label, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius = -1;
    QColor m_color;
};
