#pragma once

#include <QColor>
#include <QString>
#include "widgets/tap_card.h"

// A square tile of the module grid: a cut-corner icon box in the tile's colour over the label,
// an optional badge in the top right corner (a padlock, or a count). The whole surface taps.
class ModuleTile : public TapCard {
    Q_OBJECT
public:
    ModuleTile(const QColor& color, const QString& symbol, const QString& label,
               QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // A red count badge; 0 shows none.
    void setCount(int count);
    int count() const { return m_count; }
    // What the count badge reads, grouped by thousands; empty while none shows.
    QString badgeText() const;

    // The icon box's side for a tile whose shorter side is `side`.
    static double iconBoxSide(double side);
    static double labelPointSize(double side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_symbol;
    QString m_label;
    bool m_locked = false;
    int m_count = 0;
};
