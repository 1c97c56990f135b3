#include "engine/smart_search.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include "engine/category_store.h"
#include "engine/name_matcher.h"

namespace {

constexpr int kRecentLimit = 20;

QSet<QString> wordsOf(const QString& normalized)
{
    QSet<QString> words;
    for (const QString& word : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.insert(word);
    }
    return words;
}

bool containsAny(const QString& text, std::initializer_list<const char*> parts)
{
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* part) { return text.contains(QLatin1String(part)); });
}

std::optional<Employee> detectPerson(const QSet<QString>& queryWords,
                                     const QList<Employee>& persons)
{
    std::optional<Employee> best;
    int bestCount = 0;
    for (const Employee& person : persons) {
        int count = 0;
        for (const QString& word : wordsOf(NameMatcher::normalize(person.fullName))) {
            if (word.size() >= 3 && queryWords.contains(word)) {
                ++count;
            }
        }
        // A later person wins only with more matching words.
        if (count > bestCount) {
            bestCount = count;
            best = person;
        }
    }
    return best;
}

std::optional<QString> detectType(const QSet<QString>& queryWords, const QString& normalized)
{
    for (const DocCategory& category : CategoryStore::categories()) {
        const QSet<QString> nameWords = wordsOf(NameMatcher::normalize(category.name));
        const bool byName = std::any_of(nameWords.begin(), nameWords.end(),
                                        [&](const QString& w) { return queryWords.contains(w); });
        const bool byKeyword =
            std::any_of(category.keywords.begin(), category.keywords.end(), [&](const QString& k) {
                const QString folded = NameMatcher::normalize(k);
                return !folded.isEmpty() && normalized.contains(folded);
            });
        if (byName || byKeyword) {
            return category.name;
        }
    }
    return std::nullopt;
}

int yearOf(const DocumentRecord& document)
{
    return QDateTime::fromMSecsSinceEpoch(document.documentDate.value_or(document.createdAt))
        .date()
        .year();
}

}  // namespace

SmartSearch::Index::Index(const QList<DocumentRecord>& documents)
{
    m_folded.reserve(documents.size());
    for (const DocumentRecord& document : documents) {
        // One text per document, the parts kept apart so no match spans two of them.
        m_folded.append(NameMatcher::normalize(document.title) + QLatin1Char('\n') +
                        NameMatcher::normalize(document.textContent) + QLatin1Char('\n') +
                        NameMatcher::normalize(document.docType));
    }
}

bool SmartSearch::Index::contains(qsizetype i, const QString& folded) const
{
    return m_folded.at(i).contains(folded);
}

SmartSearchResult SmartSearch::run(const QString& query, const QList<Employee>& persons,
                                   const QList<DocumentRecord>& documents)
{
    return run(query, persons, documents, Index(documents));
}

SmartSearchResult SmartSearch::run(const QString& query, const QList<Employee>& persons,
                                   const QList<DocumentRecord>& documents, const Index& index)
{
    if (index.size() != documents.size()) {
        return run(query, persons, documents, Index(documents));
    }
    const QString q = query.trimmed();
    const QString n = NameMatcher::normalize(q);
    if (n.isEmpty()) {
        return {};
    }
    const QSet<QString> queryWords = wordsOf(n);
    const std::optional<Employee> person = detectPerson(queryWords, persons);
    const bool missing = n.contains(QLatin1String("eksik"));
    const bool expiry =
        containsAny(n, {"sure", "bitecek", "dolan", "dolacak", "gecmis", "bitiyor"});
    const bool recent =
        n.contains(QLatin1String("son")) && containsAny(n, {"yukl", "ekle", "eklenen", "gelen"});
    static const QRegularExpression yearPattern(QStringLiteral("20\\d{2}"));
    const QRegularExpressionMatch yearMatch = yearPattern.match(q);
    // 0 for none: a matched year is always 2000 or later.
    const int year = yearMatch.hasMatch() ? yearMatch.captured().toInt() : 0;
    const std::optional<QString> type = detectType(queryWords, n);

    QList<DocumentRecord> found = documents;
    QStringList labels;
    if (person) {
        found.removeIf([&](const DocumentRecord& d) { return d.employeeId != person->id; });
        labels.append(person->fullName);
        if (missing) {
            QSet<QString> held;
            for (const DocumentRecord& d : found) {
                held.insert(d.docType);
            }
            SmartSearchResult result;
            result.summary = person->fullName + QStringLiteral(" — eksik belgeler");
            for (const QString& tracked : CategoryStore::trackedNames()) {
                if (!held.contains(tracked)) {
                    result.missingTypes.append(tracked);
                }
            }
            result.person = person;
            return result;
        }
    }
    if (type) {
        found.removeIf([&](const DocumentRecord& d) { return d.docType != *type; });
        labels.append(*type);
    }
    if (year != 0) {
        found.removeIf([&](const DocumentRecord& d) { return yearOf(d) != year; });
        labels.append(QString::number(year));
    }
    if (expiry) {
        found.removeIf([](const DocumentRecord& d) { return !d.expiryDate; });
        std::stable_sort(found.begin(), found.end(),
                         [](const DocumentRecord& a, const DocumentRecord& b) {
                             return *a.expiryDate < *b.expiryDate;
                         });
        labels.append(QStringLiteral("süresi dolan/dolacak"));
    } else if (recent) {
        std::stable_sort(found.begin(), found.end(),
                         [](const DocumentRecord& a, const DocumentRecord& b) {
                             return a.createdAt > b.createdAt;
                         });
        if (found.size() > kRecentLimit) {
            found.resize(kRecentLimit);
        }
        labels.append(QStringLiteral("son eklenenler"));
    }

    SmartSearchResult result;
    if (!person && !type && year == 0 && !expiry && !recent) {
        result.summary = QStringLiteral("\"") + q + QStringLiteral("\" içeren belgeler");
        for (qsizetype i = 0; i < documents.size(); ++i) {
            if (index.contains(i, n)) {
                result.documents.append(documents.at(i));
            }
        }
        return result;
    }
    result.summary = labels.join(QStringLiteral(" · "));
    result.documents = found;
    result.person = person;
    return result;
}
