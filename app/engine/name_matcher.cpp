#include "engine/name_matcher.h"

#include <QRegularExpression>

#include <algorithm>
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

double NameMatcher::scoreName(const QString& name, const QStringList& queryTokens)
{
    QStringList nameTokens = splitTokens(normalize(name));
    nameTokens.removeIf([](const QString& token) { return token.size() < 2; });
    if (nameTokens.isEmpty() || queryTokens.isEmpty()) {
        return 0.0;
    }
    double sum = 0;
    std::vector<qsizetype> hitIndexes;
    for (const QString& token : nameTokens) {
        double best = 0;
        qsizetype bestIndex = -1;
        for (qsizetype i = 0; i < queryTokens.size(); ++i) {
            const double s = similarity(token, queryTokens[i]);
            if (s > best) {
                best = s;
                bestIndex = i;
            }
        }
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
    const QStringList queryTokens = splitTokens(normalize(text));
    const QString textDigits = digitsOnly(text);
    QList<MatchResult> results;
    for (const Employee& person : persons) {
        double score = 0;
        const QString id = digitsOnly(person.idNumber);
        if (id.size() >= kMinIdDigits && textDigits.contains(id)) {
            score = 1.0;
        } else {
            score = std::max(score, scoreName(person.fullName, queryTokens));
            for (const QString& alias : person.aliases) {
                score = std::max(score, scoreName(alias, queryTokens));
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
    static const QRegularExpression pattern(
        QStringLiteral("(?:ad[ıi]?\\s*soyad[ıi]?|isim|katilimci|katılımcı|personel|calisan|çalışan)"
                       "\\s*[:.\\-]\\s*"
                       "([A-Za-zÇĞİÖŞÜçğıöşü]{2,}(?:\\s+[A-Za-zÇĞİÖŞÜçğıöşü]{2,}){1,2})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).trimmed();
}
