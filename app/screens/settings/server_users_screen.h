#pragma once

#include <QList>
#include <QWidget>

#include <QCoroTask>

#include "models/app_user.h"
#include "models/employee.h"

class CardListModel;
class CardListStack;
class ListRead;
class LocalSessionService;

// "Kullanıcılar": the accounts of this machine's database that log in to the office server or
// take over the local profile, with role, department, linked person and the active flag.
class ServerUsersScreen : public QWidget {
    Q_OBJECT
public:
    explicit ServerUsersScreen(QWidget* parent = nullptr);

    static bool visibleFor(const LocalSessionService& session);

    bool isLoading() const;

private:
    QCoro::Task<> load();
    QCoro::Task<> addUser();
    QCoro::Task<> editUser(AppUser user);
    QCoro::Task<> deleteUser(AppUser user);
    QCoro::Task<> toggleActive(AppUser user);
    // The card's menu: "Aktif yap"/"Pasif yap" (ticked while the account is active) and "Sil".
    // Either reads the list again only once done; a failure leaves it as read and says why.
    void openMenu(const QModelIndex& index, const QPoint& globalPos);
    const AppUser* accountFor(const QString& key) const;
    QString subtitleOf(const AppUser& user) const;

    CardListStack* m_body;
    ListRead* m_read;
    CardListModel* m_model;
    QList<AppUser> m_accounts;
    QList<Employee> m_persons;
};
