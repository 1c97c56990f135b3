/*
 * Sums expenses into one group per category, sorts the groups by sum and scales their bars to the
 * largest.
 */
#include "engine/cash_category_summary.h"

#include <QHash>

#include <algorithm>

#include "utils/money.h"

QList<CashCategorySummary::Group> CashCategorySummary::summarize(const QList<CashEntry>& entries)
{
    QList<Group> groups;
    // Maps a category to its position in `groups`. The positions hold while groups are only
    // appended, so sorting has to wait until the loop is done.
    QHash<QString, qsizetype> indexOf;
    for (const CashEntry& entry : entries) {
        if (entry.isIncome) {
            continue;
        }
        const QString name = entry.category.isEmpty() ? kUncategorised : entry.category;
        auto found = indexOf.constFind(name);
        if (found == indexOf.constEnd()) {
            // The size before the append is the new group's position.
            found = indexOf.insert(name, groups.size());
            groups.append(Group{name, 0, 0});
        }
        Group& group = groups[*found];
        group.kurus = Money::add(group.kurus, Money::kurus(entry.amount));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.kurus > b.kurus; });
    // With no expenses there is nothing to scale; a largest sum of 0 keeps every bar empty.
    const qint64 scale = groups.isEmpty() || groups.first().kurus <= 0 ? 1 : groups.first().kurus;
    for (Group& group : groups) {
        // Sums of 40000 and 10000 kuruş give shares of 1 and 0.25; a negative sum is held at 0.
        group.share =
            std::clamp(static_cast<double>(group.kurus) / static_cast<double>(scale), 0.0, 1.0);
    }
    return groups;
}
