/*
 * Checks the help search and the help catalogue against each other using the program's real
 * topics, not samples. The expected ids, their order and the step counts are therefore catalogue
 * data, and adding, moving or renaming a topic means changing them here too. One parameterised
 * test covers the queries; two plain tests cover the grouping and the rules each topic must keep.
 */
#include <QSet>

#include <gtest/gtest.h>

#include "content/help_catalogue.h"
#include "content/help_search_service.h"

namespace {

// The query is UTF-8 text, decoded in the test; the ids are listed in the order the search must
// return them.
struct SearchCase {
    const char* query;
    QStringList ids;
};

QStringList idsOf(const QList<HelpTopic>& topics)
{
    QStringList ids;
    for (const HelpTopic& topic : topics) {
        ids.append(topic.id);
    }
    return ids;
}

class HelpSearchTest : public ::testing::TestWithParam<SearchCase> {};

// Whole lists are compared, so an extra, missing or misplaced topic fails. The query is added to
// the message to show which case it was.
TEST_P(HelpSearchTest, TitleMatchesComeBeforeKeywordMatchesInCatalogueOrder)
{
    const SearchCase c = GetParam();
    EXPECT_EQ(idsOf(HelpSearchService::search(QString::fromUtf8(c.query))), c.ids) << c.query;
}

// "Şifre" and "SIFRE!" must find the same topics, so case, Turkish letters and punctuation make no
// difference. Every word has to match: "nasıl" alone finds ten topics, yet "hakediş nasıl" finds
// none. A query with no letters or digits finds nothing rather than everything.
INSTANTIATE_TEST_SUITE_P(
    Queries, HelpSearchTest,
    ::testing::Values(SearchCase{"pin", {"pin-kilidi-kur", "pin-unuttum"}},
                      // "kilidi" in the title is not "kilit": both are found by their keywords.
                      SearchCase{"kilit", {"pin-kilidi-kur", "pin-unuttum"}},
                      SearchCase{"Şifre", {"pin-kilidi-kur", "pin-unuttum"}},
                      SearchCase{"SIFRE!", {"pin-kilidi-kur", "pin-unuttum"}},
                      // The three titles first, then "yenile" among the update topic's keywords.
                      SearchCase{"Yeni",
                                 {"yeni-cari-ekle", "yeni-malzeme-ekle", "yeni-teklif-olustur",
                                  "guncelleme-kontrol"}},
                      SearchCase{"nasıl",
                                 {"yeni-cari-ekle", "yeni-malzeme-ekle", "yeni-teklif-olustur",
                                  "kasa-gelir-gider-gir", "puantaj-gun-isaretle",
                                  "yapiskan-not-ekle", "yedekleme-hedef-ekle", "pin-kilidi-kur",
                                  "guncelleme-kontrol", "ofis-disindan-erisim"}},
                      // A keyword beats the title only when the title misses a word.
                      SearchCase{"teklif hazirla", {"yeni-teklif-olustur"}},
                      SearchCase{"hakediş nasıl", {}},
                      // Words spread over the title and the keywords find nothing.
                      SearchCase{"kilidi sifre", {}}, SearchCase{"", {}},
                      SearchCase{" ?! - ", {}}));

TEST(HelpCatalogueTest, CategoriesKeepTheOrderOfTheirFirstTopic)
{
    const auto groups = HelpSearchService::byCategory();
    QStringList categories;
    for (const auto& group : groups) {
        categories.append(group.first);
    }
    EXPECT_EQ(categories,
              (QStringList{"Cari", "Stok", "Teklif", "Kasa", "Puantaj", "Ajanda", "Yapışkan Notlar",
                           "Yedekleme", "Güvenlik", "Güncelleme", "Ağ / Uzaktan Erişim"}));
    // Counting from 0, group 8 is "Güvenlik". It holds two topics, which is why twelve topics give
    // eleven categories.
    EXPECT_EQ(idsOf(groups.at(8).second), (QStringList{"pin-kilidi-kur", "pin-unuttum"}));
}

TEST(HelpCatalogueTest, TopicsAreUniqueAndEachHasItsSteps)
{
    const QList<HelpTopic>& topics = HelpCatalogue::topics();
    // Stops the test on another count, because the loop below reads stepCounts by the topic's
    // index and that list has exactly twelve entries.
    ASSERT_EQ(topics.size(), 12);
    const QList<int> stepCounts{5, 5, 5, 5, 4, 4, 5, 5, 4, 4, 3, 5};
    QSet<QString> ids;
    for (int i = 0; i < topics.size(); ++i) {
        // The set drops repeats, so two topics sharing an id would leave 11 entries and fail the
        // last check.
        ids.insert(topics[i].id);
        EXPECT_EQ(topics[i].steps.size(), stepCounts[i]) << topics[i].id.toStdString();
        // A highlighted control always comes with its bubble text and its screen.
        EXPECT_EQ(topics[i].spotlightKey.isEmpty(), topics[i].spotlightMessage.isEmpty());
        // A topic without a highlight passes with or without a route; one with a highlight needs
        // the route.
        EXPECT_TRUE(topics[i].spotlightKey.isEmpty() || !topics[i].route.isEmpty());
    }
    EXPECT_EQ(ids.size(), 12);
}

}  // namespace
