#pragma once

#include <QListView>
#include <QPersistentModelIndex>

#include <functional>

// The desktop's swipe on any list: Delete on the current row, or "Sil" in its menu, named
// `objectName`; `remove` is told the row.
QAction* addDeleteAction(QAbstractItemView* view, const QString& objectName,
                         std::function<void(const QModelIndex&)> remove);
// A list of drawn cards over the page's ground: no frame, nothing selected, the ground seen
// through the list and between its cards.
void seeThroughList(QListView* view);

// A list of record cards: no frame, nothing selected (a click opens or ticks the card), smooth
// scrolling, never sideways, and hover for the card under the mouse.
class RecordListView : public QListView {
    Q_OBJECT
public:
    explicit RecordListView(QWidget* parent = nullptr);

    // The desktop's swipe: Delete on the current card, or "Sil" in its menu.
    QAction* addDeleteAction(const QString& objectName,
                             std::function<void(const QModelIndex&)> remove);
    // Room to scroll past the last card, so that a floating button never covers it.
    void setBottomRoom(int room);

signals:
    // The left button pressed and released on the same card, `point` where it was released;
    // after the list's own handling of the release.
    void tapped(const QModelIndex& index, const QPoint& point);

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_bottomRoom = 0;
    QPersistentModelIndex m_pressed;
};

// Lays `view` out as a grid of tiles that wraps at its width: each cell of one size, nothing
// selected or edited, no frame, smooth vertical scrolling and no horizontal bar.
void makeTileGrid(QListView* view);
