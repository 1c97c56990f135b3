/*
 * Reads the project list and a project's page by awaiting the data repository and the page loader,
 * while single reads, saves and deletions go straight to the local project queries. Writes pass
 * requireWritable before they touch a row; the single read asks writable instead and answers none.
 * Updates and deletions adjust the end reminder only after their query has returned.
 */
#include "operations/project_operations.h"

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "operations/client_offers.h"
#include "operations/client_records.h"
#include "services/project_reminder.h"

namespace {

const QString kProjectArea = QStringLiteral("proje");

ProjectQueries& projectQueries()
{
    return DatabaseHelper::instance().projects();
}

}  // namespace

QCoro::Task<QList<Project>> ProjectOperations::projects()
{
    co_return co_await DataRepository::instance()->getProjects();
}

QCoro::Task<ProjectPageData> ProjectOperations::page(qint64 projectId)
{
    const bool officeOnly = !ClientOffers::offers(QStringLiteral("proje.yerelBolumler"));
    co_return co_await ProjectPageLoader::load(projectId, officeOnly);
}

QCoro::Task<std::optional<Project>> ProjectOperations::project(qint64 id)
{
    if (!ClientOffers::writable(kProjectArea)) {
        co_return std::nullopt;
    }
    co_return projectQueries().getProject(id);
}

QCoro::Task<Project> ProjectOperations::save(Project project)
{
    ClientRecords::requireWritable(kProjectArea);
    if (project.id) {
        // Read before the update, which overwrites the old end date and reminder days the
        // comparison below needs.
        const std::optional<Project> stored = projectQueries().getProject(*project.id);
        projectQueries().updateProject(project);
        // The end reminder follows a new end date, and goes with a removed one.
        if (!stored || stored->endDate != project.endDate ||
            stored->hatirlatmaGunOnce != project.hatirlatmaGunOnce) {
            ProjectReminder::sync(project);
        }
        co_return project;
    }
    co_return projectQueries().insertProject(project);
}

QCoro::Task<> ProjectOperations::deleteProject(qint64 id)
{
    ClientRecords::requireWritable(kProjectArea);
    projectQueries().deleteProject(id);
    // Comes second, so a deletion that throws leaves the reminder in place.
    ProjectReminder::cancel(id);
    co_return;
}
