/*
 * Matches and groups the catalogue's topics in plain passes over the whole list, with no index or
 * stored state. Both sides of a search go through NameMatcher::normalize, and a word also matches
 * inside a longer one.
 */
#include "content/help_search_service.h"

#include "content/help_catalogue.h"
#include "engine/name_matcher.h"

namespace {

bool containsAll(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (!text.contains(word)) {
            return false;
        }
    }
    return true;
}

}  // namespace

QList<HelpTopic> HelpSearchService::search(const QString& query)
{
    const QStringList words = NameMatcher::normalize(query).split(u' ', Qt::SkipEmptyParts);
    // containsAll() accepts an empty word list, so a blank query would otherwise return every
    // topic.
    if (words.isEmpty()) {
        return {};
    }
    QList<HelpTopic> byTitle;
    QList<HelpTopic> byKeywords;
    for (const HelpTopic& topic : HelpCatalogue::topics()) {
        if (containsAll(NameMatcher::normalize(topic.title), words)) {
            byTitle.append(topic);
        } else if (containsAll(
                       NameMatcher::normalize(topic.category + u' ' + topic.keywords.join(u' ')),
                       words)) {
            byKeywords.append(topic);
        }
    }
    // For ekle, the titles of the cari, malzeme, yapışkan not and yedekleme topics match; the kasa
    // topic follows by its keywords, though it stands before the last two in the catalogue.
    return byTitle + byKeywords;
}

QList<QPair<QString, QList<HelpTopic>>> HelpSearchService::byCategory()
{
    QList<QPair<QString, QList<HelpTopic>>> groups;
    for (const HelpTopic& topic : HelpCatalogue::topics()) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& group) { return group.first == topic.category; });
        if (it == groups.end()) {
            groups.append({topic.category, {topic}});
        } else {
            it->second.append(topic);
        }
    }
    return groups;
}
