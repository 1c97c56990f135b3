#pragma once

#include "widgets/person_card_delegate.h"

// One current account as a card: the badge in the person's colour, the name in bold, the role
// and balance line, and a dot (brown owed, green overpaid) unless the balance is closed. The
// card of the person in the side panel is outlined.
class CariListDelegate : public PersonCardDelegate {
    Q_OBJECT
public:
    explicit CariListDelegate(SelectedId selected, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
