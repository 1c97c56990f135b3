#pragma once

#include <QStyledItemDelegate>

#include <functional>

class AracBakim;

// One maintenance entry as a card: a spanner, the kind, the day with the odometer reading and
// the note, and the amount at the end when there is one.
class BakimCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 64;
    using BakimAt = std::function<const AracBakim*(const QModelIndex&)>;

    explicit BakimCardDelegate(BakimAt bakimAt, QObject* parent = nullptr);

    // "05 Mar 2024  ·  12.500 km  ·  note": the parts that have a value.
    static QString subtitle(const AracBakim& bakim);
    // The amount as money, or empty when it is not above 0.
    static QString amount(const AracBakim& bakim);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    BakimAt m_bakimAt;
};
