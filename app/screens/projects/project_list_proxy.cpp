/*
 * Decides which projects are listed and in what order: accepts() applies the status filter, and
 * compare() the order chosen by sortIndex().
 */
#include "screens/projects/project_list_proxy.h"

const QStringList& ProjectListProxy::sortLabels()
{
    // The position of a label is its Sort value, so both lists must change together.
    static const QStringList labels{QStringLiteral("Duruma göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)"),
                                    QStringLiteral("Son eklenen")};
    return labels;
}

void ProjectListProxy::setStatusFilter(std::optional<ProjectStatus> status)
{
    m_status = status;
    invalidateFilter();
}

bool ProjectListProxy::accepts(const Project& project) const
{
    return !m_status || project.status == *m_status;
}

int ProjectListProxy::compare(const Project& a, const Project& b) const
{
    switch (sortIndex()) {
    case byName:
        return a.name.compare(b.name);
    case newestFirst:
        // The arguments are swapped to put the later createdAt first.
        return order(b.createdAt, a.createdAt);
    default:
        break;
    }
    // Statuses follow their enum order; projects of equal status go by name.
    const int order = static_cast<int>(a.status) - static_cast<int>(b.status);
    return order != 0 ? order : a.name.compare(b.name);
}
