#pragma once

#include "widgets/record_list_view.h"

// The agenda's list: reports a tap on a row, telling whether it hit the done button of a task
// tile; Enter on the current row counts as a tap on it.
class AgendaListView : public RecordListView {
    Q_OBJECT
public:
    explicit AgendaListView(QWidget* parent = nullptr);

signals:
    void rowTapped(const QModelIndex& index, bool onDoneButton);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
