#pragma once

#include <QList>
#include <QObject>
#include <QSet>

class QAbstractItemModel;

// The bulk-selection mode of a list: whether it is on and which record ids are ticked. A
// RecordTableModel shows the ticks (setSelection).
class SelectionState : public QObject {
    Q_OBJECT
public:
    explicit SelectionState(QObject* parent = nullptr) : QObject(parent) {}

    bool isActive() const { return m_active; }
    const QSet<qint64>& selected() const { return m_selected; }
    int count() const { return static_cast<int>(m_selected.size()); }
    bool isSelected(qint64 id) const { return m_selected.contains(id); }

    // Entering starts with nothing selected; leaving empties the selection.
    void setActive(bool active);
    void toggle(qint64 id);
    // "Tümünü seç": the selection becomes exactly `ids`; a tick on a row not among them (one a
    // filter hides) is dropped.
    void selectAll(const QList<qint64>& ids);
    // Every row of a record model, or of a proxy over it (then only the rows it shows).
    void selectAll(const QAbstractItemModel& model);
    void clear();

signals:
    void changed();

private:
    bool m_active = false;
    QSet<qint64> m_selected;
};
