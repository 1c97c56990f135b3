#pragma once

#include <QListView>

class CardListDelegate;

// A list of cards over a CardListModel, 8 apart, nothing selected; a click on a card's end
// control is reported with the point to open a menu at, a click elsewhere on it as the card's.
class CardListView : public QListView {
    Q_OBJECT
public:
    explicit CardListView(QWidget* parent = nullptr);

    // Room between the view's edge and its cards.
    void setInset(const QMargins& inset) { setViewportMargins(inset); }
    // The end control of the row, in the viewport's coordinates.
    QRect trailingRect(int row) const;

signals:
    void trailingClicked(const QModelIndex& index, const QPoint& globalPos);
    // Unlike clicked(), never for a click on the end control.
    void cardClicked(const QModelIndex& index);

private:
    // The end control took the release that clicked() reports next.
    bool m_trailingHit = false;
};
