#pragma once

#include <QList>

#include <optional>

#include "models/employee.h"

class QComboBox;
class QWidget;

// The department and person lists of the account dialogs: "—" first for none.
namespace UserChoiceLists {

QComboBox* departments(QWidget* parent, const std::optional<QString>& current);
std::optional<QString> department(const QComboBox* list);
// Only persons with the role "calisan", in the given order; nothing selected when the current
// person is not among them.
QComboBox* persons(QWidget* parent, const QList<Employee>& persons,
                   const std::optional<qint64>& current);
bool hasWorkers(const QList<Employee>& persons);
// None for "—" and for no selection.
std::optional<qint64> person(const QComboBox* list);

}  // namespace UserChoiceLists
