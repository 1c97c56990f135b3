#pragma once

#include "widgets/ground_card.h"

// A card of the dashboard whose whole surface answers a tap; it keeps its own look (unlike
// TapRow, which draws a hover background).
class TapCard : public GroundCard {
    Q_OBJECT
public:
    explicit TapCard(QWidget* parent = nullptr);

    // Without a tap action the card shows the plain cursor and reports nothing.
    void setTappable(bool tappable);
    bool isTappable() const { return m_tappable; }

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_tappable = true;
};
