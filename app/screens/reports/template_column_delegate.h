#pragma once

#include <QStyledItemDelegate>

// A row of the column editor: the tick and the label as the style draws them, and a drag
// handle at the right.
class TemplateColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 48;
    static constexpr int kHandleWidth = 44;

    explicit TemplateColumnDelegate(QObject* parent = nullptr);

    // The drag handle inside a row's rectangle.
    static QRect handleRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
