#pragma once

#include <QRect>
#include <QStyledItemDelegate>

class QAbstractItemView;

// One row under review as a card: the name with its match badge, the amount, dates and note,
// the "Borç"/"Ödeme" chips, the drop-down of what happens to the row and, while it makes a new
// person, the "Müşteri"/"Tedarikçi" chips. A click on a chip sets it; a click on the
// drop-down opens it.
class CariReviewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Where a card's controls lie, for a card in `card`.
    struct Geometry {
        QRect debt;
        QRect payment;
        QRect target;
        QRect customer;
        QRect supplier;
        int height = 0;
    };
    static Geometry geometryFor(const QRect& card);

    explicit CariReviewDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
};
