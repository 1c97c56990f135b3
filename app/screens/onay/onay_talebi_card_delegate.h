#pragma once

#include <QStyledItemDelegate>

#include <functional>

class OnayTalebi;

// One request as a card: the kind's icon in a round badge of the state colour, the title, the
// details under it (two lines when the request has a note), and the state pill at the end.
// The title and the details are the model's first and second columns.
class OnayTalebiCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 72;
    static constexpr int kTallCardHeight = 92;
    static constexpr int kGap = 3;
    using RequestAt = std::function<const OnayTalebi*(const QModelIndex&)>;

    explicit OnayTalebiCardDelegate(RequestAt requestAt, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    RequestAt m_requestAt;
};
