#pragma once

#include <QColor>
#include <QPixmap>
#include <QStyledItemDelegate>

// Draws a time-line row: the date right-aligned in a 76-wide column, the rail with its dot in
// the person's colour, and a compact card with the title, the page count and an open mark.
class TimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kDateWidth = 76;
    static constexpr int kDotSize = 14;
    static constexpr int kRailWidth = 32;
    static constexpr int kRowHeight = 72;

    TimelineDelegate(QColor dotColor, QObject* parent = nullptr);

    // Where the rail's dot is drawn in a row.
    static QRect dotRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor m_dotColor;
    // The open mark is the same on every row: drawn once, not on each paint.
    QPixmap m_openMark;
};
