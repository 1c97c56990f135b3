/*
 * Lists the accounts as cards and lets the user add, edit, switch off or delete them. load() fills
 * m_accounts and m_persons and gives the model only the account ids as keys; the text of a card is
 * looked up by key through accountFor() when the model asks for it. Changes go through
 * SettingsOperations and are followed by another load(), so the list is not patched in place. The
 * first load starts one turn of the event loop after construction.
 */
#include "screens/settings/server_users_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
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
#include "widgets/card_list_model.h"
#include "widgets/card_list_stack.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_question.h"
#include "widgets/hint_label.h"
#include "widgets/list_read.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

ServerUsersScreen::ServerUsersScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("serverUsersScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Kullanıcılar"), this);

    m_body = new CardListStack(this);
    layout->addWidget(m_body, 1);
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("usersError"),
                          ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                          ListRead::Later::snackOverContent);
    m_read->setRetry([this] { load(); });

    QLabel* empty = centredMessage(QStringLiteral("Henüz hesap yok. Ofisteki diğer "
                                                  "bilgisayarların bağlanabilmesi için en az bir "
                                                  "hesap oluştur."),
                                   QStringLiteral("usersEmpty"), m_body);
    // The model keeps keys, not accounts, so the callback searches m_accounts each time. A key
    // that no longer has an account gives an empty card instead of a stale pointer.
    m_model = new CardListModel(
        [this](const QString& key) -> CardListModel::Card {
            const AppUser* user = accountFor(key);
            if (!user) {
                return {};
            }
            return {QStringLiteral("people"), user->username, subtitleOf(*user)};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Disabled, this);
    CardListView* list = m_body->addCards(empty, m_model, QStringLiteral("userList"));
    connect(list, &CardListView::trailingClicked, this, &ServerUsersScreen::openMenu);
    connect(list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        // A click on a card whose account is gone does nothing. editUser() takes its own copy, so
        // the pointer is not needed after the call.
        if (const AppUser* user = accountFor(index.data(CardListModel::KeyRole).toString())) {
            editUser(*user);
        }
    });

    auto* add = namedButton(
        QStringLiteral("addUserButton"), this, QStringLiteral("Hesap Ekle"),
        MaterialIcons::icon(QStringLiteral("add"), palette().color(QPalette::ButtonText)));
    connect(add, &QPushButton::clicked, this, [this] { addUser(); });
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 8, 16, 16);
    footer->addStretch(1);
    footer->addWidget(add);
    layout->addLayout(footer);

    // The task returned by load() is dropped on purpose: a QCoro task runs on to its end without
    // being awaited.
    QTimer::singleShot(0, this, [this] { load(); });
}

bool ServerUsersScreen::isLoading() const
{
    return m_read->isLoading();
}

bool ServerUsersScreen::visibleFor(const LocalSessionService& session)
{
    return !session.isRestricted();
}

// Compares the id as text, so id 7 answers to the key "7"; an account without an id is never
// found. The pointer leads into m_accounts and is lost when load() replaces the list, so copy the
// account before anything that waits.
const AppUser* ServerUsersScreen::accountFor(const QString& key) const
{
    for (const AppUser& user : m_accounts) {
        if (user.id && QString::number(*user.id) == key) {
            return &user;
        }
    }
    return nullptr;
}

// Joins role, department, linked person and the inactive mark in that order and leaves out what is
// missing. An inactive account with a department but no person shows three parts. A link to
// someone not in m_persons adds nothing.
QString ServerUsersScreen::subtitleOf(const AppUser& user) const
{
    QStringList parts{UserRole::label(user.role)};
    if (user.department) {
        parts.append(Department::label(*user.department));
    }
    for (const Employee& person : m_persons) {
        // Two empty optionals compare equal, so the link is tested for a value first; otherwise an
        // account without a link could match a person without an id.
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
    // Before any list was shown a failure takes the spinner's place; a shown list stays.
    const bool shown = co_await m_read->run(
        this, SettingsOperations::accounts(), [this](SettingsOperations::Accounts read) {
            // Both lists are replaced before setKeys(), because the cards for the new keys are
            // made from them through accountFor() and subtitleOf().
            m_accounts = std::move(read.users);
            m_persons = std::move(read.persons);
            QStringList keys;
            for (const AppUser& user : m_accounts) {
                // An account without an id gets the key "0". accountFor() skips accounts without
                // an id, so such an entry is not matched to its account by the card, the click or
                // the menu.
                keys.append(QString::number(user.id.value_or(0)));
            }
            m_model->setKeys(keys);
        });
    if (shown) {
        m_read->showState(m_body->content());
    }
}

void ServerUsersScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const AppUser* found = accountFor(index.data(CardListModel::KeyRole).toString());
    if (!found) {
        return;
    }
    // The actions run later, when a reload may already have replaced m_accounts, so they capture
    // this copy and not the pointer.
    const AppUser user = *found;
    QMenu* menu =
        popupActions(this, QStringLiteral("userMenu"),
                     {{user.active ? QStringLiteral("Pasif yap") : QStringLiteral("Aktif yap"),
                       QStringLiteral("toggleActiveAction"), [this, user] { toggleActive(user); }},
                      {QStringLiteral("Sil"), QStringLiteral("deleteAction"),
                       [this, user] { deleteUser(user); }}},
                     globalPos);
    // The switch's entry shows whether the account is active now.
    QAction* toggle = menu->findChild<QAction*>(QStringLiteral("toggleActiveAction"));
    // An action shows a check mark only when it is checkable, so both calls are needed.
    toggle->setCheckable(true);
    toggle->setChecked(user.active);
}

QCoro::Task<> ServerUsersScreen::addUser()
{
    // While the read failed the persons are unknown, not none.
    auto* dialog = new NewUserDialog(m_persons, this, m_read->errorText());
    const std::optional<AppUser> added = co_await writeFromDialog<AppUser, NewUserInput>(
        this, dialog, [dialog] { return std::optional(dialog->input()); },
        [](NewUserInput input) {
            return SettingsOperations::addUser(input.username, input.pin, input.role,
                                               input.employeeId, input.department);
        },
        QStringLiteral("Kullanıcı eklenemedi: "));
    // Without a result there is nothing new to show and the list is not read again.
    if (added) {
        co_await load();
    }
}

// Takes the account by value, as deleteUser() and toggleActive() do: a coroutine keeps its own
// copy of such a parameter, while a reference into m_accounts could dangle once it is suspended
// and the list is reloaded.
QCoro::Task<> ServerUsersScreen::editUser(AppUser user)
{
    auto* dialog = new UserLinkDialog(user, m_persons, this);
    const std::optional<AppUser> edited = co_await writeFromDialog<AppUser, AppUser>(
        this, dialog, [dialog] { return std::optional(dialog->record()); },
        [](AppUser record) -> QCoro::Task<AppUser> {
            // The result of updateUser() is not used; the record itself is returned so that
            // `edited` holds a value after a successful save.
            co_await SettingsOperations::updateUser(record);
            co_return record;
        },
        QStringLiteral("Kullanıcı kaydedilemedi: "));
    if (edited) {
        co_await load();
    }
}

QCoro::Task<> ServerUsersScreen::deleteUser(AppUser user)
{
    // The id is tested first, so an account without one ends here without a question, and *user.id
    // below always has a value.
    if (!user.id || !confirmQuestion(this, QStringLiteral("Hesap silinsin mi?"),
                                     user.username + QStringLiteral(" artık sunucuya bağlanamaz."),
                                     QStringLiteral("Sil"))) {
        co_return;
    }
    // The list stays as it was read after a failure, and says why it did not change.
    co_await doneThenReload(
        this, SettingsOperations::deleteUser(*user.id), [this] { return load(); },
        QStringLiteral("Kullanıcı silinemedi: "));
}

QCoro::Task<> ServerUsersScreen::toggleActive(AppUser user)
{
    // Only the copy is turned over. The card keeps its old state until load() has read the
    // accounts again, so a failed update leaves nothing to undo. The whole record is sent as it
    // was when the menu opened, with just this field changed.
    user.active = !user.active;
    co_await doneThenReload(
        this, SettingsOperations::updateUser(user), [this] { return load(); },
        QStringLiteral("Kullanıcı güncellenemedi: "));
}
