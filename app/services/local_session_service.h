#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "models/app_user.h"

// Whose view this machine shows: none means the owner with full access, else one of the user
// accounts, chosen on the local profile screen. Held in memory only, so every start is the
// owner's view. Names the actor of every activity entry.
class LocalSessionService : public QObject {
    Q_OBJECT
public:
    static LocalSessionService& instance();

    const std::optional<AppUser>& current() const { return m_current; }
    // "Sahip" for the owner, else the username with the role label in parentheses.
    QString actorLabel() const;
    bool canAccessModule(const QString& moduleId) const;
    // True for a current user whose role is not the owner's.
    bool isRestricted() const;

    // Holds a copy of the account; later changes to its row do not reach it.
    void setCurrent(const AppUser& user);
    void clear();

signals:
    void changed();

private:
    LocalSessionService() = default;
    std::optional<AppUser> m_current;
};
