#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "engine/plan_segment.h"

// Which planned segments look already archived: the same trimmed text (by content hash), or
// at least five words of which nine tenths are shared with one stored text.
class DuplicateFinder {
public:
    static constexpr int kMinWords = 5;
    static constexpr double kSimilar = 0.9;

    // The key the archive keeps of a text, by which the same text is known again: the SHA-256
    // of the trimmed text, in hex.
    static QString contentHash(const QString& text);
    // The normalized words of at least three letters.
    static QSet<QString> tokens(const QString& text);
    // The share of words two sets have in common; 0 when either is empty.
    static double jaccard(const QSet<QString>& a, const QSet<QString>& b);
    // Positions in the plan of the segments that match a stored hash or text.
    static QSet<int> marks(const QList<PlanSegment>& plan, const QSet<QString>& storedHashes,
                           const QStringList& storedTexts);
};
