#pragma once

#include <QPersistentModelIndex>

#include <utility>

#include "widgets/record_list_view.h"

class QTimer;

// The receipts in two columns, each card 0.8 times as wide as it is high. A click opens the
// card; its menu button, a right click or a long press asks for its actions.
class ReceiptGridView : public RecordListView {
    Q_OBJECT
public:
    static constexpr int kColumns = 2;
    static constexpr double kWidthToHeight = 0.8;
    static constexpr int kLongPressMs = 500;
    // On a wide window the two columns stop growing here, so that a card stays shorter than
    // the screen; they stand in the middle while the scroll bar keeps to the right edge.
    static constexpr int kMostWidth = 760;
    // The cards' least room from the view's sides.
    static constexpr int kSideRoom = 10;

    explicit ReceiptGridView(QWidget* parent = nullptr);

    // The menu button of the card in `row`, in the viewport's coordinates.
    QRect menuRect(int row) const;

    QSize sizeHint() const override { return {kMostWidth, 480}; }
    // The room beside the cards, left and right, at the view's width `width`.
    static std::pair<int, int> sideRoom(int width, int scrollBarWidth);

signals:
    void openRequested(const QModelIndex& index);
    void actionsRequested(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fitGrid();
    void placeCards();

    QTimer* m_longPress;
    QPersistentModelIndex m_pressed;
    bool m_pressHandled = false;
};
