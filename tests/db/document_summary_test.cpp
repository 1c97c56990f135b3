/*
 * Checks DocumentSummary, the form of a stored document without its page text, against the whole
 * DocumentRecord. The fixture runs a fake clock on top of TestEnvironment, and fill() inserts a
 * fixed archive whose ids, times and trash moves decide the counts the tests expect. The tests
 * then compare pairs of list queries field by field, walk the archive in pages using a key taken
 * from the last row read, and save an edited summary to see that the text survives. The helpers
 * advance the clock themselves, so which documents share a time follows from the order of calls.
 */
#include <QSet>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

constexpr qint64 kStart = 1700000000000;

// Every field a summary carries, from either form.
template <class D>
auto fieldsOf(const D& d)
{
    // textContent is not in the tuple, so a record and a summary of the same row give equal
    // tuples. The field types must match too, or the two lists could not be compared. The values
    // are copied, so a row does not depend on its document staying alive.
    return std::tuple(d.id, d.employeeId, d.title, d.filePath, d.docType, d.sourceFile, d.pageCount,
                      d.documentDate, d.expiryDate, d.groupId, d.version, d.createdAt);
}

template <class D>
QList<decltype(fieldsOf(std::declval<D>()))> fieldsOfAll(const QList<D>& documents)
{
    QList<decltype(fieldsOf(std::declval<D>()))> rows;
    for (const D& d : documents) {
        rows.append(fieldsOf(d));
    }
    return rows;
}

template <class D>
QList<qint64> idsOf(const QList<D>& documents)
{
    QList<qint64> ids;
    for (const D& d : documents) {
        // An unset id becomes -1 instead of being dropped, so the list keeps the length of its
        // input.
        ids.append(d.id.value_or(-1));
    }
    return ids;
}

// A summary reaches only the update that keeps the page text.
template <class R>
concept SavedAsRecord = requires(DocumentQueries& queries, const R& document)
{
    {queries.updateDocument(document)};
};
// If a summary converted to a record, updateDocument(summary) could be taken as saving a whole
// record that has no text to write. The two assertions cover a const lvalue and a temporary.
static_assert(!std::is_convertible_v<const DocumentSummary&, const DocumentRecord&>);
static_assert(!std::is_convertible_v<DocumentSummary, DocumentRecord>);

}  // namespace

class DocumentSummaryTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The clock starts after the base environment and is reset before it in TearDown(), so it
        // does not outlive the environment.
        TestEnvironment::SetUp();
        m_clock.emplace(kStart);
    }
    void TearDown() override
    {
        m_clock.reset();
        TestEnvironment::TearDown();
    }

    // `sameTime` documents share one creation time, so their order comes from the ids.
    DocumentRecord add(const QString& type, std::optional<qint64> person, bool sameTime = false,
                       std::optional<QString> group = std::nullopt, int version = 1)
    {
        if (!sameTime) {
            m_clock->advance(1000);
        }
        // Counting before use starts the numbers at 1: the first document is "Belge 1" with 1 + 1
        // % 3 = 2 pages and dates kStart - 1 and kStart + 1000. Titles, paths and dates differ per
        // document, so a mixed-up row shows in a comparison.
        ++m_added;
        DocumentRecord d(QStringLiteral("Belge %1").arg(m_added),
                         QStringLiteral("/arsiv/%1.pdf").arg(m_added), type,
                         QStringLiteral("%1.pdf").arg(m_added),
                         QStringLiteral("sayfa metni %1").arg(m_added), 1 + m_added % 3,
                         kStart - m_added, kStart + m_added * 1000, person);
        d.groupId = std::move(group);
        d.version = version;
        return docs().insertDocument(d);
    }

    // A small archive: runs of equal times, persons and none, types, versions and a trash.
    void fill()
    {
        const QString types[] = {QStringLiteral("Fatura"), QStringLiteral("İSG Eğitimi"),
                                 QStringLiteral("Belirsiz")};
        for (int i = 0; i < 23; ++i) {
            // i = 0, 4, 8, 12, 16 and 20 get no person; the others get 1 to 3, as i = 7 gives 1 +
            // 7 % 3 = 2.
            const std::optional<qint64> person =
                i % 4 == 0 ? std::nullopt : std::optional<qint64>(1 + i % 3);
            // Even i that are not multiples of 5 reuse the previous time: i = 2 shares it with i =
            // 1, while i = 10 starts a new one.
            add(types[i % 3], person, i % 5 != 0 && i % 2 == 0);
        }
        add(QStringLiteral("Fatura"), 2, false, QStringLiteral("g1"), 1);
        add(QStringLiteral("Fatura"), 2, true, QStringLiteral("g1"), 2);
        // The numbers are row ids and rely on ids counting up from 1, so id 3 is the document made
        // at i = 2. Adding documents earlier in a test would shift them.
        for (const qint64 trashed : {3, 8, 9, 17}) {
            m_clock->advance(10);
            docs().moveToTrash(trashed);
        }
        docs().moveToTrash(4);  // trashed at the same time as 17
    }

    DocumentQueries& docs() { return DatabaseHelper::instance().documents(); }

    std::optional<FakeClock> m_clock;
    int m_added = 0;
};

TEST_F(DocumentSummaryTest, EachListWithoutTextHasTheRowsAndOrderOfItsWholeForm)
{
    fill();
    using Full = std::function<QList<DocumentRecord>(DocumentQueries&)>;
    using Summary = std::function<QList<DocumentSummary>(DocumentQueries&)>;
    struct Case {
        const char* name;
        Full full;
        Summary summary;
        // A fixed count, so that two forms wrong in the same way still fail. For "Fatura" the loop
        // gives 8 and group g1 gives 2, less trashed id 4, which makes 9. Person 2 has 6 + 2, less
        // trashed id 8, which makes 7.
        int expected;
    };
    const QString type = QStringLiteral("Fatura");
    const QString group = QStringLiteral("g1");
    const Case cases[] = {
        {"archive", &DocumentQueries::getAllDocuments, &DocumentQueries::getAllDocumentsSummary,
         20},
        {"of a type", [&](DocumentQueries& q) { return q.getDocumentsByType(type); },
         [&](DocumentQueries& q) { return q.getDocumentsByTypeSummary(type); }, 9},
        {"of a person", [](DocumentQueries& q) { return q.getDocumentsForEmployee(2); },
         [](DocumentQueries& q) { return q.getDocumentsForEmployeeSummary(2); }, 7},
        {"of a person without any", [](DocumentQueries& q) { return q.getDocumentsForEmployee(9); },
         [](DocumentQueries& q) { return q.getDocumentsForEmployeeSummary(9); }, 0},
        {"unassigned", &DocumentQueries::getUnassigned, &DocumentQueries::getUnassignedSummary, 4},
        {"versions", [&](DocumentQueries& q) { return q.getVersions(group); },
         [&](DocumentQueries& q) { return q.getVersionsSummary(group); }, 2},
        {"trash", &DocumentQueries::getTrash, &DocumentQueries::getTrashSummary, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DocumentRecord> whole = c.full(docs());
        const QList<DocumentSummary> summaries = c.summary(docs());
        EXPECT_EQ(whole.size(), c.expected);
        EXPECT_EQ(fieldsOfAll(summaries), fieldsOfAll(whole));
        for (const DocumentRecord& d : whole) {
            EXPECT_FALSE(d.textContent.isEmpty());  // the whole form still carries the text
        }
    }
}

TEST_F(DocumentSummaryTest, PagesWalkTheArchiveOnceInItsOrder)
{
    fill();
    const QList<qint64> archive = idsOf(docs().getAllDocuments());
    for (const int limit : {1, 2, 3, 7, 20, 50}) {
        SCOPED_TRACE(limit);
        QList<qint64> walked;
        std::optional<DocumentQueries::PageKey> after;
        // The bound stops the walk if the key fails to move on. Limit 1 needs all 21 rounds: 20
        // full pages and the empty one that ends it.
        for (int pages = 0; pages <= archive.size(); ++pages) {
            const QList<DocumentSummary> page = docs().getDocumentsPage(limit, after);
            ASSERT_LE(page.size(), limit);
            walked += idsOf(page);
            if (page.size() < limit) {
                break;
            }
            // last() needs a row, and there is one: a page reaching this line holds exactly
            // `limit` rows, and the limits start at 1.
            after = DocumentQueries::PageKey::of(page.last());
        }
        EXPECT_EQ(walked, archive);
        EXPECT_EQ(QSet<qint64>(walked.begin(), walked.end()).size(), walked.size());
    }
}

TEST_F(DocumentSummaryTest, PagesFollowRowsWhileTheArchiveChanges)
{
    fill();
    const QList<DocumentSummary> first = docs().getDocumentsPage(6);
    ASSERT_EQ(first.size(), 6);
    const QList<qint64> rest = idsOf(docs().getAllDocuments()).mid(6);
    // A new document (newest, so before the page) and one of the rest trashed meanwhile.
    add(QStringLiteral("Fatura"), 1);
    docs().moveToTrash(rest.at(2));
    QList<qint64> expected = rest;
    expected.removeAt(2);

    // The key names a row, not a position. After the insert, skipping 6 rows would return the
    // sixth row again. The limit of 100 is above the 13 rows left, so one page shows them all.
    const QList<DocumentSummary> next =
        docs().getDocumentsPage(100, DocumentQueries::PageKey::of(first.last()));
    EXPECT_EQ(idsOf(next), expected);
}

TEST_F(DocumentSummaryTest, ASummaryCannotWipeTheStoredText)
{
    static_assert(SavedAsRecord<DocumentRecord>);
    const DocumentRecord stored = add(QStringLiteral("Belirsiz"), std::nullopt);
    // Trashing before the update shows that a trashed document can be updated and stays in the
    // trash, where it is read back below.
    docs().moveToTrash(*stored.id);

    QList<DocumentSummary> trash = docs().getTrashSummary();
    ASSERT_EQ(trash.size(), 1);
    DocumentSummary summary = trash.first();
    summary.title = QStringLiteral("Periyodik muayene raporu");
    summary.docType = QStringLiteral("Periyodik Muayene");
    summary.employeeId = 5;
    summary.version = 2;
    EXPECT_EQ(docs().updateDocument(summary), 1);

    // Every field of the summary is written, the text and the trash state are kept.
    DocumentRecord expected = stored;
    expected.title = summary.title;
    expected.docType = summary.docType;
    expected.employeeId = 5;
    expected.version = 2;
    const QList<DocumentRecord> after = docs().getTrash();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first(), expected);
    EXPECT_EQ(after.first().textContent, stored.textContent);

    // An id that no row has makes the update return 0, where the stored one returned 1.
    DocumentSummary missing = summary;
    missing.id = 4242;
    EXPECT_EQ(docs().updateDocument(missing), 0);
}
