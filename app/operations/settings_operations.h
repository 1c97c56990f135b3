#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/app_user.h"
#include "models/business_type.h"
#include "models/employee.h"
#include "server/network_mode_applier.h"

// The settings pages' reads and actions: this machine's user accounts, the local profile with
// its log lines, and the network role. The accounts are this machine's on every machine: a
// client logs in to the office with the office's accounts, not these.
class SettingsOperations {
public:
    // The accounts by username, and this machine's persons they may be linked to.
    struct Accounts {
        QList<AppUser> users;
        QList<Employee> persons;
    };
    static QCoro::Task<Accounts> accounts();
    static QCoro::Task<int> userCount();
    // A new account with the PIN kept as its secure hash; a taken username is refused with
    // "Bu kullanıcı adı zaten kullanılıyor" and nothing is stored.
    static QCoro::Task<AppUser> addUser(QString username, QString pin, QString role,
                                        std::optional<qint64> employeeId,
                                        std::optional<QString> department);
    // Every column of the account, the active flag included.
    static QCoro::Task<> updateUser(AppUser user);
    static QCoro::Task<> deleteUser(qint64 userId);

    // The firm's sector: its starter checklists first, so that a refused write leaves the
    // sector as it was, then the sector with its modules. Yields the sector.
    static QCoro::Task<BusinessType> chooseBusinessType(BusinessType type);

    // The first account by username whose code this is, active or not.
    static QCoro::Task<std::optional<AppUser>> accountWithCode(QString code);
    // The active owner accounts, whose code takes the view back to the owner.
    static QCoro::Task<QList<AppUser>> activeOwners();
    // True when the code is one of the accounts'.
    static bool codeOfAny(const QList<AppUser>& accounts, const QString& code);
    // This machine's view becomes the account's; logs "Yerel profil değiştirildi".
    static QCoro::Task<> switchProfile(AppUser user);
    // Back to the owner's view; logs the return when another view was shown.
    static QCoro::Task<> returnToOwner();

    // Whether an office server answers at the address.
    static QCoro::Task<bool> reachesServer(QString address, int port);
    // Stores and applies the network role at once; yields what the user is told.
    static QCoro::Task<NetworkModeApplier::Outcome> applyNetwork(
        NetworkModeApplier::Settings settings);
};
