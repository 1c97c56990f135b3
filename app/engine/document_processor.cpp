/*
 * Turns each source into segments of page indexes that keep the page order. planOne scores the
 * file name first; only when that falls short does it match the pages one by one, and the number
 * of distinct persons found decides between one segment and a split. Either way each page index
 * lands in exactly one segment. Sources are planned independently, so one source's matches never
 * influence another's.
 */
#include "engine/document_processor.h"

#include <QSet>

#include <numeric>
#include <vector>

#include "engine/name_matcher.h"

namespace {

PlanSegment wholeDocument(const SourceDoc& source, const std::optional<MatchResult>& match)
{
    PlanSegment segment;
    segment.source = source;
    segment.pageIndexes.resize(source.pageTexts.size());
    std::iota(segment.pageIndexes.begin(), segment.pageIndexes.end(), 0);
    if (match) {
        segment.employeeId = match->employee.id;
        segment.match = match;
    }
    return segment;
}

}  // namespace

QList<PlanSegment> DocumentProcessor::buildPlan(const QList<SourceDoc>& sources,
                                                const QList<Employee>& persons)
{
    QList<PlanSegment> plan;
    for (const SourceDoc& source : sources) {
        plan.append(planOne(source, persons));
    }
    return plan;
}

QList<PlanSegment> DocumentProcessor::planOne(const SourceDoc& source,
                                              const QList<Employee>& persons)
{
    // One ranking of the file name settles the whole file before any page is read.
    std::optional<MatchResult> byName = NameMatcher::bestMatch(source.name, persons);
    if (byName && byName->score >= NameMatcher::kFileNameThreshold) {
        return {wholeDocument(source, byName)};
    }

    std::vector<std::optional<MatchResult>> pageMatches;
    pageMatches.reserve(source.pageTexts.size());
    QSet<qint64> personIds;
    for (const QString& text : source.pageTexts) {
        std::optional<MatchResult> best = NameMatcher::bestMatch(text, persons);
        // A match below the threshold is dropped here, so the page counts as unmatched in both
        // steps that follow.
        if (best && best->score < NameMatcher::kAcceptThreshold) {
            best.reset();
        }
        if (best && best->employee.id) {
            personIds.insert(*best->employee.id);
        }
        pageMatches.push_back(std::move(best));
    }

    // Pages without a match do not stand against a single person: the whole file goes to the first
    // accepted match, or to nobody when there is none.
    if (personIds.size() <= 1) {
        std::optional<MatchResult> first;
        for (const auto& match : pageMatches) {
            if (match) {
                first = match;
                break;
            }
        }
        return {wholeDocument(source, first)};
    }

    QList<PlanSegment> segments;
    for (int page = 0; page < int(pageMatches.size()); ++page) {
        const std::optional<MatchResult>& match = pageMatches[page];
        PlanSegment* current = segments.isEmpty() ? nullptr : &segments.last();
        // An unmatched page stays with the open segment, but unmatched pages at the start form a
        // segment without a person, because an empty employeeId never continues into a match.
        // Pages none, A, none, B, A give [0], [1, 2], [3], [4].
        const bool continues =
            current &&
            (!match || (current->employeeId && current->employeeId == match->employee.id));
        if (continues) {
            current->pageIndexes.append(page);
            continue;
        }
        PlanSegment opened;
        opened.source = source;
        opened.pageIndexes = {page};
        if (match) {
            opened.employeeId = match->employee.id;
            opened.match = match;
        }
        segments.append(opened);
    }
    return segments;
}
