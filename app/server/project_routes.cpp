/*
 * Serves the project list and one project's finances, each with its own access rule. The list is
 * loaded whole and then cut down to the projects linked to the account's person, except for the
 * owner, who gets all of them. The finances are computed only after access has been granted, so a
 * refused request costs at most one project lookup.
 */
#include "server/project_routes.h"

#include <QJsonDocument>

#include <algorithm>

#include "db/database_helper.h"
#include "engine/project_financials_service.h"
#include "models/app_user.h"
#include "models/user_role.h"
#include "server/http_error.h"
#include "server/server_request.h"

ServerReply ProjectRoutes::list(const ServerRequest& request, const AppUser& user)
{
    if (request.method() != QLatin1String("GET")) {
        throw HttpError::notFound();
    }
    const QString role = UserRole::normalize(user.role);
    QList<Project> projects = DatabaseHelper::instance().projects().getProjects();
    if (role == UserRole::patron) {
        return ServerReply::records(projects);
    }
    const bool manager = role == UserRole::projeMuduru;
    if (!manager && role != UserRole::sef) {
        throw HttpError::forbidden(
            QStringLiteral("Bu bölüm sadece Patron/Proje Müdürü/Şef içindir"));
    }
    // Without a linked person nothing is this account's own.
    const std::optional<qint64> own = user.employeeId;
    // A manager is matched through `managerId`, the other role through `sefId`. The `!own` test is
    // needed because two empty optionals compare equal: without it, an account with no linked
    // person would see each project that has nobody assigned.
    projects.removeIf([&](const Project& project) {
        const std::optional<qint64>& person = manager ? project.managerId : project.sefId;
        return !own || person != own;
    });
    return ServerReply::records(projects);
}

ServerReply ProjectRoutes::financials(const ServerRequest& request, const AppUser& user)
{
    const qint64 projectId = request.intSegment(1, QStringLiteral("Geçersiz id"));
    bool allowed = UserRole::isPatron(user.role);
    // Only the exact role text opens a project's money to its manager.
    if (!allowed && user.role == UserRole::projeMuduru && user.employeeId) {
        const std::optional<Project> project =
            DatabaseHelper::instance().projects().getProject(projectId);
        // A project that does not exist leaves `allowed` false, so its id is answered with the
        // same 403 as another manager's project.
        allowed = project && project->managerId == user.employeeId;
    }
    if (!allowed) {
        throw HttpError::forbidden(
            QStringLiteral("Bu bölüm sadece Patron veya bu projenin Proje Müdürü'ne açıktır"));
    }
    return ServerReply::json(QJsonDocument(ProjectFinancialsService::load(projectId).toMap())
                                 .toJson(QJsonDocument::Compact));
}
