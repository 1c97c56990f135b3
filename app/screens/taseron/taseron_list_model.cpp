/*
 * Lists subcontractor firms with their crew size and missing papers, and sorts them by either name
 * or crew. setCrews replaces both tables together, and the texts, the badge and the proxy's
 * comparison read from them.
 */
#include "screens/taseron/taseron_list_model.h"

#include "operations/taseron_operations.h"
#include "utils/turkish_text.h"
#include "widgets/worker_rows.h"

// Both conditions must hold: a supplier not marked as subcontractor stays out.
bool TaseronListModel::listed(const Employee& person) const
{
    return person.role == QLatin1String("tedarikci") && person.isSubcontractor;
}

// Missing papers are counted once here, so painting and sorting only look numbers up. The changes
// stay between the begin and end calls, and any new table derived from the crews belongs there
// too.
void TaseronListModel::setCrews(QHash<qint64, QList<TaseronCalisani>> crews)
{
    beginFiguresChange();
    m_crews = std::move(crews);
    m_missing.clear();
    for (auto it = m_crews.cbegin(); it != m_crews.cend(); ++it) {
        m_missing.insert(it.key(), TaseronOperations::missingPapers(it.value()));
    }
    endFiguresChange();
}

QList<TaseronCalisani> TaseronListModel::crewOf(qint64 firmId) const
{
    return m_crews.value(firmId);
}

// An unknown firm counts as 0, the same as an empty crew.
int TaseronListModel::crewCountOf(qint64 firmId) const
{
    const auto found = m_crews.constFind(firmId);
    return found == m_crews.constEnd() ? 0 : int(found->size());
}

int TaseronListModel::missingOf(qint64 firmId) const
{
    return m_missing.value(firmId);
}

QString TaseronListModel::crewText(int count)
{
    return QString::number(count) + QStringLiteral(" çalışan");
}

QString TaseronListModel::missingText(int missing)
{
    return QString::number(missing) + QStringLiteral(" evrak eksik");
}

QString TaseronListModel::subtitleOf(qint64 firmId) const
{
    return crewText(crewCountOf(firmId));
}

// An empty text stands for nothing missing, so "0 evrak eksik" is not shown.
QString TaseronListModel::trailingOf(qint64 firmId) const
{
    return missingOf(firmId) > 0 ? missingText(missingOf(firmId)) : QString();
}

QColor TaseronListModel::trailingColorOf(qint64) const
{
    return WorkerRows::kRed;
}

QVariant TaseronListModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case WorkerRows::ColorRole:
        return kBrown;
    case WorkerRows::LeadIconRole:
        return QStringLiteral("engineering");
    case WorkerRows::TrailingBadgeRole:
        return true;
    default:
        return WorkerFigureModel::data(index, role);
    }
}

// The positions must match byFirmName (0) and byCrew (1), since compare tests the chosen index
// against them.
const QStringList& TaseronListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("İsme göre (varsayılan)"),
                                    QStringLiteral("Ekip sayısına göre (çoktan aza)")};
    return labels;
}

int TaseronListProxy::compare(const Employee& a, const Employee& b) const
{
    if (sortIndex() == byCrew) {
        // Largest crew first; equal crews keep the loaded order.
        return order(m_crews->crewCountOf(b.id.value_or(0)),
                     m_crews->crewCountOf(a.id.value_or(0)));
    }
    return TurkishText::compare(a.fullName, b.fullName);
}
