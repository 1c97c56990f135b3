/*
 * Looks for an already listed person whose name is almost certainly the one being entered, by
 * ranking the name against everybody else.
 */
#include "engine/duplicate_check_service.h"

#include "engine/name_matcher.h"

std::optional<MatchResult> DuplicateCheckService::findPossibleDuplicate(
    const QString& name, const QList<Employee>& persons, std::optional<qint64> editingId)
{
    if (name.trimmed().size() <= 2) {
        return std::nullopt;
    }
    QList<Employee> others = persons;
    if (editingId) {
        // Without this the edited person would match their own record.
        others.removeIf([&](const Employee& e) { return e.id == editingId; });
    }
    std::optional<MatchResult> best = NameMatcher::bestMatch(name, others);
    if (best && best->score >= NameMatcher::kCertainThreshold) {
        return best;
    }
    return std::nullopt;
}
