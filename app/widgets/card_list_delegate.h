#pragma once

#include <QStyledItemDelegate>

// Draws a row of a CardListModel as a cut-corner card: icon, title, one-line subtitle cut
// with an ellipsis, and at the end a menu mark, a delete mark or a spinner. A click on that
// end of an enabled card is reported.
class CardListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    static constexpr int kTrailingSize = 40;

    explicit CardListDelegate(QObject* parent = nullptr);

    // The clickable end of a card drawn in `cardRect`.
    static QRect trailingRect(const QRect& cardRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void trailingClicked(const QModelIndex& index, const QPoint& globalPos);
};
