/*
 * Places items from left to right at their size hints and begins a new row when the next one would
 * cross the right edge. arrange serves both heightForWidth, which only measures, and setGeometry,
 * which also moves the items, so the two agree on where rows break.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int margin, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_hSpacing(horizontalSpacing), m_vSpacing(verticalSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // Only the layout items go; their widgets are left to their parent, unlike in clear.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::clear()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // Null for an index out of range is what ends the loops in the destructor and clear.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int needed = arrange(rect, true);
    // Not every container asks for height-for-width (a dialog's column does not): the widget
    // this lays out keeps room for every row, so a second row shows instead of being cut.
    QWidget* host = parentWidget();
    if (host && host->layout() == this && rect.width() > 0 && host->minimumHeight() != needed) {
        host->setMinimumHeight(needed);
    }
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + m_hSpacing;
        // The gap after an item does not count: in an area 100 wide with spacing 8, two items of
        // 46 end at 46 + 8 + 46 = 100 and share a row. The lineHeight test keeps an item wider
        // than the area from leaving an empty row above it.
        if (nextX - m_hSpacing > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + m_vSpacing;
            nextX = x + hint.width() + m_hSpacing;
            lineHeight = 0;
        }
        if (apply) {
            item->setGeometry(QRect(QPoint(x, y), hint));
        }
        x = nextX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // y already includes the top margin, so only the bottom one is added.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}
