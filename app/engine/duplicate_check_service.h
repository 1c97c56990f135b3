#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "engine/match_result.h"
#include "models/employee.h"

// Warns that a person being entered may already exist.
class DuplicateCheckService {
public:
    // The best match with a certain score (0.9 or more), leaving out the person being edited;
    // none for a name of 2 characters or fewer.
    static std::optional<MatchResult> findPossibleDuplicate(const QString& name,
                                                            const QList<Employee>& persons,
                                                            std::optional<qint64> editingId = {});
};
