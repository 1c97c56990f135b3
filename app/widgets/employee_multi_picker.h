#pragma once

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

#include "models/employee.h"
#include "widgets/cut_corner_dialog.h"

class QLabel;
class QPushButton;
class RecordTableView;
class SelectionState;

// Ticks the persons who work today: one row per person in a checkable list, a click or the
// space bar ticks. Works on a copy of the given ids; ids of persons not in the list stay in it
// and are counted and returned.
class EmployeeMultiPicker : public CutCornerDialog {
    Q_OBJECT
public:
    EmployeeMultiPicker(const QList<Employee>& employees, const QSet<qint64>& selectedIds,
                        QWidget* parent = nullptr);

    const QSet<qint64>& workingSet() const;
    // The list of persons; null when there is nobody to list.
    RecordTableView* list() const { return m_list; }
    // Set when closed with "Tamam (N kişi)".
    const std::optional<QSet<qint64>>& result() const { return m_result; }

    // For a sheet whose ticks take effect at once: its own heading, and the count its button
    // shows ("Tamam (N kişi)") read from the caller after each tick.
    void setHeading(const QString& heading);
    void setCount(std::function<int()> count);
    // For a list left empty by a failed read: its reason instead of "add persons first".
    void setEmptyReason(const QString& reason);

signals:
    // Each tick or untick, with the ids ticked now.
    void workingSetChanged(const QSet<qint64>& ids);

private:
    void updateButton();

    SelectionState* m_working;
    QLabel* m_heading;
    std::function<int()> m_count;
    std::optional<QSet<qint64>> m_result;
    RecordTableView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_confirm;
};

// Opens the picker modally; the chosen ids, or none when it was closed another way.
// `emptyReason`, when given, says why the list is empty (see setEmptyReason).
std::optional<QSet<qint64>> showEmployeeMultiPicker(QWidget* parent,
                                                    const QList<Employee>& employees,
                                                    const QSet<qint64>& selectedIds,
                                                    const std::optional<QString>& emptyReason = {});
