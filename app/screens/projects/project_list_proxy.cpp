#include "screens/projects/project_list_proxy.h"

#include "widgets/record_table_model.h"

const QStringList& ProjectListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Duruma göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)"),
                                    QStringLiteral("Son eklenen")};
    return labels;
}

ProjectListProxy::ProjectListProxy(RecordTableModel<Project>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void ProjectListProxy::setStatusFilter(std::optional<ProjectStatus> status)
{
    m_status = status;
    invalidateFilter();
}

void ProjectListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Project> ProjectListProxy::shown() const
{
    QList<Project> projects;
    for (int row = 0; row < rowCount(); ++row) {
        projects.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return projects;
}

bool ProjectListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !m_status || m_source->at(sourceRow).status == *m_status;
}

bool ProjectListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Project& a = m_source->at(left.row());
    const Project& b = m_source->at(right.row());
    int order = 0;
    switch (m_sort) {
    case byName:
        order = a.name.compare(b.name);
        break;
    case newestFirst:
        order = a.createdAt == b.createdAt ? 0 : (a.createdAt > b.createdAt ? -1 : 1);
        break;
    default:
        order = static_cast<int>(a.status) - static_cast<int>(b.status);
        if (order == 0) {
            order = a.name.compare(b.name);
        }
        break;
    }
    // Equal projects keep the loaded order.
    return order != 0 ? order < 0 : left.row() < right.row();
}
