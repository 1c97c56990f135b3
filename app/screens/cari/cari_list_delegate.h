#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

// One current account as a card: the badge in the person's colour, the name in bold, the role
// and balance line, and a dot (brown owed, green overpaid) unless the balance is closed. The
// card of the person in the side panel is highlighted.
class CariListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    // Half the 8 pixels between two cards.
    static constexpr int kGap = 4;
    using SelectedId = std::function<std::optional<qint64>()>;

    explicit CariListDelegate(SelectedId selected, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    SelectedId m_selected;
};
