#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class SelectionState;
class Irsaliye;

// One waybill as a card: the truck in its direction's colour (a tick box in selection mode),
// the person's name over the direction, number, date and content, and the invoiced mark at the
// end. A click on the mark is reported instead of the card's click.
class IrsaliyeTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;
    static inline const QColor kAlisRust = QColor(153, 60, 29);
    static inline const QColor kSatisGreen = QColor(46, 125, 50);
    static inline const QColor kNotInvoicedGrey = QColor(97, 97, 97);
    using IrsaliyeAt = std::function<const Irsaliye*(const QModelIndex&)>;

    // The title and the second line are the model's first two columns.
    IrsaliyeTileDelegate(QAbstractItemView* view, IrsaliyeAt irsaliyeAt, SelectionState* selection);

    static QString markLabel(bool faturalandi);
    // Where the invoiced mark of the card in `rowRect` is drawn.
    static QRectF markRect(const QRect& rowRect, bool faturalandi);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void markClicked(const QModelIndex& index);

private:
    bool selecting() const;

    QAbstractItemView* m_view;
    IrsaliyeAt m_irsaliyeAt;
    SelectionState* m_selection;
};
