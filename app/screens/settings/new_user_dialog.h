#pragma once

#include <QDialog>
#include <QList>

#include <optional>

#include "models/employee.h"
#include "screens/settings/new_user_input.h"

class LinkChoice;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QWidget;

// "Yeni hesap": username, PIN, role, and the optional department and person of a new account.
class NewUserDialog : public QDialog {
    Q_OBJECT
public:
    // `personsUnread`: why the persons could not be read; the person list then says so.
    explicit NewUserDialog(const QList<Employee>& persons, QWidget* parent = nullptr,
                           const QString& personsUnread = {});

    const NewUserInput& input() const { return m_input; }

private:
    void create();
    QString role() const;
    void showForRole();

    QLineEdit* m_username;
    QLineEdit* m_pin;
    QButtonGroup* m_roles;
    QWidget* m_departmentPart;
    QComboBox* m_department;
    LinkChoice* m_person = nullptr;
    NewUserInput m_input;
};
