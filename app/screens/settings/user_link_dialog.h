#pragma once

#include <QDialog>
#include <QList>

#include <optional>

#include "models/app_user.h"
#include "models/employee.h"

class LinkChoice;
class QComboBox;

// "<username> — düzenle": the person an account acts for and, for a non-owner, its department.
// The username, role and PIN of an account stay as they are.
class UserLinkDialog : public QDialog {
    Q_OBJECT
public:
    UserLinkDialog(const AppUser& user, const QList<Employee>& persons, QWidget* parent = nullptr);

    AppUser record() const;

private:
    AppUser m_user;
    LinkChoice* m_person;
    QComboBox* m_department = nullptr;
};
