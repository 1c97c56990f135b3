/*
 * Edits two links of an account on a private copy of its record. The constructor fills the choices
 * from the record given, and record() lays the chosen values over the copy, so the other fields
 * come back as they were. Accepting only closes the dialog; storing the result is left to the
 * caller.
 */
#include "screens/settings/user_link_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/user_role.h"
#include "screens/settings/user_choice_lists.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"

UserLinkDialog::UserLinkDialog(const AppUser& user, const QList<Employee>& persons, QWidget* parent)
    : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("userLinkDialog"));
    setWindowTitle(user.username + QStringLiteral(" — düzenle"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    layout->addWidget(title);
    layout->addWidget(hintLabel(QStringLiteral("Onay Talepleri gibi \"bu hesap kimin adına işlem "
                                               "yapıyor\" bilgisine ihtiyaç duyan akışlar için "
                                               "gerekli."),
                                this));
    m_person = UserChoiceLists::persons(layout, this, persons, user.employeeId);
    // For the owner role no list is built and m_department stays null, which record() takes as
    // leaving the department alone.
    if (!UserRole::isPatron(user.role)) {
        m_department = UserChoiceLists::departments(layout, this, user.department);
        layout->addWidget(
            hintLabel(QStringLiteral("Kasa gibi bölümlere erişim departmana göre açılır"), this));
    }
    QPushButton* save =
        UserChoiceLists::addButtons(this, layout, QStringLiteral("Kaydet"), "saveButton");
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
}

AppUser UserLinkDialog::record() const
{
    AppUser user = m_user;
    user.employeeId = m_person->chosenId();
    // Only a list that was built may change the department; choosing "—" there clears it.
    if (m_department) {
        user.department = UserChoiceLists::department(m_department);
    }
    return user;
}
