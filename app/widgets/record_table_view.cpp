/*
 * Sets up a single-selection table and turns clicks and keys into either an opened record or a
 * flipped tick. Which of the two happens depends on whether column 0 returns a valid check state,
 * so the view keeps no mode of its own. Ids are read through IdRole, which also works when a proxy
 * sits between view and model.
 */
#include "widgets/record_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "widgets/record_table_model_base.h"

RecordTableView::RecordTableView(QAbstractItemModel* model, QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("recordTable"));
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 16);
    QHeaderView* columns = horizontalHeader();
    columns->setStretchLastSection(true);
    columns->setHighlightSections(false);
    // Rows keep the order they were loaded in until the user picks a column.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's current indicator, so the indicator has to be
    // set to -1 before this call.
    setSortingEnabled(true);
    connect(this, &QTableView::clicked, this, &RecordTableView::toggleTick);
    connect(this, &QTableView::activated, this, [this](const QModelIndex& index) {
        // A row with a tick is being chosen, not opened, so its activation is dropped.
        if (!index.siblingAtColumn(0).data(Qt::CheckStateRole).isValid()) {
            emit recordActivated(index.data(RecordTableModelBase::IdRole).toLongLong());
        }
    });
}

qint64 RecordTableView::currentId() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.data(RecordTableModelBase::IdRole).toLongLong() : 0;
}

void RecordTableView::keyPressEvent(QKeyEvent* event)
{
    // Space is consumed only when a tick was flipped; otherwise the base class handles it as
    // usual.
    if (event->key() == Qt::Key_Space && toggleTick(currentIndex())) {
        return;
    }
    QTableView::keyPressEvent(event);
}

bool RecordTableView::toggleTick(const QModelIndex& index)
{
    // The tick lives in column 0, whichever cell was clicked. An invalid index gives an invalid
    // sibling with no data, and so false.
    const QModelIndex first = index.siblingAtColumn(0);
    const QVariant tick = first.data(Qt::CheckStateRole);
    if (!tick.isValid()) {
        return false;
    }
    const bool on = tick.toInt() == Qt::Checked;
    return model()->setData(first, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
