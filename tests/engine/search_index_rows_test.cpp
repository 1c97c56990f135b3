#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/auto_tags.h"
#include "engine/name_matcher.h"
#include "engine/smart_search.h"
#include "support/test_environment.h"

namespace {

struct Case {
    const char* title;
    const char* text;
    const char* type;
    bool trashed;
};

// Turkish letters of both cases, a decomposed "İ", letters of other alphabets, punctuation
// runs and blanks at the ends, empty parts, and trashed documents among the kept ones.
const Case kCases[] = {
    {"İŞ GÜVENLİĞİ Eğitimi", "Çalışanın ılık ÜÇ ağaç; Öğle—ŞİŞE", "İSG Eğitimi", false},
    {"Kira", "", "Sözleşme", false},
    {"", "Yüksekte çalışma sertifikası", "Belirsiz", false},
    {"Silinen", "gizli metin risk", "Fatura", true},
    {"I\u0307lk yardım", "  KKD!!  teslim  ", "", false},
    {"Ελληνικά é ä", "naïve café Straße 2024", "Diğer", false},
    {"", "", "", false},
    {"Çöpte", "", "Belirsiz", true},
    {"Teklif", "fatura ekinde\nikinci satır\tsekme", "Teklif", false},
};

class SearchIndexRowsTest : public TestEnvironment {
protected:
    DatabaseHelper& db = DatabaseHelper::instance();

    void fill()
    {
        qint64 at = 1700000000000;
        for (const Case& c : kCases) {
            DocumentRecord d(QString::fromUtf8(c.title), QStringLiteral("/arsiv/b.pdf"),
                             QString::fromUtf8(c.type), QStringLiteral("b.pdf"),
                             QString::fromUtf8(c.text), 1);
            d.createdAt = at;
            at += 1000;
            const DocumentRecord stored = db.documents().insertDocument(d);
            if (c.trashed) {
                db.documents().moveToTrash(*stored.id);
            }
        }
    }

    // The archive read one row at a time, as the search page reads it.
    std::pair<QList<DocumentRecord>, SmartSearch::Index> fromRows()
    {
        QList<DocumentRecord> documents;
        SmartSearch::Index index;
        db.documents().forEachDocumentText([&](DocumentRecord document, QStringView text) {
            index.append(document.title, text, document.docType);
            documents.append(std::move(document));
        });
        return {documents, index};
    }
};

TEST_F(SearchIndexRowsTest, TheIndexFromTheRowsIsTheOneFromTheWholeRecords)
{
    fill();
    const QList<DocumentRecord> whole = db.documents().getAllDocuments();
    ASSERT_EQ(whole.size(), 7);  // the trashed two are left out of both
    const auto [lean, index] = fromRows();

    EXPECT_EQ(index, SmartSearch::Index(whole));
    ASSERT_EQ(lean.size(), whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(whole.at(i).title.toStdString());
        DocumentRecord withoutText = whole.at(i);
        withoutText.textContent.clear();
        // The same record in the same place, its text alone left out.
        EXPECT_EQ(lean.at(i), withoutText);
        EXPECT_TRUE(lean.at(i).textContent.isEmpty());
        // What the tags read of the index is what they fold of the whole record.
        const DocumentRecord& d = whole.at(i);
        EXPECT_EQ(index.foldedTextAndTitle(i),
                  NameMatcher::normalize(d.textContent + QLatin1Char(' ') + d.title));
        EXPECT_EQ(AutoTags::tagsFor(lean.at(i), index.foldedTextAndTitle(i)), AutoTags::tagsFor(d));
    }
}

// Every free question finds the same documents through either index.
TEST_F(SearchIndexRowsTest, FreeQuestionsFindTheSameDocumentsThroughEitherIndex)
{
    fill();
    const QList<DocumentRecord> whole = db.documents().getAllDocuments();
    const auto [lean, index] = fromRows();
    const SmartSearch::Index wholeIndex(whole);
    for (const char* question :
         {"is guvenligi", "çalışma", "ILIK", "kkd teslim", "cafe", "naive", "strasse", "ilk",
          "ikinci satir", "gizli", "egitimi", "a", "zzz"}) {
        SCOPED_TRACE(question);
        const QString folded = NameMatcher::normalize(QString::fromUtf8(question));
        EXPECT_EQ(index.matching(folded), wholeIndex.matching(folded));
    }
}

}  // namespace
