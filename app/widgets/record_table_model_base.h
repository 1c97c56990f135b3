#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <QStringList>

class SelectionState;

// What every list model shares whatever its record type: the roles, the ids of the rows, the
// rows held back while their deletion waits, the ticks of selection mode and the tables whose
// change reloads it. RecordTableModel<T> is the typed front; see record_table_model.h.
class RecordTableModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // The record's id as qint64.
        IdRole = Qt::UserRole + 1,
        // The value the proxy sorts by: a number, a date or time, or text already folded.
        SortRole,
    };

    // Where rows taken out go back: at the end (the next load or sort places them), or at the
    // places they had.
    enum class Placement { AtEnd, AtRememberedPlace };

    using QAbstractTableModel::QAbstractTableModel;

    virtual qint64 idAt(int row) const = 0;
    // The row of the record with `id`, or -1.
    int rowById(qint64 id) const;
    // The ids of the rows of `model` (this one or a proxy over it), in its order.
    static QList<qint64> idsOf(const QAbstractItemModel& model);
    // The row of this model behind `index`, an index of this model or of proxies over it;
    // -1 when it leads elsewhere.
    int rowOf(const QModelIndex& index) const;

    // Selection mode: while `state` is active the first column shows a tick per row, and
    // setting the check state toggles the row's id. Null turns it off.
    void setSelection(SelectionState* state);

    // Rows whose deletion is still waiting: a reload leaves them out until they are released.
    bool isWithheld(qint64 id) const { return m_withheld.contains(id); }
    void release(const QList<qint64>& ids);

    // The tables this list shows; a change of one of them reloads it.
    void setTables(const QStringList& tables) { m_tables = tables; }
    const QStringList& tables() const { return m_tables; }
    // For a change signal: reloads when one of the changed tables is ours.
    void onTablesChanged(const QStringList& changed);
    // Reads the rows again through the loader, when there is one.
    virtual void reload() = 0;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

protected:
    // The value of a cell for roles other than the check state.
    virtual QVariant cellData(int row, int column, int role) const = 0;
    void withhold(qint64 id) { m_withheld.insert(id); }
    bool hasWithheld() const { return !m_withheld.isEmpty(); }

private:
    bool showsTicks(const QModelIndex& index) const;
    void ticksChanged();

    QPointer<SelectionState> m_selection;
    QMetaObject::Connection m_selectionConnection;
    QSet<qint64> m_withheld;
    QStringList m_tables;
};
