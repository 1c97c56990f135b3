#include "engine/project_financials_service.h"

#include <algorithm>

#include "db/database_helper.h"

ProjectFinancials ProjectFinancialsService::load(qint64 projectId)
{
    auto& helper = DatabaseHelper::instance();
    const QList<CashEntry> entries = helper.cash().getCashEntriesByProject(projectId);
    const QList<CariHareket> movements = helper.cari().getCariHareketlerByProject(projectId);
    return summarize(entries, movements);
}

ProjectFinancials ProjectFinancialsService::summarize(const QList<CashEntry>& entries,
                                                      const QList<CariHareket>& movements)
{
    ProjectFinancials result;
    for (const CashEntry& entry : entries) {
        if (entry.isIncome) {
            result.income += entry.amount;
            continue;
        }
        result.expense += entry.amount;
        QString category = entry.category.trimmed();
        if (category.isEmpty()) {
            category = QStringLiteral("Diğer");
        }
        auto it = std::find_if(result.costByCategory.begin(), result.costByCategory.end(),
                               [&category](const auto& cost) { return cost.first == category; });
        if (it == result.costByCategory.end()) {
            result.costByCategory.append({category, entry.amount});
        } else {
            it->second += entry.amount;
        }
    }
    for (const CariHareket& movement : movements) {
        result.cariBalance += movement.signedAmount();
    }
    result.hasCash = !entries.isEmpty();
    result.hasCari = !movements.isEmpty();
    return result;
}
