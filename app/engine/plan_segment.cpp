#include "engine/plan_segment.h"

#include <QStringList>

#include "engine/name_matcher.h"

QString PlanSegment::combinedText() const
{
    QStringList texts;
    texts.reserve(pageIndexes.size());
    for (int index : pageIndexes) {
        texts.append(source.pageTexts.value(index));
    }
    return texts.join(QLatin1Char('\n'));
}

SegmentConfidence PlanSegment::confidence() const
{
    // A document without text is marked for reading by eye, even when its file name matched.
    if (source.looksScanned()) {
        return SegmentConfidence::needsOcr;
    }
    if (!employeeId || !match) {
        return SegmentConfidence::unassigned;
    }
    if (match->score >= NameMatcher::kCertainThreshold) {
        return SegmentConfidence::high;
    }
    if (match->score >= NameMatcher::kAcceptThreshold) {
        return SegmentConfidence::medium;
    }
    return SegmentConfidence::low;
}
