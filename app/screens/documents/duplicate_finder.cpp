/*
 * Finds the plan's segments that seem to be archived already, first by an equal content hash, then
 * by the share of words in common with a stored text. marks returns positions in the plan, so they
 * hold only for that order.
 */
#include "screens/documents/duplicate_finder.h"

#include "engine/name_matcher.h"
#include "providers/app_state.h"

QSet<QString> DuplicateFinder::tokens(const QString& text)
{
    QSet<QString> words;
    const QString normalized = NameMatcher::normalize(text);
    for (const QString& word : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Shorter words are left out, and a repeated word counts once.
        if (word.size() >= 3) {
            words.insert(word);
        }
    }
    return words;
}

double DuplicateFinder::jaccard(const QSet<QString>& a, const QSet<QString>& b)
{
    // An empty side means no likeness; two empty sets would divide 0 by 0 below.
    if (a.isEmpty() || b.isEmpty()) {
        return 0;
    }
    qsizetype shared = 0;
    for (const QString& word : a) {
        if (b.contains(word)) {
            ++shared;
        }
    }
    // Shared words over all distinct ones: sets of 4 and 5 words with 3 in common give 3 / (4 + 5
    // - 3) = 0.5.
    return static_cast<double>(shared) / static_cast<double>(a.size() + b.size() - shared);
}

QSet<int> DuplicateFinder::marks(const QList<PlanSegment>& plan, const QSet<QString>& storedHashes,
                                 const QStringList& storedTexts)
{
    QList<QSet<QString>> storedWords;
    storedWords.reserve(storedTexts.size());
    for (const QString& text : storedTexts) {
        storedWords.append(tokens(text));
    }
    QSet<int> found;
    for (int position = 0; position < plan.size(); ++position) {
        const QString text = plan.at(position).combinedText();
        // An empty text hashes like every other empty text; stored empty texts are not kept.
        if (text.trimmed().isEmpty()) {
            continue;
        }
        if (storedHashes.contains(AppState::contentHash(text))) {
            found.insert(position);
            continue;
        }
        const QSet<QString> words = tokens(text);
        // With fewer distinct words than this, only an equal hash can mark a segment.
        if (words.size() < kMinWords) {
            continue;
        }
        for (const QSet<QString>& stored : std::as_const(storedWords)) {
            if (jaccard(words, stored) >= kSimilar) {
                found.insert(position);
                break;
            }
        }
    }
    return found;
}
