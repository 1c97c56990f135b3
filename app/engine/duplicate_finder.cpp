#include "engine/duplicate_finder.h"

#include <QCryptographicHash>

#include <algorithm>
#include <vector>

#include "engine/name_matcher.h"

namespace {

// Calls `take` with each word of at least three letters of the normalized text.
template <typename Take>
void forEachWord(const QString& text, Take take)
{
    const QString normalized = NameMatcher::normalize(text);
    const QStringView view(normalized);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= view.size(); ++i) {
        if (i == view.size() || view.at(i) == QLatin1Char(' ')) {
            if (i - start >= 3) {
                take(view.sliced(start, i - start));
            }
            start = i + 1;
        }
    }
}

// A text's words as sorted, distinct hashes: the stored archive is compared as numbers, so
// tens of thousands of texts are read without a set of strings each.
using WordHashes = std::vector<size_t>;

WordHashes sorted(WordHashes hashes)
{
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    return hashes;
}

WordHashes wordHashes(const QString& text)
{
    WordHashes hashes;
    forEachWord(text, [&hashes](QStringView word) { hashes.push_back(qHash(word)); });
    return sorted(std::move(hashes));
}

// The share of words in common, or 0 when the sizes alone rule out `least`.
double jaccardOf(const WordHashes& a, const WordHashes& b, double least)
{
    // The list form: the two-argument minmax keeps references to the temporary sizes.
    const auto [small, large] = std::minmax({a.size(), b.size()});
    if (small == 0 || double(small) < least * double(large)) {
        return 0;
    }
    size_t shared = 0;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend() && j != b.cend();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return double(shared) / double(a.size() + b.size() - shared);
}
}  // namespace

QString DuplicateFinder::contentHash(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex());
}

QSet<QString> DuplicateFinder::tokens(const QString& text)
{
    QSet<QString> words;
    forEachWord(text, [&words](QStringView word) { words.insert(word.toString()); });
    return words;
}

double DuplicateFinder::jaccard(const QSet<QString>& a, const QSet<QString>& b)
{
    const auto hashesOf = [](const QSet<QString>& words) {
        WordHashes hashes;
        for (const QString& word : words) {
            hashes.push_back(qHash(QStringView(word)));
        }
        return sorted(std::move(hashes));
    };
    return jaccardOf(hashesOf(a), hashesOf(b), 0);
}

QSet<int> DuplicateFinder::marks(const QList<PlanSegment>& plan, const QSet<QString>& storedHashes,
                                 const QStringList& storedTexts)
{
    // Read only when a segment is not known by its hash and has words enough.
    std::vector<WordHashes> storedWords;
    bool storedRead = false;
    QSet<int> found;
    for (int position = 0; position < plan.size(); ++position) {
        const QString text = plan.at(position).combinedText();
        // An empty text hashes like every other empty text; stored empty texts are not kept.
        if (text.trimmed().isEmpty()) {
            continue;
        }
        if (storedHashes.contains(contentHash(text))) {
            found.insert(position);
            continue;
        }
        const WordHashes words = wordHashes(text);
        if (words.size() < size_t(kMinWords)) {
            continue;
        }
        if (!storedRead) {
            storedWords.reserve(size_t(storedTexts.size()));
            for (const QString& stored : storedTexts) {
                storedWords.push_back(wordHashes(stored));
            }
            storedRead = true;
        }
        for (const WordHashes& stored : storedWords) {
            if (jaccardOf(words, stored, kSimilar) >= kSimilar) {
                found.insert(position);
                break;
            }
        }
    }
    return found;
}
