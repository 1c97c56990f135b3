#pragma once

#include <QListView>

// A list of cards that the user puts in order by dragging a card along the list: the card
// moves as the pointer passes the others, through the model's moveRows. Alt+Up and Alt+Down
// move the current card from the keyboard. A tap that is no drag reaches the delegate as
// usual (a card's close button, for instance).
class ReorderableListView : public QListView {
    Q_OBJECT
public:
    // The property the delegate reads to draw the card being dragged lifted.
    static constexpr const char* kDraggedRowProperty = "draggedRow";

    explicit ReorderableListView(QWidget* parent = nullptr);

    // Room around the cards inside the list's frame.
    void setCardMargins(int left, int top, int right, int bottom)
    {
        setViewportMargins(left, top, right, bottom);
    }

    // The row being dragged, -1 when none.
    int draggedRow() const { return m_draggedRow; }

signals:
    // A card was put in a new place.
    void reordered(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Moves the row to `to` (its new position); false when the model refused.
    bool moveRowTo(int from, int to);
    void setDraggedRow(int row);

    QPoint m_pressPos;
    int m_pressRow = -1;
    int m_draggedRow = -1;
};
