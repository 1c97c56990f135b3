/*
 * Answers who is acting and what they may open from one optional account, where no account means
 * the unrestricted owner. setCurrent() and clear() change it first and emit changed() afterwards,
 * so a directly connected slot already reads the new state. The signal also comes when the same
 * account is set again.
 */
#include "services/local_session_service.h"

#include "models/activity.h"
#include "models/user_role.h"
#include "modules/department_access.h"

LocalSessionService& LocalSessionService::instance()
{
    static LocalSessionService service;
    return service;
}

QString LocalSessionService::actorLabel() const
{
    if (!m_current) {
        return Activity::kOwnerActor;
    }
    return QStringLiteral("%1 (%2)").arg(m_current->username, UserRole::label(m_current->role));
}

bool LocalSessionService::canAccessModule(const QString& moduleId) const
{
    if (!m_current) {
        return true;
    }
    return DepartmentAccess::canAccessModule(m_current->department, moduleId, m_current->role);
}

bool LocalSessionService::isRestricted() const
{
    return m_current && !UserRole::isPatron(m_current->role);
}

void LocalSessionService::setCurrent(const AppUser& user)
{
    m_current = user;
    emit changed();
}

void LocalSessionService::clear()
{
    m_current.reset();
    emit changed();
}
