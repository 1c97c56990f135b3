#include "engine/name_matcher.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "utils/turkish_text.h"

namespace {

// An identity number needs this many digits before it is trusted inside a text.
constexpr int kMinIdDigits = 5;
// Name tokens longer than this need a closer similarity to count as a hit.
constexpr int kShortToken = 3;
constexpr double kLongTokenHit = 0.8;
constexpr double kShortTokenHit = 0.75;
// What a near-miss token still adds, relative to its similarity.
constexpr double kMissWeight = 0.3;
// Bonus for matched tokens that stand close together in the text.
constexpr double kNearBonus = 0.05;

QStringList splitTokens(const QString& normalized)
{
    return normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

QString NameMatcher::normalize(const QString& text)
{
    return TurkishText::foldWords(text);
}

int NameMatcher::levenshtein(const QString& a, const QString& b)
{
    // Two rows, as long as the shorter text.
    const QString& longer = a.size() >= b.size() ? a : b;
    const QString& shorter = a.size() >= b.size() ? b : a;
    const qsizetype n = shorter.size();
    std::vector<int> previous(n + 1);
    std::vector<int> current(n + 1);
    for (qsizetype j = 0; j <= n; ++j) {
        previous[j] = int(j);
    }
    for (qsizetype i = 1; i <= longer.size(); ++i) {
        current[0] = int(i);
        const QChar c = longer.at(i - 1);
        for (qsizetype j = 1; j <= n; ++j) {
            const int substitution = previous[j - 1] + (c == shorter.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[n];
}

double NameMatcher::similarity(const QString& a, const QString& b)
{
    if (a == b) {
        return 1.0;
    }
    const qsizetype longest = std::max(a.size(), b.size());
    if (longest == 0) {
        return 1.0;
    }
    return 1.0 - double(levenshtein(a, b)) / double(longest);
}

namespace {

// The edit distance of a and b when it is at most `bound`; bound + 1 when it is larger. Only
// the cells within `bound` of the diagonal can hold a distance that small, so the two rows are
// filled there alone, and the work stops at the first row whose every cell is past the bound
// (the distance never shrinks from one row to the next).
int boundedLevenshtein(const QString& a, const QString& b, int bound)
{
    const QString& longer = a.size() >= b.size() ? a : b;
    const QString& shorter = a.size() >= b.size() ? b : a;
    const int n = int(longer.size());
    const int m = int(shorter.size());
    const int over = bound + 1;
    if (n - m > bound) {
        return over;
    }
    const QChar* s = longer.constData();
    const QChar* t = shorter.constData();
    // Two rows as long as the shorter text, plus one cell that closes the band on the right.
    constexpr int kStackCells = 64;
    int stackCells[2 * (kStackCells + 2)];
    std::vector<int> heapCells;
    int* cells = stackCells;
    if (m > kStackCells) {
        heapCells.resize(2 * size_t(m + 2));
        cells = heapCells.data();
    }
    int* previous = cells;
    int* current = cells + m + 2;
    for (int j = 0; j <= m; ++j) {
        previous[j] = j <= bound ? j : over;
    }
    previous[m + 1] = over;
    for (int i = 1; i <= n; ++i) {
        const int low = std::max(1, i - bound);
        const int high = std::min(m, i + bound);
        current[low - 1] = low == 1 && i <= bound ? i : over;
        int rowMin = current[low - 1];
        const QChar c = s[i - 1];
        for (int j = low; j <= high; ++j) {
            const int substitution = previous[j - 1] + (c == t[j - 1] ? 0 : 1);
            const int value = std::min({previous[j] + 1, current[j - 1] + 1, substitution, over});
            current[j] = value;
            rowMin = std::min(rowMin, value);
        }
        current[high + 1] = over;
        if (rowMin > bound) {
            return over;
        }
        std::swap(previous, current);
    }
    return std::min(previous[m], over);
}

// The largest distance at which a pair whose longer token has `longest` characters still
// reaches `floor` (0 to 1) by the similarity formula. Worked out with the formula itself, so
// the rounding agrees with NameMatcher::similarity.
int largestDistanceReaching(double floor, qsizetype longest)
{
    const auto similarityAt = [longest](qsizetype d) { return 1.0 - double(d) / double(longest); };
    qsizetype d = std::clamp(qsizetype((1.0 - floor) * double(longest)), qsizetype(0), longest);
    while (d > 0 && similarityAt(d) < floor) {
        --d;
    }
    while (d < longest && similarityAt(d + 1) >= floor) {
        ++d;
    }
    return int(d);
}

// How often a token holds each of a-z and 0-9, with one count shared by all other characters
// (which normalised tokens do not hold). Two tokens need at least as many edits as the longer
// one has characters beyond those they hold in common, so comparing the counts rules most
// pairs out before their distance is worked out.
class LetterCounts {
public:
    explicit LetterCounts(const QString& token)
    {
        m_counts.fill(0);
        // Counts stop at 255; a longer token is never ruled out this way.
        m_usable = token.size() <= 255;
        if (!m_usable) {
            return;
        }
        for (const QChar c : token) {
            const char16_t u = c.unicode();
            const int slot = u >= u'a' && u <= u'z'   ? u - u'a'
                             : u >= u'0' && u <= u'9' ? 26 + (u - u'0')
                                                      : 36;
            ++m_counts[slot];
        }
    }

    // A lower bound of the edit distance of the two tokens, the longer having `longest`
    // characters.
    int distanceAtLeast(const LetterCounts& other, qsizetype longest) const
    {
        if (!m_usable || !other.m_usable) {
            return 0;
        }
        int common = 0;
        for (size_t i = 0; i < m_counts.size(); ++i) {
            common += std::min(m_counts[i], other.m_counts[i]);
        }
        return int(longest) - common;
    }

private:
    std::array<quint8, 40> m_counts;
    bool m_usable = true;
};

// The query tokens of one call, with what each name token found among them. The best match of
// a name token depends only on that token and the query, so it is worked out once per call
// even when many persons share a first name. Repeated query words are compared once: the
// first occurrence is the one the scan would pick.
//
// The result is the plain scan's: the highest similarity, and among equal ones the earliest
// query token. To get there with little work, an equal token is looked up directly, the other
// tokens are visited by length, closest length first, lengths that cannot beat the best so
// far are passed over, and each distance is only computed as far as it could still win.
class QueryIndex {
public:
    explicit QueryIndex(const QStringList& tokens)
    {
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QString& token = tokens[i];
            if (m_firstIndex.contains(token)) {
                continue;
            }
            m_firstIndex.insert(token, i);
            if (m_byLength.size() <= token.size()) {
                m_byLength.resize(token.size() + 1);
            }
            m_byLength[token.size()].append({token, i, LetterCounts(token)});
        }
    }

    bool isEmpty() const { return m_firstIndex.isEmpty(); }

    // The highest similarity (the earliest of equal best ones) and the index of that query
    // token; -1 when nothing is above 0.
    std::pair<double, qsizetype> best(const QString& token)
    {
        const auto known = m_memo.constFind(token);
        if (known != m_memo.cend()) {
            return *known;
        }
        std::pair<double, qsizetype> result = search(token);
        m_memo.insert(token, result);
        return result;
    }

private:
    struct Entry {
        QString token;
        qsizetype index;
        LetterCounts counts;
    };

    std::pair<double, qsizetype> search(const QString& token) const
    {
        // Only an equal token reaches 1, and the first occurrence of it is the one kept.
        const auto equal = m_firstIndex.constFind(token);
        if (equal != m_firstIndex.cend()) {
            return {1.0, *equal};
        }
        const qsizetype n = token.size();
        const LetterCounts counts(token);
        const qsizetype lengths = m_byLength.size();
        double best = 0;
        qsizetype bestIndex = -1;
        for (qsizetype gap = 0; gap <= std::max(n, lengths); ++gap) {
            // The longer side bounds both, and the bound only falls as the gap grows.
            if (bestIndex >= 0 && 1.0 - double(gap) / double(n + gap) < best) {
                break;
            }
            const qsizetype candidates[] = {n - gap, n + gap};
            for (int side = 0; side < (gap == 0 ? 1 : 2); ++side) {
                const qsizetype length = candidates[side];
                if (length < 0 || length >= lengths || m_byLength[length].isEmpty()) {
                    continue;
                }
                const qsizetype longest = std::max(n, length);
                if (longest == 0) {
                    continue;  // two empty tokens are equal, found above
                }
                const double bound = 1.0 - double(gap) / double(longest);
                // A length whose bound is below the best cannot win, and at the bound itself
                // only an earlier token could take the place.
                if (bestIndex >= 0 && bound < best) {
                    continue;
                }
                int reach = bestIndex >= 0 ? largestDistanceReaching(best, longest) : int(longest);
                for (const Entry& entry : m_byLength[length]) {
                    if (bestIndex >= 0 && bound == best && entry.index > bestIndex) {
                        break;  // entries come in query order
                    }
                    if (counts.distanceAtLeast(entry.counts, longest) > reach) {
                        continue;
                    }
                    const int distance = boundedLevenshtein(token, entry.token, reach);
                    if (distance > reach) {
                        continue;
                    }
                    const double s = 1.0 - double(distance) / double(longest);
                    if (s > best || (bestIndex >= 0 && s == best && entry.index < bestIndex)) {
                        best = s;
                        bestIndex = entry.index;
                        reach = largestDistanceReaching(best, longest);
                    }
                }
            }
        }
        if (best <= 0) {
            return {0.0, -1};
        }
        return {best, bestIndex};
    }

    QHash<QString, qsizetype> m_firstIndex;
    // Distinct tokens by length, each list in query order.
    QList<QList<Entry>> m_byLength;
    QHash<QString, std::pair<double, qsizetype>> m_memo;
};

double scoreWithIndex(const QString& name, QueryIndex& query)
{
    QStringList nameTokens = splitTokens(NameMatcher::normalize(name));
    nameTokens.removeIf([](const QString& token) { return token.size() < 2; });
    if (nameTokens.isEmpty() || query.isEmpty()) {
        return 0.0;
    }
    double sum = 0;
    std::vector<qsizetype> hitIndexes;
    for (const QString& token : nameTokens) {
        const auto [best, bestIndex] = query.best(token);
        const double threshold = token.size() > kShortToken ? kLongTokenHit : kShortTokenHit;
        if (bestIndex >= 0 && best >= threshold) {
            sum += best;
            hitIndexes.push_back(bestIndex);
        } else {
            sum += kMissWeight * best;
        }
    }
    const double average = sum / double(nameTokens.size());
    if (hitIndexes.size() >= 2) {
        const auto [low, high] = std::minmax_element(hitIndexes.begin(), hitIndexes.end());
        if (qsizetype(*high - *low) <= qsizetype(hitIndexes.size())) {
            return std::clamp(average + kNearBonus, 0.0, 1.0);
        }
    }
    return average;
}

}  // namespace

double NameMatcher::scoreName(const QString& name, const QStringList& queryTokens)
{
    QueryIndex query(queryTokens);
    return scoreWithIndex(name, query);
}

QString NameMatcher::digitsOnly(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return digits;
}

QList<MatchResult> NameMatcher::rank(const QString& text, const QList<Employee>& persons)
{
    QueryIndex query(splitTokens(normalize(text)));
    const QString textDigits = digitsOnly(text);
    QList<MatchResult> results;
    for (const Employee& person : persons) {
        double score = 0;
        const QString id = digitsOnly(person.idNumber);
        if (id.size() >= kMinIdDigits && textDigits.contains(id)) {
            score = 1.0;
        } else {
            score = std::max(score, scoreWithIndex(person.fullName, query));
            for (const QString& alias : person.aliases) {
                score = std::max(score, scoreWithIndex(alias, query));
            }
        }
        if (score > 0) {
            results.append({person, score});
        }
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const MatchResult& a, const MatchResult& b) { return a.score > b.score; });
    return results;
}

std::optional<MatchResult> NameMatcher::bestMatch(const QString& text,
                                                  const QList<Employee>& persons)
{
    const QList<MatchResult> ranking = rank(text, persons);
    if (ranking.isEmpty()) {
        return std::nullopt;
    }
    return ranking.first();
}

std::optional<QString> NameMatcher::extractNameCandidate(const QString& text)
{
    // Unicode case folding pairs I with i only, so the Turkish capitals İ and I of the labels
    // ("İsim", "ÇALIŞAN") are spelled out.
    static const QRegularExpression pattern(
        QStringLiteral("(?:ad[ıi]?\\s*soyad[ıi]?|[iİ]s[iİ]m|katilimci|kat[ıI]l[ıI]mc[ıI]|personel|"
                       "calisan|çal[ıI]şan)"
                       "\\s*[:.\\-]\\s*"
                       "([A-Za-zÇĞİÖŞÜçğıöşü]{2,}(?:\\s+[A-Za-zÇĞİÖŞÜçğıöşü]{2,}){1,2})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).trimmed();
}
