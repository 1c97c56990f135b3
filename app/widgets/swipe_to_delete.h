#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>

class QAbstractItemView;

// Swiping a row of a list from its end towards its start: while the mouse drags a row to the
// left the row follows (offset), and a release past a third of the row's width deletes it.
// A drag that goes mostly up or down, or not far enough, lets the row spring back.
class SwipeToDelete : public QObject {
    Q_OBJECT
public:
    explicit SwipeToDelete(QAbstractItemView* view);

    // How far the row is dragged now: 0 or less, in pixels.
    int offsetOf(const QModelIndex& index) const;

signals:
    void swiped(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reset();

    QAbstractItemView* m_view;
    QPersistentModelIndex m_row;
    QPoint m_start;
    int m_offset = 0;
    bool m_dragging = false;
};
