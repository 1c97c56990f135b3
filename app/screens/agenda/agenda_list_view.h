#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// The agenda's list: reports a tap on a row, telling whether it hit the done button of a task
// tile; Enter on the current row counts as a tap on it.
class AgendaListView : public QListView {
    Q_OBJECT
public:
    explicit AgendaListView(QWidget* parent = nullptr);

    // Room that the list scrolls on past its last row, so that a button floating over its
    // bottom never covers that row.
    void setBottomRoom(int room);

signals:
    void rowTapped(const QModelIndex& index, bool onDoneButton);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    QPersistentModelIndex m_pressed;
    int m_bottomRoom = 0;
};
