#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "engine/match_result.h"
#include "engine/segment_confidence.h"
#include "engine/source_doc.h"

// Consecutive pages of one source document that become one archived document.
class PlanSegment {
public:
    SourceDoc source;
    QList<int> pageIndexes;  // zero-based, ascending
    std::optional<qint64> employeeId;
    std::optional<MatchResult> match;  // the match that assigned the person

    // The texts of the segment's pages joined with "\n".
    QString combinedText() const;
    SegmentConfidence confidence() const;
};
