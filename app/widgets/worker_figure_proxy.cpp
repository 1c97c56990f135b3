/*
 * Decides which workers pass the chosen chip and how two of them are ordered, asking the source
 * model for the figure at every test, so a changed figure counts once the model resets.
 */
#include "widgets/worker_figure_proxy.h"

#include "utils/turkish_text.h"
#include "widgets/worker_figure_model.h"

WorkerFigureProxy::WorkerFigureProxy(WorkerFigureModel* source, QObject* parent)
    : RecordOrderProxy(source, byName + 1, parent), m_source(source)
{}

WorkerFigureProxy::WorkerFigureProxy(WorkerFigureModel* source, QList<WorkerFigureChip> chips,
                                     QObject* parent, Lead lead)
    : WorkerFigureProxy(source, parent)
{
    // Assigned here because a delegating constructor can initialise no members itself.
    m_chipRules = std::move(chips);
    m_lead = lead;
}

void WorkerFigureProxy::setFilterKey(const QString& key)
{
    m_filter = key;
    refilter();
}

bool WorkerFigureProxy::accepts(const Employee& worker) const
{
    for (const WorkerFigureChip& chip : m_chipRules) {
        if (chip.key == m_filter) {
            return !chip.accepts || chip.accepts(m_source->figureOf(worker.id.value_or(0)));
        }
    }
    // A key that matches no chip filters nothing, as in a list without chips.
    return true;
}

int WorkerFigureProxy::compare(const Employee& a, const Employee& b) const
{
    if (sortIndex() == byName) {
        return TurkishText::compare(a.fullName, b.fullName);
    }
    const int x = m_source->figureOf(a.id.value_or(0));
    const int y = m_source->figureOf(b.id.value_or(0));
    if (x == y) {
        return TurkishText::compare(a.fullName, b.fullName);
    }
    // Swapping the operands turns round the figures alone; equal figures were settled above, by
    // name from the start of the alphabet under either lead.
    return m_lead == Lead::most ? order(y, x) : order(x, y);
}
