#pragma once

#include <QStyledItemDelegate>

// One receipt card: the picture covering its upper part (a grey box with a broken-image mark
// while it is read, or when it cannot be), a round menu button in its top right corner, then
// the note on one line (left out when empty) and the time.
class ReceiptCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Room around each card inside its grid cell.
    static constexpr int kGap = 6;
    // Height of the text under the picture.
    static constexpr int kCaptionHeight = 50;

    explicit ReceiptCardDelegate(QObject* parent = nullptr);

    // The card inside its cell.
    static QRect cardRect(const QRect& cell);
    static QRect pictureRect(const QRect& cell);
    // The menu button of the card in `cell`.
    static QRect menuRect(const QRect& cell);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
