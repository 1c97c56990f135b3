/*
 * Answers a typed question by turning it into filters over a document list. The shorter run
 * overloads fill in the index and the catalogue and end in the longest one, which normalizes the
 * question, looks for a person, a type, a year and expiry or recency words, and narrows a list of
 * positions by each one found. Records are copied only for the final result. Index is used when no
 * filter was recognized: it holds the folded text of the documents in one buffer, and its
 * positions must follow the order of the document list.
 */
#include "engine/smart_search.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/category_store.h"
#include "engine/name_matcher.h"
#include "utils/turkish_text.h"

namespace {

constexpr int kRecentLimit = 20;

// Splits at blanks; a repeated word is kept once, so it cannot count twice in detectPerson.
QSet<QString> wordsOf(const QString& normalized)
{
    QSet<QString> words;
    for (const QString& word : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.insert(word);
    }
    return words;
}

// Looks for parts anywhere in the text, not for whole words, so "sure" also matches "suresi". The
// parts must already be in folded form.
bool containsAny(const QString& text, std::initializer_list<const char*> parts)
{
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* part) { return text.contains(QLatin1String(part)); });
}

// Picks the person whose name shares the most whole words with the question. For the words "ahmet"
// and "yilmaz", Ahmet Kaya scores 1 and Ahmet Yilmaz scores 2 and wins; with no shared word the
// result is empty.
std::optional<Employee> detectPerson(const QSet<QString>& queryWords,
                                     const QList<Employee>& persons)
{
    std::optional<Employee> best;
    int bestCount = 0;
    for (const Employee& person : persons) {
        int count = 0;
        for (const QString& word : wordsOf(NameMatcher::normalize(person.fullName))) {
            // Name words of one or two characters do not count, as they would match too easily.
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

// The first matching category in catalogue order wins, not the best one. One whole word of its
// name is enough, while a keyword may match anywhere in the question, even across words.
std::optional<QString> detectType(const QSet<QString>& queryWords, const QString& normalized,
                                  const QList<DocCategory>& catalogue)
{
    for (const DocCategory& category : catalogue) {
        const QSet<QString> nameWords = wordsOf(NameMatcher::normalize(category.name));
        const bool byName = std::any_of(nameWords.begin(), nameWords.end(),
                                        [&](const QString& w) { return queryWords.contains(w); });
        const bool byKeyword =
            std::any_of(category.keywords.begin(), category.keywords.end(), [&](const QString& k) {
                const QString folded = NameMatcher::normalize(k);
                // Every string contains the empty string, so a keyword that folds to nothing would
                // match each question.
                return !folded.isEmpty() && normalized.contains(folded);
            });
        if (byName || byKeyword) {
            return category.name;
        }
    }
    return std::nullopt;
}

// The year in local time of the document's own date, or of its creation when it has none.
int yearOf(const DocumentRecord& document)
{
    return QDateTime::fromMSecsSinceEpoch(document.documentDate.value_or(document.createdAt))
        .date()
        .year();
}

}  // namespace

SmartSearch::Index::Index(const QList<DocumentRecord>& documents)
{
    m_starts.reserve(documents.size());
    for (const DocumentRecord& document : documents) {
        append(document.title, document.textContent, document.docType);
    }
}

void SmartSearch::Index::append(QStringView title, QStringView text, QStringView type)
{
    // Taken before the parts are added, so it points at the title's first byte. Folded parts "a
    // b", "c" and "d" become "a b\nc\nd\n", 8 bytes, and the next document starts 8 further on.
    m_starts.append(m_text.size());
    for (const QStringView part : {title, text, type}) {
        TurkishText::appendFoldedWords(part, m_text);
        m_text.append('\n');
    }
}

QString SmartSearch::Index::foldedTextAndTitle(qsizetype position) const
{
    // The view runs to the end of the whole buffer, not of this document; the first two line
    // breaks after the start bound the title and the text.
    const QByteArrayView document = QByteArrayView(m_text).sliced(m_starts.at(position));
    const qsizetype titleEnd = document.indexOf('\n');
    const QByteArrayView title = document.first(titleEnd);
    const QByteArrayView rest = document.sliced(titleEnd + 1);
    const QByteArrayView text = rest.first(rest.indexOf('\n'));
    // foldWords of the text, a blank and the title: the blank only between two non-empty parts.
    QString joined = QString::fromLatin1(text);
    if (!text.isEmpty() && !title.isEmpty()) {
        joined.append(QLatin1Char(' '));
    }
    joined.append(QLatin1String(title));
    return joined;
}

// Finds each document at most once, because after a hit the search jumps to the start of the next
// one. With starts 0, 8 and 20, a hit at 11 has 20 as the next start, so position 1 is added and
// the search resumes at 20.
QList<qsizetype> SmartSearch::Index::matching(const QString& folded, std::stop_token stop) const
{
    QList<qsizetype> found;
    const QByteArray needle = folded.toLatin1();
    // An empty needle would be found at once in every document.
    if (needle.isEmpty()) {
        return found;
    }
    const char* text = m_text.constData();
    const auto length = size_t(m_text.size());
    size_t from = 0;
    while (from < length && !stop.stop_requested()) {
        const void* hit = memmem(text + from, length - from, needle.constData(), needle.size());
        if (!hit) {
            break;
        }
        const auto at = qsizetype(static_cast<const char*>(hit) - text);
        // The document that holds the hit; the search goes on at the next one.
        const auto next = std::upper_bound(m_starts.cbegin(), m_starts.cend(), at);
        found.append(qsizetype(next - m_starts.cbegin()) - 1);
        from = next == m_starts.cend() ? length : size_t(*next);
    }
    return found;
}

SmartSearchResult SmartSearch::run(const QString& query, const QList<Employee>& persons,
                                   const QList<DocumentRecord>& documents)
{
    return run(query, persons, documents, Index(documents));
}

SmartSearchResult SmartSearch::run(const QString& query, const QList<Employee>& persons,
                                   const QList<DocumentRecord>& documents, const Index& index)
{
    return run(query, persons, documents, index, CategoryStore::categories());
}

SmartSearchResult SmartSearch::run(const QString& query, const QList<Employee>& persons,
                                   const QList<DocumentRecord>& documents, const Index& index,
                                   const QList<DocCategory>& catalogue, std::stop_token stop)
{
    // An index of another length cannot belong to these documents, so a new one is made; its size
    // then matches and the call repeats only once. Only the lengths are compared: the caller must
    // keep the order the same.
    if (index.size() != documents.size()) {
        return run(query, persons, documents, Index(documents), catalogue, stop);
    }
    // The trimmed question is kept as typed for the year and the summary; the word tests use the
    // normalized form.
    const QString q = query.trimmed();
    const QString n = NameMatcher::normalize(q);
    if (n.isEmpty()) {
        return {};
    }
    const QSet<QString> queryWords = wordsOf(n);
    const std::optional<Employee> person = detectPerson(queryWords, persons);
    // Acts only together with a person. Without one, and with no other filter, the question is
    // searched as free text.
    const bool missing = n.contains(QLatin1String("eksik"));
    const bool expiry =
        containsAny(n, {"sure", "bitecek", "dolan", "dolacak", "gecmis", "bitiyor"});
    // Needs both "son" and a word for adding or arriving, as in "son eklenenler".
    const bool recent =
        n.contains(QLatin1String("son")) && containsAny(n, {"yukl", "ekle", "eklenen", "gelen"});
    static const QRegularExpression yearPattern(QStringLiteral("20\\d{2}"));
    const QRegularExpressionMatch yearMatch = yearPattern.match(q);
    // 0 for none: a matched year is always 2000 or later.
    const int year = yearMatch.hasMatch() ? yearMatch.captured().toInt() : 0;
    const std::optional<QString> type = detectType(queryWords, n, catalogue);

    // Positions into `documents`: the records themselves are copied once, at the end.
    QList<qsizetype> found(documents.size());
    // Positions start in list order, and removeIf keeps that order for the filters that follow.
    std::iota(found.begin(), found.end(), qsizetype(0));
    // Does nothing once a stop is asked, so `found` may then be unfiltered and must not reach a
    // result; hence the stop checks before results are built.
    const auto keep = [&](auto&& wanted) {
        if (!stop.stop_requested()) {
            found.removeIf([&](qsizetype i) { return !wanted(documents.at(i)); });
        }
    };
    QStringList labels;
    if (person) {
        keep([&](const DocumentRecord& d) { return d.employeeId == person->id; });
        labels.append(person->fullName);
        // This answer returns early: a type, a year or expiry words in the same question have no
        // effect on it.
        if (missing) {
            // Without this check a skipped filter would count other people's documents as held by
            // this person.
            if (stop.stop_requested()) {
                return {};
            }
            QSet<QString> held;
            for (const qsizetype i : found) {
                held.insert(documents.at(i).docType);
            }
            SmartSearchResult result;
            result.summary = person->fullName + QStringLiteral(" — eksik belgeler");
            for (const DocCategory& category : catalogue) {
                if (category.tracked && !held.contains(category.name)) {
                    result.missingTypes.append(category.name);
                }
            }
            result.person = person;
            return result;
        }
    }
    if (type) {
        keep([&](const DocumentRecord& d) { return d.docType == *type; });
        labels.append(*type);
    }
    if (year != 0) {
        keep([&](const DocumentRecord& d) { return yearOf(d) == year; });
        labels.append(QString::number(year));
    }
    // Expiry words take precedence over recency words. No date is compared with today, so
    // documents already expired come first and later ones follow.
    if (expiry) {
        keep([](const DocumentRecord& d) { return d.expiryDate.has_value(); });
        std::stable_sort(found.begin(), found.end(), [&](qsizetype a, qsizetype b) {
            return *documents.at(a).expiryDate < *documents.at(b).expiryDate;
        });
        labels.append(QStringLiteral("süresi dolan/dolacak"));
    } else if (recent) {
        std::stable_sort(found.begin(), found.end(), [&](qsizetype a, qsizetype b) {
            return documents.at(a).createdAt > documents.at(b).createdAt;
        });
        // Cut only after sorting newest first and after the other filters: of 35 documents left,
        // the 20 newest remain.
        if (found.size() > kRecentLimit) {
            found.resize(kRecentLimit);
        }
        labels.append(QStringLiteral("son eklenenler"));
    }

    SmartSearchResult result;
    if (!person && !type && year == 0 && !expiry && !recent) {
        result.summary = QStringLiteral("\"") + q + QStringLiteral("\" içeren belgeler");
        const QList<qsizetype> matches = index.matching(n, stop);
        // A stopped search returns a partial list, which is dropped here instead of being shown as
        // complete.
        if (stop.stop_requested()) {
            return {};
        }
        result.documents.reserve(matches.size());
        for (const qsizetype i : matches) {
            result.documents.append(documents.at(i));
        }
        return result;
    }
    if (stop.stop_requested()) {
        return {};
    }
    result.summary = labels.join(QStringLiteral(" · "));
    result.documents.reserve(found.size());
    for (const qsizetype i : found) {
        result.documents.append(documents.at(i));
    }
    result.person = person;
    return result;
}
