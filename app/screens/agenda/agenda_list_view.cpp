#include "screens/agenda/agenda_list_view.h"

#include <QKeyEvent>

#include "screens/agenda/agenda_list_model.h"
#include "screens/agenda/agenda_tile_delegate.h"

namespace {

constexpr int kRowsPerTurn = 200;

}  // namespace

AgendaListView::AgendaListView(QWidget* parent) : RecordListView(parent)
{
    // A big firm's agenda holds tens of thousands of rows of differing heights: they are
    // measured a batch per turn of the loop, the first batch at once.
    setLayoutMode(QListView::Batched);
    setBatchSize(kRowsPerTurn);
    connect(this, &RecordListView::tapped, this, [this](const QModelIndex& index, QPoint point) {
        const auto kind =
            AgendaListModel::RowKind(index.data(AgendaListModel::RowKindRole).toInt());
        const bool taskTile =
            (kind == AgendaListModel::RowKind::entry ||
             kind == AgendaListModel::RowKind::completedTask) &&
            AgendaBoard::Kind(index.data(AgendaListModel::EntryKindRole).toInt()) ==
                AgendaBoard::Kind::task;
        emit rowTapped(
            index, taskTile && AgendaTileDelegate::leadingRect(visualRect(index)).contains(point));
    });
}

void AgendaListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit rowTapped(currentIndex(), false);
        return;
    }
    RecordListView::keyPressEvent(event);
}
