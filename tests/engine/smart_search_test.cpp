/*
 * Feeds typed Turkish questions to SmartSearch::run and compares the summary line, the found ids
 * in order, the missing document types and the person with what is expected. The fixture supplies
 * fixed persons and documents and marks three categories as tracked in CategoryStore, state that
 * outlives a test and is therefore reset on both sides of it. The first tests use the short call;
 * later ones hand in a prebuilt Index, then a catalogue, then a stop token, and check what each of
 * these changes. An Index has to be built from the same document list that is passed to the
 * search.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "engine/category_store.h"
#include "engine/smart_search.h"
#include "support/test_environment.h"

namespace {

// Noon in local time keeps the calendar day well away from midnight, so a small clock shift can't
// move a document into another day or year. The day must exist in its month, since QDate doesn't
// carry over.
qint64 ms(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

Employee person(qint64 id, const char* name)
{
    Employee e(QString::fromUtf8(name), QStringLiteral("calisan"));
    e.id = id;
    return e;
}

// The creation time is required and comes before the two optional dates. All three are plain
// millisecond counts, so the compiler won't notice if they are swapped.
DocumentRecord document(qint64 id, const char* title, const char* type,
                        std::optional<qint64> personId, qint64 createdAt,
                        std::optional<qint64> documentDate = std::nullopt,
                        std::optional<qint64> expiry = std::nullopt, const char* text = "")
{
    DocumentRecord d(QString::fromUtf8(title), QStringLiteral("/belgeler/%1.pdf").arg(id),
                     QString::fromUtf8(type), QStringLiteral("kaynak.pdf"), QString::fromUtf8(text),
                     1, documentDate, expiry, personId);
    d.id = id;
    d.createdAt = createdAt;
    return d;
}

// Keeps the result's order, so comparing ids also checks the sorting. The id is dereferenced
// directly, which means the documents passed in must have one.
QList<qint64> idsOf(const QList<DocumentRecord>& documents)
{
    QList<qint64> ids;
    for (const DocumentRecord& d : documents) {
        ids.append(*d.id);
    }
    return ids;
}

class SmartSearchTest : public TestEnvironment {
protected:
    // Starts from the built-in catalogue, then marks three types as tracked. The question about
    // missing documents is answered from tracked types, so without this step nothing would ever be
    // missing.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        CategoryStore::resetToBuiltIns();
        for (const char* name : {"İşe Giriş Muayenesi", "Periyodik Muayene", "İSG Eğitimi"}) {
            // The search result is dereferenced at once, so each name in the list must match a
            // built-in category exactly. The entry is copied, changed and handed back through
            // addOrUpdate rather than edited in place.
            DocCategory tracked = *std::find_if(
                CategoryStore::categories().begin(), CategoryStore::categories().end(),
                [&](const DocCategory& c) { return c.name == QString::fromUtf8(name); });
            tracked.tracked = true;
            CategoryStore::addOrUpdate(tracked);
        }
    }
    // The tracked marks sit in the program-wide store and would leak into later tests if they
    // stayed.
    void TearDown() override
    {
        CategoryStore::resetToBuiltIns();
        TestEnvironment::TearDown();
    }

    // Persons 1 and 3 share a first name to test the tie, and person 4 has only two-letter names
    // to test the minimum word length.
    const QList<Employee> persons = {person(1, "Selin Kaya"), person(2, "Ali Veli"),
                                     person(3, "Selin Demir"), person(4, "Ay Su")};
    // Dates are chosen so that creation time and document date disagree: 11 was created in 2024
    // but is dated December 2023, while 12 was created in 2023 but is dated March 2024. A search
    // for 2024 must therefore take 12 and leave out 11. Documents 13 and 14 belong to nobody, and
    // 14 is the one with page text.
    const QList<DocumentRecord> documents = {
        document(10, "Selin giriş raporu", "İşe Giriş Muayenesi", 1, ms(2024, 1, 5)),
        document(11, "Selin eğitim", "İSG Eğitimi", 1, ms(2024, 2, 5), ms(2023, 12, 1),
                 ms(2025, 2, 1)),
        document(12, "Ali faturası", "Fatura", 2, ms(2023, 6, 1), ms(2024, 3, 9)),
        document(13, "Depo faturası", "Fatura", std::nullopt, ms(2024, 7, 1)),
        document(14, "Kira", "Sözleşme", std::nullopt, ms(2022, 1, 1), std::nullopt, ms(2023, 1, 1),
                 "Kira bedeli her ay ödenir"),
        document(15, "Ali periyodik", "Periyodik Muayene", 2, ms(2024, 5, 1), std::nullopt,
                 ms(2024, 11, 1)),
    };
};

TEST_F(SmartSearchTest, ReadsTheQuestionsIntentions)
{
    struct Case {
        const char* query;
        const char* summary;
        QList<qint64> ids;
    };
    // Ids are listed in the expected order. Expiry sorts 14 (January 2023), 15 (November 2024), 11
    // (February 2025), which is not the order of the list. Filters combine: "ali sözleşme" finds
    // nothing because Ali's documents, 12 and 15, are of other types and the one contract, 14, has
    // no person. "selin demir" still names person 3 in the summary although she has no documents.
    // "BEDELİ" must match the lower-case "bedeli" in the text of 14.
    const Case cases[] = {
        {"", "", {}},
        {"   ", "", {}},
        {"?!.", "", {}},
        // A year alone counts by document date, else creation time; with a type both apply.
        {"2024 faturaları", "Fatura · 2024", {12, 13}},
        {"2024", "2024", {10, 12, 13, 15}},
        // A first name alone finds the person; the earlier of two equal persons wins.
        {"Selin", "Selin Kaya", {10, 11}},
        {"selin demir", "Selin Demir", {}},
        // Name words of 1 or 2 letters never count.
        {"ay su", "\"ay su\" içeren belgeler", {}},
        // Expiry wins over recent and sorts by the expiry date, past ones kept.
        {"süresi dolan son eklenen", "süresi dolan/dolacak", {14, 15, 11}},
        {"ali sözleşme", "Ali Veli · Sözleşme", {}},
        // "eksik" without a person is no intention: free text over title, text and type.
        {"kira eksik", "\"kira eksik\" içeren belgeler", {}},
        {"BEDELİ", "\"BEDELİ\" içeren belgeler", {14}},
        {"faturası", "Fatura", {12, 13}},
    };
    for (const Case& c : cases) {
        const SmartSearchResult result =
            SmartSearch::run(QString::fromUtf8(c.query), persons, documents);
        EXPECT_EQ(result.summary, QString::fromUtf8(c.summary)) << c.query;
        EXPECT_EQ(idsOf(result.documents), c.ids) << c.query;
        // Missing types belong to the answer about a person's missing documents, so none of these
        // questions may fill them, not even "kira eksik".
        EXPECT_TRUE(result.missingTypes.isEmpty()) << c.query;
    }
}

// Page text read from a PDF keeps its ligatures and letters with marks: the archive's search
// finds them as typed, through the index the screen builds.
TEST_F(SmartSearchTest, FindsDecomposedAndLigatureText)
{
    // Document 20 holds the single character U+FB01 where the reader sees "fi". Document 21 spells
    // Ş as S followed by the combining cedilla U+0327 and also has the ligature in "firma". Plain
    // character comparison would miss all of these.
    const QList<DocumentRecord> pdfs = {
        document(20, "Serti\uFB01ka", "Diğer", std::nullopt, ms(2024, 1, 5)),
        document(21, "Tutanak", "Diğer", std::nullopt, ms(2024, 1, 6), std::nullopt, std::nullopt,
                 "Teslim alan: S\u0327ule Kaya, ﬁrma yetkilisi"),
    };
    const SmartSearch::Index index(pdfs);
    const struct {
        const char* query;
        QList<qint64> ids;
    } cases[] = {
        {"sertifika", {20}}, {"SERTİFİKA", {20}}, {"şule kaya", {21}}, {"firma yetkilisi", {21}}};
    for (const auto& c : cases) {
        // With an empty person list, "şule kaya" can't be taken for a person and has to be found
        // in the page text.
        const SmartSearchResult result =
            SmartSearch::run(QString::fromUtf8(c.query), {}, pdfs, index);
        EXPECT_EQ(idsOf(result.documents), c.ids) << c.query;
    }
}

// Selin Kaya has 10 (İşe Giriş Muayenesi) and 11 (İSG Eğitimi), so of the three tracked types
// Periyodik Muayene is left. Document 15 is of that type but belongs to Ali and must not count for
// her. The name is recognised despite the suffix in "Selin'in".
TEST_F(SmartSearchTest, APersonsMissingDocumentsAreTheTrackedTypesTheyLack)
{
    SmartSearchResult result =
        SmartSearch::run(QStringLiteral("Selin'in eksik belgeleri"), persons, documents);
    EXPECT_EQ(result.summary, QStringLiteral("Selin Kaya — eksik belgeler"));
    EXPECT_EQ(result.missingTypes, QStringList{QStringLiteral("Periyodik Muayene")});
    EXPECT_TRUE(result.documents.isEmpty());
    // Stops the test here if no person came back, because the next line dereferences it.
    ASSERT_TRUE(result.person);
    EXPECT_EQ(result.person->id, 1);

    // Nothing tracked: nothing missing, and the person is still the answer.
    CategoryStore::resetToBuiltIns();
    result = SmartSearch::run(QStringLiteral("Ali eksik"), persons, documents);
    EXPECT_EQ(result.summary, QStringLiteral("Ali Veli — eksik belgeler"));
    EXPECT_TRUE(result.missingTypes.isEmpty());
    EXPECT_TRUE(result.person);
}

TEST_F(SmartSearchTest, RecentListsTheTwentyNewest)
{
    // One count above the limit of twenty and one below it. Both stay within January, where each
    // document gets its own day.
    for (const int count : {25, 15}) {
        QList<DocumentRecord> many;
        for (int i = 0; i < count; ++i) {
            many.append(document(100 + i, "Belge", "Belirsiz", std::nullopt, ms(2024, 1, 1 + i)));
        }
        const SmartSearchResult result =
            SmartSearch::run(QStringLiteral("son eklenen belgeler"), persons, many);
        EXPECT_EQ(result.summary, QStringLiteral("son eklenenler"));
        ASSERT_EQ(result.documents.size(), std::min(count, 20));
        // Ids grow with the creation day, so the newest document has the highest id: 124 of 25, or
        // 114 of 15. The last one listed is 105 when the list is cut to twenty and 100 when all
        // fifteen fit.
        EXPECT_EQ(*result.documents.first().id, 100 + count - 1);
        EXPECT_EQ(*result.documents.last().id, 100 + count - result.documents.size());
    }
}
// Off the window's thread the search reads the catalogue it was handed, not the program's,
// which the window may be editing meanwhile.
TEST_F(SmartSearchTest, TheCatalogueHandedInIsTheOneRead)
{
    const SmartSearch::Index index(documents);
    // The built-in list tracks nothing, whereas the program's catalogue has three tracked types
    // from SetUp. An empty answer about missing documents thus shows that the list handed in was
    // the one read.
    QList<DocCategory> untracked = CategoryStore::builtIns();
    untracked.removeIf([](const DocCategory& c) { return c.name == QStringLiteral("Fatura"); });
    SmartSearchResult result = SmartSearch::run(QStringLiteral("Selin'in eksik belgeleri"), persons,
                                                documents, index, untracked);
    EXPECT_EQ(result.summary, QStringLiteral("Selin Kaya — eksik belgeler"));
    EXPECT_TRUE(result.missingTypes.isEmpty());
    // Without its type in the catalogue, "faturası" is only text.
    result = SmartSearch::run(QStringLiteral("faturası"), persons, documents, index, untracked);
    EXPECT_EQ(result.summary, QStringLiteral("\"faturası\" içeren belgeler"));
    // The titles of 12 and 13 contain the word, so the text search finds the same ids as the type
    // filter would. Only the summary tells the two paths apart.
    EXPECT_EQ(idsOf(result.documents), (QList<qint64>{12, 13}));
    // The program's catalogue, handed in, answers as the plain search does.
    for (const char* query : {"Selin'in eksik belgeleri", "faturası", "2024", "kira"}) {
        const SmartSearchResult handed = SmartSearch::run(
            QString::fromUtf8(query), persons, documents, index, CategoryStore::categories());
        const SmartSearchResult plain =
            SmartSearch::run(QString::fromUtf8(query), persons, documents);
        EXPECT_EQ(handed.summary, plain.summary) << query;
        EXPECT_EQ(idsOf(handed.documents), idsOf(plain.documents)) << query;
        EXPECT_EQ(handed.missingTypes, plain.missingTypes) << query;
    }
}

// A question superseded by a newer one is stopped: it ends with nothing, whatever it asked.
TEST_F(SmartSearchTest, AStoppedSearchFindsNothing)
{
    const SmartSearch::Index index(documents);
    std::stop_source stop;
    // The stop is requested before the searches start, so the outcome doesn't depend on timing.
    stop.request_stop();
    for (const char* query :
         {"kira", "2024 faturaları", "Selin'in eksik belgeleri", "süresi dolan", "son eklenen"}) {
        // Runs the same question without a token first, to show that the empty answer below comes
        // from the stop and not from a question without meaning.
        const SmartSearchResult running = SmartSearch::run(
            QString::fromUtf8(query), persons, documents, index, CategoryStore::categories());
        EXPECT_FALSE(running.summary.isEmpty()) << query;
        const SmartSearchResult stopped =
            SmartSearch::run(QString::fromUtf8(query), persons, documents, index,
                             CategoryStore::categories(), stop.get_token());
        EXPECT_TRUE(stopped.summary.isEmpty()) << query;
        EXPECT_TRUE(stopped.documents.isEmpty()) << query;
        EXPECT_TRUE(stopped.missingTypes.isEmpty()) << query;
        EXPECT_FALSE(stopped.person) << query;
    }
    // Document 14 has the word in both its title and its text and is still counted once. The index
    // obeys the token on its own as well, not just through run.
    EXPECT_EQ(index.matching(QStringLiteral("kira")).size(), 1);
    EXPECT_TRUE(index.matching(QStringLiteral("kira"), stop.get_token()).isEmpty());
}
}  // namespace
