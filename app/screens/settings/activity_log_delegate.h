#pragma once

#include <QStyledItemDelegate>

// Draws a row of the activity log: the action's icon, the action over its "actor · detail"
// line, the time in grey at the end and a thin divider under the row.
class ActivityLogDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;

    explicit ActivityLogDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
