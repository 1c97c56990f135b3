#pragma once

#include <QStyledItemDelegate>

// A row of the column editor: a tick box at the left, the label and a drag handle at the
// right. A click on the row left of the handle, or Space, ticks or clears the box; the handle
// only drags.
class TemplateColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 48;
    static constexpr int kHandleWidth = 44;

    explicit TemplateColumnDelegate(QObject* parent = nullptr);

    // The tick box and the drag handle inside a row's rectangle.
    static QRect boxRect(const QRect& itemRect);
    static QRect handleRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
