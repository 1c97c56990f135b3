#pragma once

#include <QList>

#include <optional>

#include "models/employee.h"

class LinkChoice;
class QComboBox;
class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The shared parts of the account dialogs: the department and person lists with "—" first
// for none, each added to `layout` under its label, and the button row.
namespace UserChoiceLists {

QComboBox* departments(QVBoxLayout* layout, QWidget* parent, const std::optional<QString>& current);
std::optional<QString> department(const QComboBox* list);
// Only persons with the role "calisan", in the given order; a current person who is no worker
// any more stays chosen under their name.
LinkChoice* persons(QVBoxLayout* layout, QWidget* parent, const QList<Employee>& persons,
                    const std::optional<qint64>& current);
bool hasWorkers(const QList<Employee>& persons);
// The person list in place of one whose persons could not be read: shut, marked by
// markPersonsUnread() with `reason`.
void unreadPersons(QVBoxLayout* layout, QWidget* parent, const QString& reason);

// "Vazgeç" (rejects) and the confirming button at the end of `layout`; gives the latter.
QPushButton* addButtons(QDialog* dialog, QVBoxLayout* layout, const QString& confirmLabel,
                        const char* confirmName);

}  // namespace UserChoiceLists
