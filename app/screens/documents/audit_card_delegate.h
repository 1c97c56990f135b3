#pragma once

#include <QStyledItemDelegate>

// Draws a person of the audit view as a card: the avatar (a tick when complete, else the
// number of missing types), the name in bold and "TAM" or "EKSİK VAR", a divider, then one
// line per tracked type with its icon, name and status in the status colour.
class AuditCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kGap = 8;
    static constexpr int kHeader = 48;
    static constexpr int kLine = 26;

    explicit AuditCardDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
