/*
 * Checks that the search archive comes out the same on the office's machine and on a client. It is
 * first read locally and held against an index built from the full documents, then read again
 * after the fixture turns into a client and compared part by part with the first result.
 */
#include <gtest/gtest.h>

#include "data/task_result.h"
#include "engine/smart_search.h"
#include "models/user_role.h"
#include "operations/operations_fixture.h"
#include "operations/search_operations.h"

namespace {

class SearchOperationsTest : public OperationsFixture {
protected:
    void fill()
    {
        struct Case {
            const char* title;
            const char* text;
            const char* type;
            bool trashed;
        };
        // Dotted and dotless Turkish letters, a long dash, an empty text and an empty title try
        // the folding; the trashed row must not show up.
        const Case cases[] = {
            {"İŞ GÜVENLİĞİ Eğitimi", "Çalışanın ılık ÜÇ ağaç; Öğle—ŞİŞE", "İSG Eğitimi", false},
            {"Kira", "", "Sözleşme", false},
            {"Silinen", "gizli risk", "Fatura", true},
            {"", "Yüksekte çalışma, ilk yardım", "Belirsiz", false},
        };
        qint64 at = 1700000000000;
        for (const Case& c : cases) {
            DocumentRecord d(QString::fromUtf8(c.title), QStringLiteral("/arsiv/b.pdf"),
                             QString::fromUtf8(c.type), QStringLiteral("b.pdf"),
                             QString::fromUtf8(c.text), 1);
            d.createdAt = at;
            // One second apart, so no two documents share a creation time and their order does not
            // hang on a tie.
            at += 1000;
            const DocumentRecord stored = db().documents().insertDocument(d);
            if (c.trashed) {
                // Trashing needs the id, which the document only has once it is stored.
                db().documents().moveToTrash(*stored.id);
            }
        }
    }
};

// This machine's archive is folded from its rows; a client's comes whole from the office and
// is folded there. Both give the page the same lean records, index and positions.
TEST_F(SearchOperationsTest, AClientsArchiveIsTheOneReadHere)
{
    fill();
    const QList<DocumentRecord> whole = db().documents().getAllDocuments();
    const SearchOperations::Archive local = valueOf(SearchOperations::archive());
    // Four stored less one trashed.
    ASSERT_EQ(local.documents.size(), 3);
    EXPECT_EQ(local.index, SmartSearch::Index(whole));
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // The text is dropped from the records although the index was built with it.
        EXPECT_TRUE(local.documents.at(i).textContent.isEmpty());
        EXPECT_EQ(local.documents.at(i).id, whole.at(i).id);
        // The default of -1 keeps a missing id from passing as position 0.
        EXPECT_EQ(local.positions.value(*whole.at(i).id, -1), i);
    }

    becomeClient(UserRole::patron);
    // Without this guard the second read could be local again, and the comparison would prove
    // nothing.
    ASSERT_FALSE(LocalDataRepository::readsThisMachine(DataRepository::instance()));
    const SearchOperations::Archive remote = valueOf(SearchOperations::archive());
    EXPECT_EQ(remote.documents, local.documents);
    EXPECT_EQ(remote.index, local.index);
    EXPECT_EQ(remote.positions, local.positions);
}

}  // namespace
