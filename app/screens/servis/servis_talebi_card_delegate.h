#pragma once

#include <QStyledItemDelegate>

// Draws a service request card: the state badge (or the selection box), the customer with an
// "ACİL" badge, the device and complaint line, the number, state and time line, the timer in
// the response-time colour and the tags. An urgent card has a red outline.
class ServisTalebiCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 84;
    static constexpr int kTagRowHeight = 30;

    explicit ServisTalebiCardDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
