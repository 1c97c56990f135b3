/*
 * Keeps a map from person id to leave balance and derives the list's texts, colour and figure from
 * it. The row methods go through balanceOf or remainingOf, so a worker missing from the map ends
 * as "Bakiye yok" in the subtitle and as 0 days in the trailing text, its colour and the figure.
 * The proxy's static lists supply the sort labels and the filter chips.
 */
#include "screens/leave/leave_list_model.h"

#include "widgets/worker_rows.h"

void LeaveListModel::setBalances(QHash<qint64, LeaveBalance> balances)
{
    // The map is replaced whole, so a worker absent from the new one has no balance afterwards.
    // Keep the swap between the two calls that bracket a change of figures.
    beginFiguresChange();
    m_balances = std::move(balances);
    endFiguresChange();
}

std::optional<LeaveBalance> LeaveListModel::balanceOf(qint64 personId) const
{
    const auto found = m_balances.constFind(personId);
    if (found == m_balances.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

int LeaveListModel::remainingOf(qint64 personId) const
{
    const std::optional<LeaveBalance> balance = balanceOf(personId);
    return balance ? balance->remainingDays() : 0;
}

QString LeaveListModel::subtitle(const std::optional<LeaveBalance>& balance)
{
    if (!balance) {
        return QStringLiteral("Bakiye yok");
    }
    return QStringLiteral("Hakediş: %1 · Kullanılan: %2")
        .arg(balance->entitledDays)
        .arg(balance->usedDays);
}

QString LeaveListModel::subtitleOf(qint64 personId) const
{
    return subtitle(balanceOf(personId));
}

QString LeaveListModel::trailingOf(qint64 personId) const
{
    return QString::number(remainingOf(personId)) + QStringLiteral(" gün");
}

QColor LeaveListModel::trailingColorOf(qint64 personId) const
{
    return WorkerRows::balanceColor(remainingOf(personId));
}

const QStringList& LeaveListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Bakiyeye göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

const QList<WorkerFigureChip>& LeaveListProxy::chips()
{
    // The tests overlap: -2 meets both "azalan" and "negatif", 4 meets only "azalan", and 5 meets
    // neither. A worker without a balance has the figure 0 and so counts as "azalan".
    static const QList<WorkerFigureChip> chips{
        {QStringLiteral("tumu"), QStringLiteral("Tümü"), {}},
        {QStringLiteral("azalan"), QStringLiteral("Bakiyesi azalan (<5 gün)"),
         [](int remaining) { return remaining < kLowFrom; }},
        {QStringLiteral("negatif"), QStringLiteral("Negatif bakiye"),
         [](int remaining) { return remaining < 0; }},
    };
    return chips;
}
