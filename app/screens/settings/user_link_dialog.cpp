#include "screens/settings/user_link_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/user_role.h"
#include "screens/settings/user_choice_lists.h"

namespace {

QLabel* help(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    return label;
}

}  // namespace

UserLinkDialog::UserLinkDialog(const AppUser& user, const QList<Employee>& persons, QWidget* parent)
    : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("userLinkDialog"));
    setWindowTitle(user.username + QStringLiteral(" — düzenle"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    layout->addWidget(title);
    layout->addWidget(help(QStringLiteral("Onay Talepleri gibi \"bu hesap kimin adına işlem "
                                          "yapıyor\" bilgisine ihtiyaç duyan akışlar için "
                                          "gerekli."),
                           this));
    layout->addWidget(new QLabel(QStringLiteral("Çalışan (opsiyonel)"), this));
    m_person = UserChoiceLists::persons(this, persons, user.employeeId);
    layout->addWidget(m_person);
    if (!UserRole::isPatron(user.role)) {
        layout->addWidget(new QLabel(QStringLiteral("Departman (opsiyonel)"), this));
        m_department = UserChoiceLists::departments(this, user.department);
        layout->addWidget(m_department);
        layout->addWidget(
            help(QStringLiteral("Kasa gibi bölümlere erişim departmana göre açılır"), this));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(save);
    layout->addLayout(buttons);
}

std::optional<AppUser> UserLinkDialog::edit(const AppUser& user, const QList<Employee>& persons,
                                            QWidget* parent)
{
    QPointer<UserLinkDialog> dialog = new UserLinkDialog(user, persons, parent);
    const bool saved = dialog->exec() == QDialog::Accepted;
    if (!dialog) {
        return std::nullopt;
    }
    std::optional<AppUser> result;
    if (saved) {
        result = dialog->record();
    }
    delete dialog;
    return result;
}

AppUser UserLinkDialog::record() const
{
    AppUser user = m_user;
    // No selection: the linked person is no worker any more and keeps the link.
    if (m_person->currentIndex() >= 0) {
        user.employeeId = UserChoiceLists::person(m_person);
    }
    if (m_department) {
        user.department = UserChoiceLists::department(m_department);
    }
    return user;
}
