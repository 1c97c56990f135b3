/*
 * Answers what a table model can answer without knowing its record type, leaving idAt, cellData
 * and reload to the subclass. Reads and writes of the check state go to the SelectionState given
 * to setSelection, so ticks are stored there by record id and not by row. Other roles pass to
 * cellData.
 */
#include "widgets/record_table_model_base.h"

#include <QAbstractProxyModel>

#include "widgets/selection_state.h"

int RecordTableModelBase::rowById(qint64 id) const
{
    // A linear scan through idAt, so the cost grows with the row count; if an id occurred twice,
    // the first row would win.
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (idAt(row) == id) {
            return row;
        }
    }
    return -1;
}

QList<qint64> RecordTableModelBase::idsOf(const QAbstractItemModel& model)
{
    QList<qint64> ids;
    const int rows = model.rowCount();
    ids.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        ids.append(model.index(row, 0).data(IdRole).toLongLong());
    }
    return ids;
}

int RecordTableModelBase::rowOf(const QModelIndex& index) const
{
    QModelIndex source = index;
    // Each pass peels off one proxy, so an index at row 0 of a sorted proxy may end at row 5 here.
    // A foreign model that is no proxy ends the walk with -1.
    while (source.isValid() && source.model() != this) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model());
        if (!proxy) {
            return -1;
        }
        source = proxy->mapToSource(source);
    }
    return source.isValid() ? source.row() : -1;
}

void RecordTableModelBase::setSelection(SelectionState* state)
{
    // The former state must be cut off first, or its changes would go on refreshing this model.
    disconnect(m_selectionConnection);
    m_selection = state;
    if (state) {
        m_selectionConnection =
            connect(state, &SelectionState::changed, this, &RecordTableModelBase::ticksChanged);
    }
    // Runs for null too, so that views drop the ticks already drawn.
    ticksChanged();
}

void RecordTableModelBase::release(const QList<qint64>& ids)
{
    for (qint64 id : ids) {
        m_withheld.remove(id);
    }
}

void RecordTableModelBase::onTablesChanged(const QStringList& changed)
{
    for (const QString& table : changed) {
        if (m_tables.contains(table)) {
            reload();
            // One reload covers the whole list of changes, however many of its tables match.
            return;
        }
    }
}

QVariant RecordTableModelBase::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::CheckStateRole) {
        if (!showsTicks(index)) {
            return {};
        }
        return m_selection->isSelected(idAt(index.row())) ? Qt::Checked : Qt::Unchecked;
    }
    return cellData(index.row(), index.column(), role);
}

bool RecordTableModelBase::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !showsTicks(index)) {
        return false;
    }
    const qint64 id = idAt(index.row());
    // Toggling only on a difference makes the write repeatable: setting Checked on a ticked row
    // leaves it ticked.
    if (m_selection->isSelected(id) != (value.toInt() == Qt::Checked)) {
        m_selection->toggle(id);
    }
    return true;
}

bool RecordTableModelBase::showsTicks(const QModelIndex& index) const
{
    return index.isValid() && index.column() == 0 && m_selection && m_selection->isActive();
}

void RecordTableModelBase::ticksChanged()
{
    // An empty model has no last row, and index(-1, 0) would be invalid.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }
}
