#pragma once

#include <QFrame>

// A card of the theme: the card background inside the cut-corner outline (radius 18, cut 14)
// with a 1-pixel edge. Put the content in its layout; keep it clear of the corners.
class CutCornerCard : public QFrame {
    Q_OBJECT
public:
    explicit CutCornerCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
