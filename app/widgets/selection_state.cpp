/*
 * Keeps the selection mode and the ticked ids, and emits changed() after each call that takes
 * effect; ticking is ignored while the mode is off.
 */
#include "widgets/selection_state.h"

#include "widgets/record_table_model_base.h"

void SelectionState::setActive(bool active)
{
    // Entering again with ids 4 and 7 ticked still empties the set and emits.
    if (active == m_active && m_selected.isEmpty()) {
        return;
    }
    m_active = active;
    m_selected.clear();
    emit changed();
}

void SelectionState::toggle(qint64 id)
{
    if (!m_active) {
        return;
    }
    if (!m_selected.remove(id)) {
        m_selected.insert(id);
    }
    emit changed();
}

void SelectionState::selectAll(const QList<qint64>& ids)
{
    if (!m_active) {
        return;
    }
    m_selected = QSet<qint64>(ids.cbegin(), ids.cend());
    emit changed();
}

void SelectionState::clear()
{
    m_selected.clear();
    emit changed();
}

void SelectionState::selectAll(const QAbstractItemModel& model)
{
    selectAll(RecordTableModelBase::idsOf(model));
}
