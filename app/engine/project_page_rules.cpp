/*
 * Derives what a project page shows from its records, without storing anything. The countdown
 * functions chain: countdown gives the days, and its number feeds both countdownTone and
 * countdownText. The remaining functions stand alone and decide access, sum materials and format
 * the dates.
 */
#include "engine/project_page_rules.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include "models/user_role.h"
#include "utils/turkish_format.h"

namespace ProjectPageRules {

std::optional<int> countdown(const Project& project, const QDate& today)
{
    if (!project.endDate || project.status == ProjectStatus::tamamlandi ||
        project.status == ProjectStatus::iptal) {
        return std::nullopt;
    }
    // Only the local calendar day counts, not the hour: an end on 10 June gives 7 on 3 June and -2
    // on 12 June.
    const QDate end = QDateTime::fromMSecsSinceEpoch(*project.endDate).date();
    return static_cast<int>(today.daysTo(end));
}

CountdownTone countdownTone(int days)
{
    if (days < 0) {
        return CountdownTone::overdue;
    }
    // The limit itself is still near, so 0 to 7 are near and 8 is far.
    return days <= kNearDays ? CountdownTone::near : CountdownTone::far;
}

QString countdownText(int days)
{
    return days < 0 ? QString::number(-days) + QStringLiteral(" gün gecikti")
                    : QString::number(days) + QStringLiteral(" gün kaldı");
}

bool showsMoneySections(const std::optional<AppUser>& current, const Project& project)
{
    if (!current || UserRole::isPatron(current->role)) {
        return true;
    }
    // The exact role text, not its normalized form, opens a manager's own projects.
    return current->role == UserRole::projeMuduru && current->employeeId &&
           current->employeeId == project.managerId;
}

QList<std::pair<qint64, double>> materialUsage(const QList<StokHareket>& newestFirst)
{
    QList<std::pair<qint64, double>> usage;
    // Holds positions in the list rather than pointers, because an append may move the elements.
    // Movements A 2, B 1, A 3 give A 5, B 1.
    QHash<qint64, qsizetype> placeOf;
    for (const StokHareket& movement : newestFirst) {
        const auto place = placeOf.constFind(movement.malzemeId);
        if (place == placeOf.cend()) {
            placeOf.insert(movement.malzemeId, usage.size());
            usage.append({movement.malzemeId, movement.miktar});
        } else {
            usage[*place].second += movement.miktar;
        }
    }
    return usage;
}

QString dateRange(const Project& project)
{
    QStringList dates;
    // A missing date is skipped, so a single one prints without the separator.
    for (const std::optional<qint64>& ms : {project.startDate, project.endDate}) {
        if (ms) {
            dates.append(
                TurkishFormat::formatShortDate(QDateTime::fromMSecsSinceEpoch(*ms).date()));
        }
    }
    return dates.join(QStringLiteral(" – "));
}

}  // namespace ProjectPageRules
