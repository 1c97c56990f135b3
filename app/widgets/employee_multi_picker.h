#pragma once

#include <QList>
#include <QSet>

#include <optional>

#include "models/employee.h"
#include "widgets/cut_corner_dialog.h"

class QPushButton;

// Ticks the persons who work today. Works on a copy of the given ids; ids of persons not in
// the list stay in it and are counted and returned.
class EmployeeMultiPicker : public CutCornerDialog {
    Q_OBJECT
public:
    EmployeeMultiPicker(const QList<Employee>& employees, const QSet<qint64>& selectedIds,
                        QWidget* parent = nullptr);

    const QSet<qint64>& workingSet() const { return m_working; }
    // Set when closed with "Tamam (N kişi)".
    const std::optional<QSet<qint64>>& result() const { return m_result; }

private:
    void updateButton();

    QSet<qint64> m_working;
    std::optional<QSet<qint64>> m_result;
    QPushButton* m_confirm;
};

// Opens the picker modally; the chosen ids, or none when it was closed another way.
std::optional<QSet<qint64>> showEmployeeMultiPicker(QWidget* parent,
                                                    const QList<Employee>& employees,
                                                    const QSet<qint64>& selectedIds);
