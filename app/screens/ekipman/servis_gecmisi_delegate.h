#pragma once

#include <QStyledItemDelegate>

#include <functional>

class ServisTalebi;

// One request of an equipment's history as a compact card: the state's symbol in its colour,
// the complaint (or the state) over the opening date and the state, and the total when billed.
// The model's columns: title, subtitle, amount.
class ServisGecmisiDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    using RequestAt = std::function<const ServisTalebi*(const QModelIndex&)>;

    explicit ServisGecmisiDelegate(RequestAt requestAt, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    RequestAt m_requestAt;
};
