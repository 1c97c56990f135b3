/*
 * Presents the parsed import rows as a three-column table in which only the target of a row can be
 * changed. The import kind, fixed at construction, decides which of the two row lists is read. A
 * target is a number: a person's id or one of the special values for skipping and creating.
 * choiceLabels() and choiceTargets() turn the persons into two parallel lists, which views get
 * through custom roles and which setData() uses to check a choice. The chosen target is stored in
 * the row itself, so the rows read back for writing already carry it.
 */
#include "screens/import/import_row_model.h"

#include <cmath>

#include "models/attendance_status.h"
#include "theme/app_theme.h"

namespace {

// These are the visible texts; the values stored in a row are ParsedEmployeeRow::kSkip and
// kCreate.
const QString kSkip = QStringLiteral("Atla");
const QString kCreate = QStringLiteral("Yeni kişi oluştur");
const QString kUpdate = QStringLiteral("Güncelle: ");
const QString kDayFormat = QStringLiteral("dd.MM.yyyy");

// Joins only what the row has: with no phone and no IBAN, a wage of 1250.4 gives just "1250
// ₺/gün", and a wage of 0 is left out.
QString personDetail(const ParsedEmployeeRow& row)
{
    QStringList parts;
    if (!row.phone.isEmpty()) parts.append(row.phone);
    if (!row.iban.isEmpty()) parts.append(row.iban);
    if (row.dailyWage > 0) {
        parts.append(QString::number(std::llround(row.dailyWage)) + QStringLiteral(" ₺/gün"));
    }
    return parts.join(QStringLiteral("  ·  "));
}

QString attendanceDetail(const ParsedAttendanceRow& row)
{
    if (row.date && row.status) {
        return row.date->toString(kDayFormat) + QStringLiteral(" · ") +
               AttendanceStatuses::label(*row.status);
    }
    // A missing date shows as "-", while the status appears as the sheet had it, so the user can
    // find the cell to correct.
    const QString day = row.date ? row.date->toString(kDayFormat) : QStringLiteral("-");
    // Both texts go into one arg() call, so a "%1" inside the status text is not replaced in turn.
    return QStringLiteral("Anlaşılamadı: tarih=\"%1\" durum=\"%2\"").arg(day, row.statusText);
}

}  // namespace

ImportRowModel::ImportRowModel(ExcelImportKind kind, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind)
{}

void ImportRowModel::setEmployeeRows(QList<ParsedEmployeeRow> rows, QList<Employee> persons)
{
    // Rows and persons change inside one reset, so no view sees new rows beside old choices.
    beginResetModel();
    m_employees = std::move(rows);
    m_persons = std::move(persons);
    endResetModel();
}

void ImportRowModel::setAttendanceRows(QList<ParsedAttendanceRow> rows, QList<Employee> persons)
{
    beginResetModel();
    m_attendance = std::move(rows);
    m_persons = std::move(persons);
    endResetModel();
}

int ImportRowModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid()) {
        return 0;
    }
    return int(m_kind == ExcelImportKind::employees ? m_employees.size() : m_attendance.size());
}

int ImportRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportRowModel::data(const QModelIndex& index, int role) const
{
    // The row is checked as well, since an index kept from before a reset may point past the end.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Name:
            return m_kind == ExcelImportKind::employees ? m_employees.at(row).name
                                                        : m_attendance.at(row).name;
        case Detail:
            return detail(row);
        case Target:
            return choiceLabel(target(row));
        }
        return {};
    case Qt::ToolTipRole:
        // The whole text, when a narrow window cuts the cell.
        return index.column() == Detail ? QVariant(detail(row)) : QVariant();
    case Qt::ForegroundRole:
        if (index.column() == Detail && isUnreadable(row)) {
            return AppTheme::current().scheme.error;
        }
        return {};
    // The roles from here on answer for any column, so a delegate can ask the cell it is given.
    case TargetRole:
        return target(row);
    case ChoiceLabelsRole:
        return choiceLabels();
    case ChoiceTargetsRole:
        return choiceTargets();
    case UnreadableRole:
        return isUnreadable(row);
    }
    return {};
}

bool ImportRowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Refuses anything but a listed choice for an editable target cell. An attendance row
    // therefore cannot be set to create, as its list does not offer that, and an unreadable row
    // cannot be changed at all.
    if (!index.isValid() || index.column() != Target || role != TargetRole ||
        !(flags(index) & Qt::ItemIsEditable) || !choiceTargets().contains(value)) {
        return false;
    }
    const qint64 chosen = value.toLongLong();
    if (m_kind == ExcelImportKind::employees) {
        m_employees[index.row()].target = chosen;
    } else {
        m_attendance[index.row()].target = chosen;
    }
    // The display role is included because the shown label is derived from the target.
    emit dataChanged(index, index, {Qt::DisplayRole, TargetRole});
    return true;
}

Qt::ItemFlags ImportRowModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Employee rows are never unreadable, so their target can be edited throughout.
    if (index.isValid() && index.column() == Target && !isUnreadable(index.row())) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

QVariant ImportRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Name:
        return QStringLiteral("Ad Soyad");
    case Detail:
        return m_kind == ExcelImportKind::employees ? QStringLiteral("Bilgiler")
                                                    : QStringLiteral("Gün");
    case Target:
        return QStringLiteral("İşlem");
    }
    return {};
}

QString ImportRowModel::detail(int row) const
{
    return m_kind == ExcelImportKind::employees ? personDetail(m_employees.at(row))
                                                : attendanceDetail(m_attendance.at(row));
}

qint64 ImportRowModel::target(int row) const
{
    return m_kind == ExcelImportKind::employees ? m_employees.at(row).target
                                                : m_attendance.at(row).target;
}

bool ImportRowModel::isUnreadable(int row) const
{
    // The range check lets this be called with any row number; one outside the list counts as
    // readable.
    if (m_kind == ExcelImportKind::employees || row < 0 || row >= m_attendance.size()) {
        return false;
    }
    const ParsedAttendanceRow& entry = m_attendance.at(row);
    // Either part missing is enough: a row with a date but no recognised status is unreadable too.
    return !entry.date || !entry.status;
}

// The order must match choiceTargets() entry for entry. For persons with ids 7 and 9 an employee
// import lists skip, create, 7, 9, so target 9 finds its label at position 3; in an attendance
// import, without create, at position 2.
QStringList ImportRowModel::choiceLabels() const
{
    QStringList labels{kSkip};
    if (m_kind == ExcelImportKind::employees) {
        labels.append(kCreate);
    }
    const QString prefix = m_kind == ExcelImportKind::employees ? kUpdate : QString();
    for (const Employee& person : m_persons) {
        labels.append(prefix + person.fullName);
    }
    return labels;
}

QVariantList ImportRowModel::choiceTargets() const
{
    QVariantList targets{ParsedEmployeeRow::kSkip};
    if (m_kind == ExcelImportKind::employees) {
        targets.append(ParsedEmployeeRow::kCreate);
    }
    for (const Employee& person : m_persons) {
        // A person without an id has nothing to be targeted by, so choosing that entry skips the
        // row.
        targets.append(person.id.value_or(ParsedEmployeeRow::kSkip));
    }
    return targets;
}

QString ImportRowModel::choiceLabel(qint64 target) const
{
    // Takes the first match, so the skip value reads "Atla" even if a later entry shares it. A
    // target that is not in the list gives an empty text.
    const qsizetype at = choiceTargets().indexOf(QVariant(target));
    return at < 0 ? QString() : choiceLabels().at(at);
}
