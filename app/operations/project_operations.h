#pragma once

#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "providers/project_page_loader.h"

// Projects: the list, one project's page, the form and the deletion. The list, the page's site
// reports and its financial summary come through the data repository (on a client the
// office's); the rest of the page and every write are this machine's database, which on a
// client never takes an office project's id: those reads stay empty and the writes are
// refused there.
class ProjectOperations {
public:
    // By status (live ones first), then by name; on a client the projects the user may see.
    static QCoro::Task<QList<Project>> projects();
    static QCoro::Task<ProjectPageData> page(qint64 projectId);
    // The stored project of this machine; none when it is gone, and on a client, whose
    // projects are the office's.
    static QCoro::Task<std::optional<Project>> project(qint64 id);

    // Stores a new project (no id) or rewrites every column of a stored one; yields it with
    // its id. A new end date moves the project's end reminder; without one it is cancelled.
    static QCoro::Task<Project> save(Project project);
    // The project, its cost plan, payments and invoices in one transaction; the records that
    // only point at it stay. Its end reminder is cancelled.
    static QCoro::Task<> deleteProject(qint64 id);
};
