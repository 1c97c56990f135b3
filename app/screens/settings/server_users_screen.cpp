#include "screens/settings/server_users_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "models/user_role.h"
#include "modules/department.h"
#include "operations/settings_operations.h"
#include "screens/settings/new_user_dialog.h"
#include "screens/settings/user_link_dialog.h"
#include "services/local_session_service.h"
#include "theme/material_icons.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_question.h"
#include "widgets/loading_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

ServerUsersScreen::ServerUsersScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("serverUsersScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Kullanıcılar"), this);

    m_body = new LoadingStack(this);
    layout->addWidget(m_body, 1);

    m_empty = new QLabel(QStringLiteral("Henüz hesap yok. Ofisteki diğer bilgisayarların "
                                        "bağlanabilmesi için en az bir hesap oluştur."),
                         m_body);
    m_empty->setObjectName(QStringLiteral("usersEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(32, 0, 32, 0);
    m_body->addWidget(m_empty);

    m_model = new CardListModel(
        [this](const QString& key) -> CardListModel::Card {
            const AppUser* user = accountFor(key);
            if (!user) {
                return {};
            }
            return {QStringLiteral("people"), user->username, subtitleOf(*user)};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Disabled, this);
    m_list = new CardListView(m_body);
    m_list->setObjectName(QStringLiteral("userList"));
    m_list->setModel(m_model);
    m_body->addWidget(m_list);
    connect(m_list, &CardListView::trailingClicked, this, &ServerUsersScreen::openMenu);
    connect(m_list, &CardListView::clicked, this, [this](const QModelIndex& index) {
        if (m_trailingHit) {
            return;
        }
        if (const AppUser* user = accountFor(index.data(CardListModel::KeyRole).toString())) {
            editUser(*user);
        }
    });

    auto* add = new QPushButton(QStringLiteral("Hesap Ekle"), this);
    add->setIcon(MaterialIcons::icon(QStringLiteral("add"), palette().color(QPalette::ButtonText)));
    add->setObjectName(QStringLiteral("addUserButton"));
    connect(add, &QPushButton::clicked, this, [this] { addUser(); });
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 8, 16, 16);
    footer->addStretch(1);
    footer->addWidget(add);
    layout->addLayout(footer);

    QTimer::singleShot(0, this, [this] { load(); });
}

bool ServerUsersScreen::visibleFor(const LocalSessionService& session)
{
    return !session.isRestricted();
}

const AppUser* ServerUsersScreen::accountFor(const QString& key) const
{
    for (const AppUser& user : m_accounts) {
        if (user.id && QString::number(*user.id) == key) {
            return &user;
        }
    }
    return nullptr;
}

QString ServerUsersScreen::subtitleOf(const AppUser& user) const
{
    QStringList parts{UserRole::label(user.role)};
    if (user.department) {
        parts.append(Department::label(*user.department));
    }
    for (const Employee& person : m_persons) {
        if (user.employeeId && person.id == user.employeeId) {
            parts.append(person.fullName);
            break;
        }
    }
    if (!user.active) {
        parts.append(QStringLiteral("PASİF"));
    }
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<> ServerUsersScreen::load()
{
    const QPointer<QWidget> self(this);
    SettingsOperations::Accounts read;
    try {
        read = co_await SettingsOperations::accounts();
    } catch (...) {
        if (!isStillShown(self)) {
            co_return;
        }
        // Before any list was shown the reason takes the spinner's place; a shown list stays.
        if (m_loading || m_body->hasFailed()) {
            m_loading = false;
            m_body->setFailure(friendlyError(std::current_exception()),
                               QStringLiteral("error_outline"), QStringLiteral("usersError"));
            m_body->showState(false, m_list);
        } else {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_body->clearFailure();
    m_accounts = std::move(read.users);
    m_persons = std::move(read.persons);
    QStringList keys;
    for (const AppUser& user : m_accounts) {
        keys.append(QString::number(user.id.value_or(0)));
    }
    m_model->setKeys(keys);
    m_loading = false;
    m_body->setCurrentWidget(keys.isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
}

void ServerUsersScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    // The view reports the same release as a click on the card right after this.
    m_trailingHit = true;
    QTimer::singleShot(0, this, [this] { m_trailingHit = false; });
    const AppUser* found = accountFor(index.data(CardListModel::KeyRole).toString());
    if (!found) {
        return;
    }
    const AppUser user = *found;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("userMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* toggle =
        menu->addAction(user.active ? QStringLiteral("Pasif yap") : QStringLiteral("Aktif yap"));
    toggle->setObjectName(QStringLiteral("toggleActiveAction"));
    toggle->setCheckable(true);
    toggle->setChecked(user.active);
    connect(toggle, &QAction::triggered, this, [this, user] { toggleActive(user); });
    QAction* remove = menu->addAction(QStringLiteral("Sil"));
    remove->setObjectName(QStringLiteral("deleteAction"));
    connect(remove, &QAction::triggered, this, [this, user] { deleteUser(user); });
    menu->popup(globalPos);
}

QCoro::Task<> ServerUsersScreen::addUser()
{
    const QPointer<QWidget> self(this);
    const std::optional<NewUserInput> input = NewUserDialog::ask(m_persons, this);
    if (!input || !isStillShown(self)) {
        co_return;
    }
    try {
        co_await SettingsOperations::addUser(input->username, input->pin, input->role,
                                             input->employeeId, input->department);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(this, QStringLiteral("Kullanıcı eklenemedi: ") +
                                     friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        co_await load();
    }
}

QCoro::Task<> ServerUsersScreen::editUser(AppUser user)
{
    const QPointer<QWidget> self(this);
    const std::optional<AppUser> edited = UserLinkDialog::edit(user, m_persons, this);
    if (!edited || !isStillShown(self)) {
        co_return;
    }
    co_await writeThenLoad(SettingsOperations::updateUser(*edited),
                           QStringLiteral("Kullanıcı kaydedilemedi: "));
}

QCoro::Task<> ServerUsersScreen::deleteUser(AppUser user)
{
    if (!user.id || !confirmQuestion(this, QStringLiteral("Hesap silinsin mi?"),
                                     user.username + QStringLiteral(" artık sunucuya bağlanamaz."),
                                     QStringLiteral("Sil"))) {
        co_return;
    }
    co_await writeThenLoad(SettingsOperations::deleteUser(*user.id),
                           QStringLiteral("Kullanıcı silinemedi: "));
}

QCoro::Task<> ServerUsersScreen::toggleActive(AppUser user)
{
    user.active = !user.active;
    co_await writeThenLoad(SettingsOperations::updateUser(user),
                           QStringLiteral("Kullanıcı güncellenemedi: "));
}

QCoro::Task<> ServerUsersScreen::writeThenLoad(QCoro::Task<> write, QString failure)
{
    const QPointer<QWidget> self(this);
    try {
        co_await std::move(write);
    } catch (...) {
        // The list stays as it was read, and says why it did not change.
        if (isStillShown(self)) {
            SnackBar::show(this, failure + friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        co_await load();
    }
}
