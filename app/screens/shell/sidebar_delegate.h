#pragma once

#include <QStyledItemDelegate>

// Paints the sidebar's rows: muted upper-case group titles, and destination tiles with their
// icon, label, highlight when current and lock mark when switched off; blank rows as high as a
// tile.
class SidebarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SidebarDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
