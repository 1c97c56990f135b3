/*
 * Filters and orders workers by a figure that the source model gives per id. The chosen key picks
 * a chip rule, lessThan() sets the order, and shown() reads the result back as records in display
 * order. A change of key or sort has to invalidate the proxy, as the base cannot see either
 * member.
 */
#include "screens/persons/worker_figure_proxy.h"

#include "screens/persons/worker_figure_model.h"

WorkerFigureProxy::WorkerFigureProxy(WorkerFigureModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    // Without a sort column the base keeps the source order and does not ask lessThan().
    sort(0);
}

WorkerFigureProxy::WorkerFigureProxy(WorkerFigureModel* source, QList<WorkerFigureChip> chips,
                                     QObject* parent)
    : WorkerFigureProxy(source, parent)
{
    m_chipRules = std::move(chips);
}

bool WorkerFigureProxy::accepts(const QString& key, int figure) const
{
    for (const WorkerFigureChip& chip : m_chipRules) {
        if (chip.key == key) {
            return !chip.accepts || chip.accepts(figure);
        }
    }
    // A key that has no chip lets the worker through, like a chip without a test.
    return true;
}

QStringList chipTexts(const QList<WorkerFigureChip>& chips, QString WorkerFigureChip::*text)
{
    QStringList texts;
    for (const WorkerFigureChip& chip : chips) {
        texts << chip.*text;
    }
    return texts;
}

void WorkerFigureProxy::setFilterKey(const QString& key)
{
    m_filter = key;
    invalidateFilter();
}

void WorkerFigureProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Employee> WorkerFigureProxy::shown() const
{
    QList<Employee> workers;
    workers.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        workers.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return workers;
}

bool WorkerFigureProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (m_filter == QLatin1String("tumu")) {
        return true;
    }
    return accepts(m_filter, m_source->figureOf(m_source->at(sourceRow).id.value_or(0)));
}

bool WorkerFigureProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Employee& a = m_source->at(left.row());
    const Employee& b = m_source->at(right.row());
    // Equal figures fall back to the name, and equal names to the source row, so the order is
    // always settled: 5 Can, 7 Ada, 5 Ali reads Ali, Can, Ada by figure and Ada, Ali, Can by name.
    int order = 0;
    if (m_sort == byName) {
        order = a.fullName.compare(b.fullName);
    } else {
        const int x = m_source->figureOf(a.id.value_or(0));
        const int y = m_source->figureOf(b.id.value_or(0));
        order = x == y ? a.fullName.compare(b.fullName) : (x < y ? -1 : 1);
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
