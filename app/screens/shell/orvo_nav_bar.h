#pragma once

#include <QList>
#include <QWidget>

#include "screens/shell/orvo_nav_item.h"

// The narrow layout's bottom bar: the items share the width equally; the selected one shows
// its filled icon on a gradient badge. A click reports the item's index.
class OrvoNavBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 66;

    explicit OrvoNavBar(QWidget* parent = nullptr);

    void setItems(const QList<OrvoNavItem>& items, int selectedIndex);
    const QList<OrvoNavItem>& items() const { return m_items; }
    int selectedIndex() const { return m_selected; }
    // The area of the item at `index`, where a click selects it.
    QRect itemRect(int index) const;

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintItem(QPainter& painter, int index) const;

    QList<OrvoNavItem> m_items;
    int m_selected = 0;
};
