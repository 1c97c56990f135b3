#pragma once

#include <QList>

#include <optional>

#include "models/servis_talebi.h"

// Whether a piece of equipment came back soon after a repair: the latest completion on it in
// the last 30 days. It only informs the editor; nothing is blocked or tagged by it.
class RepeatFailureService {
public:
    static constexpr qint64 kWindowMs = 30LL * 24 * 3600 * 1000;

    // `requests` in any order; on equal completion times the first one wins. A request finished
    // in the field but not billed does not count, nor does `excludeId` (the one being edited).
    static std::optional<ServisTalebi> findRecentCompleted(const QList<ServisTalebi>& requests,
                                                           std::optional<qint64> excludeId);
    static std::optional<ServisTalebi> findRecentCompleted(const QList<ServisTalebi>& requests,
                                                           std::optional<qint64> excludeId,
                                                           qint64 nowMs);
};
