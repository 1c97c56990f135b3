#include "engine/name_matcher.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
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

// The query tokens of one call, with what each name token found among them. The best match of
// a name token depends only on that token and the query, so it is worked out once per call
// even when many persons share a first name. Repeated query words are compared once: the
// first occurrence is the one the scan would pick.
class QueryIndex {
public:
    explicit QueryIndex(const QStringList& tokens)
    {
        QHash<QString, qsizetype> seen;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (!seen.contains(tokens[i])) {
                seen.insert(tokens[i], i);
                m_unique.append(tokens[i]);
                m_firstIndex.append(i);
            }
        }
    }

    bool isEmpty() const { return m_unique.isEmpty(); }

    // The highest similarity (strictly higher replaces, so the earliest best wins) and the
    // index of that query token; -1 when nothing is above 0.
    std::pair<double, qsizetype> best(const QString& token)
    {
        const auto known = m_memo.constFind(token);
        if (known != m_memo.cend()) {
            return *known;
        }
        double best = 0;
        qsizetype bestIndex = -1;
        for (qsizetype i = 0; i < m_unique.size(); ++i) {
            const QString& query = m_unique[i];
            // The length difference alone bounds the similarity from above.
            const qsizetype longest = std::max(token.size(), query.size());
            const double bound =
                longest == 0
                    ? 1.0
                    : 1.0 - double(std::abs(token.size() - query.size())) / double(longest);
            if (bound <= best) {
                continue;
            }
            const double s = NameMatcher::similarity(token, query);
            if (s > best) {
                best = s;
                bestIndex = m_firstIndex[i];
            }
        }
        const std::pair<double, qsizetype> result{best, bestIndex};
        m_memo.insert(token, result);
        return result;
    }

private:
    QStringList m_unique;
    QList<qsizetype> m_firstIndex;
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
