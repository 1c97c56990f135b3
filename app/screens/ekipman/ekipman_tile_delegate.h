#pragma once

#include <QStyledItemDelegate>

#include <functional>

struct EquipmentMark;

// One piece of equipment as a card: the handyman badge (grey once the warranty is over), the
// name over the owner, serial, warranty and maintenance line, and at the end the spanner when
// maintenance is due, else the warning when the warranty is over.
class EkipmanTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;
    // The mark of the row; null for none.
    using MarkAt = std::function<const EquipmentMark*(const QModelIndex&)>;

    // The model's first column is the name, the second the card's line.
    explicit EkipmanTileDelegate(MarkAt markAt, QObject* parent = nullptr);

    // "build_circle", "warning_amber" or empty.
    static QString trailingIcon(const EquipmentMark& mark);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    MarkAt m_markAt;
};
