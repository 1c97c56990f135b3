/*
 * Tests the stored documents' queries against a real database and a clock the tests move by hand.
 * The first fixture adds documents one second apart and checks lists, trash, counts, versions and
 * refused writes. The second one fills a small fixed archive and compares each lighter read
 * (summaries, facts, due lines, counts, pages) with the whole rows it must agree with. Most
 * expectations rest on order and time, so the clock has to be set before a document is added or
 * trashed, and the row counts expected there follow from `fill`.
 */
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"

namespace {

constexpr qint64 kStart = 1700000000000;
// 86,400,000 ms. The LL suffix makes this a 64-bit product, and sums such as 30 * kDay
// (2,592,000,000) stay 64-bit too, where a 32-bit int would overflow.
constexpr qint64 kDay = 24LL * 60 * 60 * 1000;

// Keeps the order of the list, so comparing two results checks the order as well as the rows. A
// document without an id shows up as -1 instead of being dropped, which keeps the lengths equal.
template <class D>
QList<qint64> idsOf(const QList<D>& documents)
{
    QList<qint64> ids;
    for (const D& d : documents)
        ids.append(d.id.value_or(-1));
    return ids;
}

// Every field a summary carries, from either form.
template <class D>
auto fieldsOf(const D& d)
{
    // The tuple holds copies, so it may outlive `d`. The extracted text is absent because a
    // summary has none to compare. The fields are listed by hand: one added to both forms is not
    // compared until it is named here too.
    return std::tuple(d.id, d.employeeId, d.title, d.filePath, d.docType, d.sourceFile, d.pageCount,
                      d.documentDate, d.expiryDate, d.groupId, d.version, d.createdAt);
}

// The row type is worked out from `fieldsOf`, so records and summaries give lists of the same type
// as long as their fields have the same types. That is what lets the two be compared directly.
template <class D>
QList<decltype(fieldsOf(std::declval<D>()))> fieldsOfAll(const QList<D>& documents)
{
    QList<decltype(fieldsOf(std::declval<D>()))> rows;
    for (const D& d : documents) {
        rows.append(fieldsOf(d));
    }
    return rows;
}

// A summary is never taken for a record, whose update would write its empty text.
static_assert(!std::is_convertible_v<const DocumentSummary&, const DocumentRecord&>);
// Asked again for a temporary, because a conversion could accept an rvalue while refusing a const
// reference.
static_assert(!std::is_convertible_v<DocumentSummary, DocumentRecord>);

}  // namespace

// Gives each test a fake clock, a few stored persons and short ways to add a document or read its
// trash time. Writes that name a person are refused unless that person exists, so a test that uses
// another id must add the person first.
class DocumentQueriesTest : public TestEnvironment {
protected:
    // Installed after the environment has reset the clock.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        m_clock.emplace(kStart);
        // The persons the documents below are given to.
        DbProbe::addRows(QStringLiteral("employees"), {1, 2, 3, 5, 7});
    }
    // Undoes SetUp in reverse: the fake clock goes first, while the environment it was installed
    // over is still up.
    void TearDown() override
    {
        m_clock.reset();
        TestEnvironment::TearDown();
    }

    // Each document is one second younger than the one before.
    DocumentRecord add(const QString& type, std::optional<qint64> person,
                       std::optional<QString> group = std::nullopt, int version = 1)
    {
        // The clock moves before the insert, so the first document is made at kStart + 1000. A
        // test that wants two documents of the same moment steps back 1000 ms before calling
        // `add`.
        clock().advance(1000);
        DocumentRecord d(QStringLiteral("Belge"), QStringLiteral("/arsiv/b.pdf"), type,
                         QStringLiteral("b.pdf"), QStringLiteral("metin"), 2, std::nullopt,
                         std::nullopt, person);
        d.groupId = std::move(group);
        d.version = version;
        // What the insert returns is passed on, since that record carries the new id the tests go
        // on to use.
        return helper.documents().insertDocument(d);
    }

    // Reads the column by plain SQL, apart from the queries under test. NULL comes back as
    // nullopt, so "not in the trash" cannot be mistaken for a time of 0.
    std::optional<qint64> deletedAtOf(qint64 id)
    {
        const QVariant value = helper.database().scalar(
            QStringLiteral("SELECT deletedAt FROM documents WHERE id = ?"), {id});
        return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
    }

    // Optional, so that the clock begins and ends inside SetUp and TearDown rather than with the
    // fixture object. `clock()` may be used only between the two.
    std::optional<FakeClock> m_clock;
    FakeClock& clock() { return *m_clock; }
    DatabaseHelper& helper = DatabaseHelper::instance();
};

TEST_F(DocumentQueriesTest, InsertSetsTheIdAndListsComeNewestFirst)
{
    const DocumentRecord a = add(QStringLiteral("Fatura"), 7);
    const DocumentRecord b = add(QStringLiteral("Sağlık Raporu"), 7);
    const DocumentRecord c = add(QStringLiteral("Fatura"), std::nullopt);
    // Stops here if an id is missing, because the lines below dereference all three.
    ASSERT_TRUE(a.id && b.id && c.id);

    EXPECT_EQ(idsOf(helper.documents().getAllDocuments()), (QList<qint64>{*c.id, *b.id, *a.id}));
    EXPECT_EQ(idsOf(helper.documents().getDocumentsByType(QStringLiteral("Fatura"))),
              (QList<qint64>{*c.id, *a.id}));
    EXPECT_EQ(idsOf(helper.documents().getDocumentsForEmployee(7)), (QList<qint64>{*b.id, *a.id}));
    EXPECT_EQ(idsOf(helper.documents().getUnassigned()), (QList<qint64>{*c.id}));
    // Whole rows come back, extracted text included.
    EXPECT_EQ(helper.documents().getAllDocuments().last(), a);
    EXPECT_FALSE(deletedAtOf(*a.id).has_value());
}

TEST_F(DocumentQueriesTest, TrashHidesFromEveryListAndCountAndRestoreBringsItBack)
{
    const DocumentRecord keep = add(QStringLiteral("Fatura"), 7, QStringLiteral("g1"), 1);
    const DocumentRecord gone = add(QStringLiteral("Fatura"), 7, QStringLiteral("g1"), 2);
    const DocumentRecord older = add(QStringLiteral("Fatura"), 7);

    // `older` is the younger document but goes to the trash first, 5 seconds before `gone`. The
    // trash list must therefore follow the time of trashing: sorted by creation it would start
    // with `older`.
    helper.documents().moveToTrash(*older.id);
    clock().advance(5000);
    helper.documents().moveToTrash(*gone.id);

    EXPECT_EQ(idsOf(helper.documents().getAllDocuments()), (QList<qint64>{*keep.id}));
    EXPECT_EQ(idsOf(helper.documents().getDocumentsByType(QStringLiteral("Fatura"))),
              (QList<qint64>{*keep.id}));
    EXPECT_EQ(idsOf(helper.documents().getDocumentsForEmployee(7)), (QList<qint64>{*keep.id}));
    EXPECT_EQ(idsOf(helper.documents().getVersions(QStringLiteral("g1"))),
              (QList<qint64>{*keep.id}));
    EXPECT_EQ(helper.documents().typeCounts(), (QMap<QString, int>{{QStringLiteral("Fatura"), 1}}));
    EXPECT_EQ(helper.documents().documentCounts(), (QMap<std::optional<qint64>, int>{{7, 1}}));
    // The latest trashed comes first.
    EXPECT_EQ(idsOf(helper.documents().getTrash()), (QList<qint64>{*gone.id, *older.id}));
    EXPECT_EQ(deletedAtOf(*gone.id), clock().now());

    helper.documents().restoreFromTrash(*gone.id);
    EXPECT_FALSE(deletedAtOf(*gone.id).has_value());
    // Back in its old place: `gone` was made after `keep`, so it leads the archive, while as
    // version 2 it comes after `keep` in the version list.
    EXPECT_EQ(idsOf(helper.documents().getAllDocuments()), (QList<qint64>{*gone.id, *keep.id}));
    EXPECT_EQ(idsOf(helper.documents().getVersions(QStringLiteral("g1"))),
              (QList<qint64>{*keep.id, *gone.id}));
    EXPECT_EQ(helper.documents().documentCounts(), (QMap<std::optional<qint64>, int>{{7, 2}}));
    EXPECT_EQ(helper.documents().getAllDocuments().first().createdAt, gone.createdAt);
    EXPECT_EQ(idsOf(helper.documents().getTrash()), (QList<qint64>{*older.id}));
}

// The limit is strict: a document trashed exactly 30 days ago stays, and one millisecond more
// makes it due for purging.
TEST_F(DocumentQueriesTest, PurgeListTakesOnlyDocumentsPastThirtyDays)
{
    struct Case {
        const char* name;
        qint64 inTrashFor;  // ms before "now" at which the document went to the trash
        bool expired;
    };
    const Case cases[] = {
        {"exactly 30 days", 30 * kDay, false},
        {"30 days and 1 ms", 30 * kDay + 1, true},
        {"30 days less 1 ms", 30 * kDay - 1, false},
        {"31 days", 31 * kDay, true},
        {"one hour", 3600 * 1000, false},
    };
    QList<std::pair<qint64, const Case*>> trashed;
    // Taken by reference because the list stores the address of each case; the address of a copy
    // would dangle after its round.
    for (const Case& c : cases) {
        const DocumentRecord d = add(QStringLiteral("Fatura"), std::nullopt);
        trashed.append({*d.id, &c});
    }
    // Far enough ahead that each document is trashed after it was made. The longest stay is 31
    // days, which still puts the trashing 9 days after the clock's present time.
    const qint64 now = clock().now() + 40 * kDay;
    for (const auto& [id, c] : trashed) {
        clock().set(now - c->inTrashFor);
        helper.documents().moveToTrash(id);
    }
    // A trashed row without its time is never purged.
    const DocumentRecord noTime = add(QStringLiteral("Fatura"), std::nullopt);
    // Written by SQL because `moveToTrash` would store a time.
    helper.database().execute(
        QStringLiteral("UPDATE documents SET isDeleted = 1, deletedAt = NULL WHERE id = ?"),
        {*noTime.id});
    // Documents outside the trash are never purged, however old.
    add(QStringLiteral("Fatura"), std::nullopt);

    clock().set(now);
    const QList<qint64> expired = idsOf(helper.documents().getExpiredTrash());
    for (const auto& [id, c] : trashed) {
        EXPECT_EQ(expired.contains(id), c->expired) << c->name;
    }
    EXPECT_FALSE(expired.contains(*noTime.id));
    // Two of the five cases are past the limit (30 days and 1 ms, 31 days). The total also shows
    // that the document outside the trash was not taken, whose id is not checked by itself.
    EXPECT_EQ(expired.size(), 2);
}

TEST_F(DocumentQueriesTest, CountsByPersonAndByExactType)
{
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("Fatura"), std::nullopt);
    // Differs from the three above in case alone and must be counted as a type of its own.
    add(QStringLiteral("fatura"), 7);
    add(QStringLiteral("Belirsiz"), 7);

    EXPECT_EQ(helper.documents().documentCounts(),
              (QMap<std::optional<qint64>, int>{{std::nullopt, 3}, {7, 2}}));
    EXPECT_EQ(helper.documents().typeCounts(),
              (QMap<QString, int>{{QStringLiteral("Fatura"), 3},
                                  {QStringLiteral("fatura"), 1},
                                  {QStringLiteral("Belirsiz"), 1}}));
}

TEST_F(DocumentQueriesTest, UpdateWritesEveryFieldAndLeavesTheTrashAlone)
{
    DocumentRecord d = add(QStringLiteral("Belirsiz"), std::nullopt);
    helper.documents().moveToTrash(*d.id);
    const qint64 trashedAt = clock().now();
    // Time passes between the trashing and the edit. Had the update written a new trash time, it
    // would now differ from `trashedAt` by 1000 ms.
    clock().advance(1000);

    d.docType = QStringLiteral("İSG Eğitimi");
    d.employeeId = 3;
    d.groupId = QStringLiteral("g9");
    d.version = 2;
    d.expiryDate = kStart + 365 * kDay;
    EXPECT_EQ(helper.documents().updateDocument(d), 1);

    const QList<DocumentRecord> trash = helper.documents().getTrash();
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(trash.first(), d);
    EXPECT_EQ(deletedAtOf(*d.id), trashedAt);
    EXPECT_TRUE(helper.documents().getAllDocuments().isEmpty());

    // An unknown id must raise an error instead of passing as an update of no rows.
    DocumentRecord missing = d;
    missing.id = 4242;
    EXPECT_THROW(helper.documents().updateDocument(missing), RecordGoneError);
}

// Every write of a document finds the person it names in its own transaction: one that does
// not exist, or was deleted since it was chosen, is refused in Turkish and nothing is written.
TEST_F(DocumentQueriesTest, AWriteNamingAMissingPersonIsRefusedWithNothingWritten)
{
    // The records are passed by value, so a write can alter its copies while the originals serve
    // the next case unchanged.
    struct Case {
        const char* name;
        // The write, given a document in the inbox, one given to person 7 and the person ids
        // `gone` (deleted through the program) and `never` (never stored).
        std::function<void(DocumentRecord inbox, DocumentRecord given, qint64 gone, qint64 never)>
            write;
    };
    DocumentQueries& docs = helper.documents();
    const QList<Case> cases = {
        {"new document of a deleted person",
         [&](DocumentRecord inbox, DocumentRecord, qint64 gone, qint64) {
             // Without an id the record stands for a new document; the inbox row it was copied
             // from is left out of it.
             inbox.id.reset();
             inbox.employeeId = gone;
             docs.insertDocument(inbox);
         }},
        {"new document of a person never stored",
         [&](DocumentRecord inbox, DocumentRecord, qint64, qint64 never) {
             inbox.id.reset();
             inbox.employeeId = never;
             docs.insertDocument(inbox);
         }},
        {"inbox document given to a deleted person",
         [&](DocumentRecord inbox, DocumentRecord, qint64 gone, qint64) {
             inbox.employeeId = gone;
             docs.updateDocument(inbox);
         }},
        {"document moved to a person never stored",
         [&](DocumentRecord, DocumentRecord given, qint64, qint64 never) {
             given.employeeId = never;
             // The title changes along with the person, so an update that wrote some fields before
             // refusing would show up in the dump.
             given.title = QStringLiteral("Taşındı");
             docs.updateDocument(given);
         }},
        {"summary given to a deleted person",
         [&](DocumentRecord inbox, DocumentRecord, qint64 gone, qint64) {
             DocumentSummary summary = DocumentSummary::of(inbox);
             summary.employeeId = gone;
             docs.updateDocument(summary);
         }},
        {"summary moved to a person never stored",
         [&](DocumentRecord, DocumentRecord given, qint64, qint64 never) {
             DocumentSummary summary = DocumentSummary::of(given);
             summary.employeeId = never;
             docs.updateDocument(summary);
         }},
    };
    const DocumentRecord inbox = add(QStringLiteral("Fatura"), std::nullopt);
    const DocumentRecord given = add(QStringLiteral("Fatura"), 7);
    // A real person is stored and then deleted, so this id was valid once, unlike `never`, which
    // no row has had.
    const qint64 gone =
        *helper.persons()
             .insertEmployee(Employee(QStringLiteral("Giden"), QStringLiteral("calisan")))
             .id;
    helper.persons().deleteEmployee(gone);
    const qint64 never = 4242;
    // Taken once after the setup. Since each case must leave the database as it was, one dump
    // serves them all, and a leftover from one case would also fail those that follow.
    const QString before = DbProbe::dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand because the message is checked as well as the type; EXPECT_THROW would
        // cover the type alone.
        try {
            c.write(inbox, given, gone, never);
            ADD_FAILURE() << "stored";
        } catch (const MissingRecordError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Kişi bulunamadı; silinmiş olabilir."));
        }
        EXPECT_EQ(DbProbe::dump(), before);
    }
}

// An edit keeps the person its row holds, even one whose row a deletion of long ago removed:
// only a person named anew is looked for.
TEST_F(DocumentQueriesTest, AnEditKeepsAPersonItsRowHoldsThoughDeletedSince)
{
    DocumentRecord record = add(QStringLiteral("Fatura"), 5);
    DocumentRecord other = add(QStringLiteral("Fatura"), 5);
    // The person goes but both documents still hold id 5, which is the state this test needs; the
    // list read below by that id finds them.
    DbProbe::removeRows(QStringLiteral("employees"), {5});

    record.title = QStringLiteral("Yeni başlık");
    EXPECT_EQ(helper.documents().updateDocument(record), 1);
    DocumentSummary summary = DocumentSummary::of(other);
    summary.docType = QStringLiteral("Sağlık Raporu");
    EXPECT_EQ(helper.documents().updateDocument(summary), 1);

    // The summary comes first because `other` was added second and lists run from newest to
    // oldest. Both edits are visible, so each form was saved under the missing person.
    EXPECT_EQ(fieldsOfAll(helper.documents().getDocumentsForEmployeeSummary(5)),
              (QList{fieldsOf(summary), fieldsOf(record)}));
    // Once moved to a live person, the gone one is not taken back.
    record.employeeId = 7;
    EXPECT_EQ(helper.documents().updateDocument(record), 1);
    // The row now holds 7, so 5 counts as newly named and is looked up again, without success.
    record.employeeId = 5;
    EXPECT_THROW(helper.documents().updateDocument(record), MissingRecordError);
}

TEST_F(DocumentQueriesTest, VersionsComeInVersionOrder)
{
    // Added in the order 3, 1, 2, so neither the ids nor the creation times happen to match the
    // version order. The g6 document shows that other groups stay out.
    const DocumentRecord v3 = add(QStringLiteral("Fatura"), 1, QStringLiteral("g5"), 3);
    const DocumentRecord v1 = add(QStringLiteral("Fatura"), 1, QStringLiteral("g5"), 1);
    const DocumentRecord v2 = add(QStringLiteral("Fatura"), 1, QStringLiteral("g5"), 2);
    add(QStringLiteral("Fatura"), 1, QStringLiteral("g6"), 1);
    EXPECT_EQ(idsOf(helper.documents().getVersions(QStringLiteral("g5"))),
              (QList<qint64>{*v1.id, *v2.id, *v3.id}));
    helper.documents().moveToTrash(*v2.id);
    EXPECT_EQ(idsOf(helper.documents().getVersions(QStringLiteral("g5"))),
              (QList<qint64>{*v1.id, *v3.id}));
}

TEST_F(DocumentQueriesTest, DeleteRemovesForGoodAndMissingIdsChangeNothing)
{
    const DocumentRecord a = add(QStringLiteral("Fatura"), std::nullopt);
    const DocumentRecord b = add(QStringLiteral("Fatura"), std::nullopt);
    helper.documents().moveToTrash(*a.id);
    helper.documents().deleteDocument(*a.id);
    helper.documents().deleteDocument(*b.id);  // works outside the trash too
    EXPECT_TRUE(helper.documents().getTrash().isEmpty());
    EXPECT_TRUE(helper.documents().getAllDocuments().isEmpty());

    // An id that matches no row is an error for each of the three calls, not a silent success.
    EXPECT_THROW(helper.documents().deleteDocument(999), RecordGoneError);
    EXPECT_THROW(helper.documents().moveToTrash(999), RecordGoneError);
    EXPECT_THROW(helper.documents().restoreFromTrash(999), RecordGoneError);
    EXPECT_TRUE(helper.documents().getTrash().isEmpty());
}

// A small archive: runs of equal times, persons and none, types, versions, dates and a trash.
class DocumentSummaryTest : public DocumentQueriesTest {
protected:
    DocumentQueries& docs() { return helper.documents(); }

    // Adds 25 documents and trashes 5, leaving 20. The ids run from 1 in order of adding, so loop
    // index i has id i + 1, and the trashed ids 3, 8, 9, 17 and 4 are the indexes 2, 7, 8, 16 and
    // 3. The counts expected by the tests below come from these numbers; a change here shifts
    // them.
    void fill()
    {
        const QString types[] = {QStringLiteral("Fatura"), QStringLiteral("İSG Eğitimi"),
                                 QStringLiteral("Belirsiz")};
        for (int i = 0; i < 23; ++i) {
            // The step back cancels the one `add` makes. Indexes 1 and 2 therefore share a moment,
            // as do 3 and 4, while 10 starts a new one; such ties show whether the order among
            // equal times is fixed.
            if (i % 5 != 0 && i % 2 == 0) {
                clock().advance(-1000);  // the same time as the one before
            }
            // Each fourth document, starting with index 0, has no person; the others go to persons
            // 1 to 3 in turn. Six are unassigned, and with indexes 8 and 16 trashed 4 remain.
            DocumentRecord d =
                add(types[i % 3], i % 4 == 0 ? std::nullopt : std::optional<qint64>(1 + i % 3));
            d.pageCount = 1 + i % 3;
            d.documentDate = kStart - i * kDay;
            // Index i expires i days after kStart, so a limit in days can be read as an index. The
            // two documents added after the loop have no expiry, which leaves 18 dated ones
            // outside the trash.
            d.expiryDate = kStart + i * kDay;
            d.textContent = QStringLiteral("sayfa metni %1").arg(i);
            // Saved as a whole record, so the numbered text is stored and each of these rows has
            // its own.
            docs().updateDocument(d);
        }
        add(QStringLiteral("Fatura"), 2, QStringLiteral("g1"), 1);
        clock().advance(-1000);
        add(QStringLiteral("Fatura"), 2, QStringLiteral("g1"), 2);
        for (const qint64 trashed : {3, 8, 9, 17}) {
            clock().advance(10);
            docs().moveToTrash(trashed);
        }
        docs().moveToTrash(4);  // trashed at the same time as 17
    }
};

TEST_F(DocumentSummaryTest, EachListWithoutTextHasTheRowsAndOrderOfItsWholeForm)
{
    fill();
    using Full = std::function<QList<DocumentRecord>(DocumentQueries&)>;
    using Summary = std::function<QList<DocumentSummary>(DocumentQueries&)>;
    // `expected` keeps two wrongly empty lists from agreeing. For the type: 8 from the loop plus 2
    // in g1, less index 3 in the trash, gives 9.
    struct Case {
        const char* name;
        Full full;
        Summary summary;
        int expected;
    };
    const QString type = QStringLiteral("Fatura");
    const QString group = QStringLiteral("g1");
    // Queries without arguments fit the function type as member pointers; those that need a type,
    // person or group are wrapped in a lambda.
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

TEST_F(DocumentSummaryTest, DocumentFactsAreTheArchivesPersonTypeAndExpiryRowByRow)
{
    fill();
    // Unassigned documents and those without an expiry included, the trash left out.
    using Fact = std::tuple<std::optional<qint64>, QString, std::optional<qint64>>;
    QList<Fact> fromRows;
    for (const DocumentRecord& d : docs().getAllDocuments()) {
        fromRows.append({d.employeeId, d.docType, d.expiryDate});
    }
    QList<Fact> facts;
    for (const DocumentQueries::ComplianceFact& f : docs().documentFacts()) {
        facts.append({f.employeeId, f.docType, f.expiryDate});
    }
    // Both sides are sorted because no order is promised for the facts. They stay lists, not sets,
    // so a row read twice or lost among equal ones still shows.
    std::sort(fromRows.begin(), fromRows.end());
    std::sort(facts.begin(), facts.end());
    EXPECT_EQ(facts.size(), 20);
    EXPECT_EQ(facts, fromRows);
}

// The due lines read by their few columns are the whole rows with an expiry before the limit,
// in the archive's order: documents without a person kept, without an expiry and in the trash
// left out, documents of the same moment newer id first, an expiry at the limit outside it.
TEST_F(DocumentSummaryTest, DueDocumentsAreTheWholeRowsWithAnExpiryBeforeTheLimit)
{
    fill();
    // Keeps the archive's order and is compared unsorted, so the due lines must match in order as
    // well as in content.
    const auto fromWholeRows = [this](qint64 limit) {
        QList<DueDocument> due;
        for (const DocumentRecord& d : docs().getAllDocuments()) {
            if (d.expiryDate && *d.expiryDate < limit) {
                due.append(DueDocument::of(d));
            }
        }
        return due;
    };
    struct Case {
        const char* name;
        qint64 limit;
        int expected;
    };
    // The limit itself is excluded. Before day 5 come indexes 0, 1 and 4, as 2 and 3 are in the
    // trash; one millisecond later index 5 joins them, making 4.
    const Case cases[] = {
        {"before every expiry", std::numeric_limits<qint64>::min(), 0},
        {"at the first expiry", kStart, 0},
        {"just after the first expiry", kStart + 1, 1},
        {"at a later expiry", kStart + 5 * kDay, 3},
        {"just after it", kStart + 5 * kDay + 1, 4},
        {"after every expiry", std::numeric_limits<qint64>::max(), 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DueDocument> due = docs().dueDocuments(c.limit);
        EXPECT_EQ(due.size(), c.expected);
        EXPECT_EQ(due, fromWholeRows(c.limit));
    }
}

// The archive's size and its expiry counts, read from the indexes, are those of the whole rows:
// expired before the moment, expiring from it until before the end of the window.
TEST_F(DocumentSummaryTest, ExpiryCountsAreThoseOfTheWholeRows)
{
    fill();
    const QList<DocumentRecord> whole = docs().getAllDocuments();
    EXPECT_EQ(docs().archiveSize(), whole.size());
    struct Case {
        const char* name;
        qint64 now;
        qint64 soonEnd;
        std::pair<int, int> expected;
    };
    // An expiry equal to `now` counts as expiring, and one equal to `soonEnd` is outside. With now
    // at day 5 and the end at day 10, indexes 0, 1 and 4 are expired, and 5, 6 and 9 are expiring
    // because 7 and 8 are in the trash.
    const Case cases[] = {
        {"before every expiry", kStart - kDay, kStart, {0, 0}},
        {"the window ends at the first expiry", kStart - kDay, kStart + 1, {0, 1}},
        {"now at an expiry", kStart + 5 * kDay, kStart + 10 * kDay, {3, 3}},
        {"just after it", kStart + 5 * kDay + 1, kStart + 10 * kDay + 1, {4, 3}},
        {"an empty window", kStart + 5 * kDay, kStart + 5 * kDay, {3, 0}},
        {"after every expiry", kStart + 30 * kDay, kStart + 60 * kDay, {18, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::pair<int, int> counted;
        for (const DocumentRecord& d : whole) {
            if (d.expiryDate) {
                counted.first += *d.expiryDate < c.now ? 1 : 0;
                counted.second += *d.expiryDate >= c.now && *d.expiryDate < c.soonEnd ? 1 : 0;
            }
        }
        // Checks the table against the whole rows first, so a wrong expectation is told apart from
        // a wrong query.
        EXPECT_EQ(counted, c.expected);
        EXPECT_EQ(docs().expiryCounts(c.now, c.soonEnd), c.expected);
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
        // A full page always leads to another request, so limit 20 reads 20 rows and then an empty
        // page. Limit 1 needs the most rounds, 21, which the bound just allows; it also ends the
        // loop if the key never moves forward.
        for (int pages = 0; pages <= archive.size(); ++pages) {
            const QList<DocumentSummary> page = docs().getDocumentsPage(limit, after);
            ASSERT_LE(page.size(), limit);
            walked += idsOf(page);
            if (page.size() < limit) {
                break;
            }
            // The page is full here and the limit is at least 1, so it has a last row. With
            // several documents of the same moment, a key that told rows apart by time alone would
            // skip or repeat some at a page edge.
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
    // The new document pushes the older rows down one place, so counting off 6 rows again would
    // repeat the last one of the first page. Going on from that row's key must give the 14
    // remaining rows less the trashed one.
    docs().moveToTrash(rest.at(2));
    QList<qint64> expected = rest;
    expected.removeAt(2);

    const QList<DocumentSummary> next =
        docs().getDocumentsPage(100, DocumentQueries::PageKey::of(first.last()));
    EXPECT_EQ(idsOf(next), expected);
}

TEST_F(DocumentSummaryTest, ASummaryCannotWipeTheStoredText)
{
    const DocumentRecord stored = add(QStringLiteral("Belirsiz"), std::nullopt);
    ASSERT_FALSE(stored.textContent.isEmpty());
    // Trashed first, so the same update also shows that saving a summary does not take the
    // document out of the trash.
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

    // The summary form refuses an unknown id just as the whole record does.
    DocumentSummary missing = summary;
    missing.id = 4242;
    EXPECT_THROW(docs().updateDocument(missing), RecordGoneError);
}
