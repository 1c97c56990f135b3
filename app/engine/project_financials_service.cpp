/*
 * Adds up a project's cash entries and account movements into income, expense, cost per category
 * and balance. load fetches just the needed columns, while the overload for full models reduces
 * them to the same figures. Both end in the last summarize, so the rules for adding up live in one
 * place.
 */
#include "engine/project_financials_service.h"

#include <algorithm>

#include "db/database_helper.h"

ProjectFinancials ProjectFinancialsService::load(qint64 projectId)
{
    auto& helper = DatabaseHelper::instance();
    const QList<CashFigure> entries = helper.cash().getProjectCashFigures(projectId);
    const QList<double> movements = helper.cari().getProjectSignedAmounts(projectId);
    return summarize(entries, movements);
}

ProjectFinancials ProjectFinancialsService::summarize(const QList<CashEntry>& entries,
                                                      const QList<CariHareket>& movements)
{
    QList<CashFigure> figures;
    figures.reserve(entries.size());
    for (const CashEntry& entry : entries) {
        figures.append({entry.isIncome, entry.amount, entry.category});
    }
    QList<double> signedAmounts;
    signedAmounts.reserve(movements.size());
    for (const CariHareket& movement : movements) {
        signedAmounts.append(movement.signedAmount());
    }
    return summarize(figures, signedAmounts);
}

ProjectFinancials ProjectFinancialsService::summarize(const QList<CashFigure>& entries,
                                                      const QList<double>& signedAmounts)
{
    ProjectFinancials result;
    for (const CashFigure& entry : entries) {
        if (entry.isIncome) {
            result.income += entry.amount;
            // Income stops here, so its category does not reach the cost list.
            continue;
        }
        result.expense += entry.amount;
        QString category = entry.category.trimmed();
        if (category.isEmpty()) {
            // Blank categories share one group with entries that are named this way.
            category = QStringLiteral("Diğer");
        }
        // The search keeps categories in order of first appearance and compares them exactly,
        // including case. "Nakliye" with 100 and " Nakliye " with 50 become one entry of 150.
        auto it = std::find_if(result.costByCategory.begin(), result.costByCategory.end(),
                               [&category](const auto& cost) { return cost.first == category; });
        if (it == result.costByCategory.end()) {
            result.costByCategory.append({category, entry.amount});
        } else {
            it->second += entry.amount;
        }
    }
    for (const double amount : signedAmounts) {
        result.cariBalance += amount;
    }
    // The flags tell a project without records from one whose amounts add up to zero.
    result.hasCash = !entries.isEmpty();
    result.hasCari = !signedAmounts.isEmpty();
    return result;
}
