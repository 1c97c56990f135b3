#pragma once

#include <QStyledItemDelegate>

// Draws the risk center's rows: the summary card (light red with a red icon when something is
// critical), a category heading with its icon, label and "(n)", and an item card with its
// severity dot, title, reason and an arrow.
class RiskListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSummaryHeight = 76;
    static constexpr int kHeadingHeight = 40;
    static constexpr int kItemHeight = 64;

    explicit RiskListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
