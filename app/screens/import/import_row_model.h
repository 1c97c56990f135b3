#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "models/employee.h"
#include "screens/import/excel_import_kind.h"
#include "services/parsed_attendance_row.h"
#include "services/parsed_employee_row.h"

// The rows of a sheet import under review: the name, what the sheet says about it, and the
// choice of what to do with it (skip, create, or the stored person it goes to). The choice is
// the one editable cell; a day the sheet does not make clear cannot be given to anyone.
class ImportRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Detail, Target, ColumnCount };
    enum Role {
        // The row's target id (qint64).
        TargetRole = Qt::UserRole + 1,
        // The choices of the target cell: their labels and, in the same order, their ids.
        ChoiceLabelsRole,
        ChoiceTargetsRole,
        // True for an attendance row whose date or status could not be read.
        UnreadableRole,
    };

    explicit ImportRowModel(ExcelImportKind kind, QObject* parent = nullptr);

    void setEmployeeRows(QList<ParsedEmployeeRow> rows, QList<Employee> persons);
    void setAttendanceRows(QList<ParsedAttendanceRow> rows, QList<Employee> persons);
    const QList<ParsedEmployeeRow>& employeeRows() const { return m_employees; }
    const QList<ParsedAttendanceRow>& attendanceRows() const { return m_attendance; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString detail(int row) const;
    qint64 target(int row) const;
    bool isUnreadable(int row) const;
    QStringList choiceLabels() const;
    QVariantList choiceTargets() const;
    QString choiceLabel(qint64 target) const;

    ExcelImportKind m_kind;
    QList<ParsedEmployeeRow> m_employees;
    QList<ParsedAttendanceRow> m_attendance;
    QList<Employee> m_persons;
};
