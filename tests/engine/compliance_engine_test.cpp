/*
 * Pins down how ComplianceEngine rates persons against the tracked document types: which expiry
 * counts, where one status turns into the next, and which documents are left out. The fixture
 * resets the categories and then tracks two built-in types, so a row holds two statuses, periodic
 * examination at index 0 and training at index 1, unless a test resets the categories again. Tests
 * that depend on time create a FakeClock before they build expiries, because the engine rates
 * against the same clock. One test feeds whole records, slim facts, grouped facts and facts read
 * from the database through the engine and expects equal rows.
 */
#include <QMap>

#include <utility>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

// Expiries are milliseconds since the epoch, so days are added as multiples of this: 24 * 60 * 60
// * 1000.
constexpr qint64 kDay = 86400000;
// Built without a time zone, so it is local time. Its epoch value depends on the machine, but the
// expiries are offsets from it and the ratings come out the same everywhere.
const QDateTime kNow(QDate(2025, 6, 15), QTime(10, 30));

// The id is set by hand because these persons are not saved; it is what ties a document to its
// person.
Employee person(qint64 id, const char* name)
{
    Employee e(QString::fromUtf8(name), QStringLiteral("calisan"));
    e.id = id;
    return e;
}

// Only the owner, type and expiry vary. An absent employeeId makes a document that belongs to
// nobody, and an absent expiry one that does not run out.
DocumentRecord document(std::optional<qint64> employeeId, const QString& type,
                        std::optional<qint64> expiry)
{
    DocumentRecord d(QStringLiteral("belge"), QStringLiteral("/tmp/x.pdf"), type,
                     QStringLiteral("x.pdf"), QString(), 1, std::nullopt, expiry, employeeId);
    return d;
}

}  // namespace

class ComplianceEngineTest : public TestEnvironment {
protected:
    // The reset has to come before the tracking, since it leaves no type tracked. Tracking
    // periodic first matches the index order the tests read.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        CategoryStore::resetToBuiltIns();
        track(QStringLiteral("Periyodik Muayene"));
        track(QStringLiteral("İSG Eğitimi"));
    }

    static void track(const QString& name)
    {
        // The loop variable is a copy, so setting the flag changes nothing in the store until
        // addOrUpdate writes it back. A name that matches no category is passed over without an
        // error.
        for (DocCategory category : CategoryStore::categories()) {
            if (category.name == name) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
    }

    // These must match the built-in names letter for letter: track() compares exactly, and so does
    // the matching of documents to types.
    const QString periodic = QStringLiteral("Periyodik Muayene");
    const QString training = QStringLiteral("İSG Eğitimi");
};

// The warning window includes its start and excludes its end: an expiry equal to now is still
// expiringSoon, and one at now + kWarningMs is already valid. Cases one second to either side of
// both edges would catch a < swapped for a <=.
TEST_F(ComplianceEngineTest, RatesTheLatestExpiryAgainstNowAndTheThirtyDayWindow)
{
    FakeClock clock(kNow);
    const qint64 now = clock.now();
    struct Case {
        const char* what;
        qint64 expiry;
        DocStatus status;
    };
    const Case cases[] = {
        {"one second ago", now - 1000, DocStatus::expired},
        {"exactly now", now, DocStatus::expiringSoon},
        {"30 days less a second", now + ComplianceEngine::kWarningMs - 1000,
         DocStatus::expiringSoon},
        {"exactly 30 days", now + ComplianceEngine::kWarningMs, DocStatus::valid},
        {"30 days and a second", now + ComplianceEngine::kWarningMs + 1000, DocStatus::valid},
    };
    for (const Case& c : cases) {
        const auto rows =
            ComplianceEngine::compute({person(1, "Ali")}, {document(1, periodic, c.expiry)});
        // These sizes are asserted, not just expected, because the lines below index into the
        // lists and would read out of range if a row or status were missing.
        ASSERT_EQ(rows.size(), 1);
        ASSERT_EQ(rows[0].statuses.size(), 2);
        EXPECT_EQ(rows[0].statuses[0].typeName, periodic);
        EXPECT_EQ(rows[0].statuses[0].status, c.status) << c.what;
        EXPECT_EQ(rows[0].statuses[0].latestExpiry, QDateTime::fromMSecsSinceEpoch(c.expiry))
            << c.what;
    }
}

// Here the document stays fixed and time moves, so the status cannot be something stored with the
// record.
TEST_F(ComplianceEngineTest, ADocumentMovesThroughTheStatesAsTheClockRuns)
{
    const qint64 expiry = kNow.toMSecsSinceEpoch();
    // Starts exactly one warning window before the expiry, the last moment that still rates as
    // valid; one second later the document is expiringSoon.
    FakeClock clock(expiry - ComplianceEngine::kWarningMs);
    const QList<Employee> persons = {person(1, "Ali")};
    const QList<DocumentRecord> documents = {document(1, periodic, expiry)};
    // Rates afresh on each call, so a change in the result can come only from the clock.
    const auto statusNow = [&] {
        return ComplianceEngine::compute(persons, documents)[0].statuses[0].status;
    };
    EXPECT_EQ(statusNow(), DocStatus::valid);
    clock.advance(1000);
    EXPECT_EQ(statusNow(), DocStatus::expiringSoon);
    clock.set(expiry);
    EXPECT_EQ(statusNow(), DocStatus::expiringSoon);
    clock.advance(1000);
    EXPECT_EQ(statusNow(), DocStatus::expired);
}

TEST_F(ComplianceEngineTest, OnlyTheLatestExpiryOfThePersonsOwnDocumentsCounts)
{
    FakeClock clock(kNow);
    const qint64 now = clock.now();
    const QList<Employee> persons = {person(1, "Ali"), person(2, "Veli"), person(3, "Ayşe"),
                                     person(4, "Can")};
    const QList<DocumentRecord> documents = {
        // Ali: renewed periodic examination, training without expiry.
        document(1, periodic, now + 10 * kDay),
        document(1, periodic, now + 400 * kDay),
        document(1, training, std::nullopt),
        // Veli: a document without expiry beside one that expired last year.
        document(2, periodic, std::nullopt),
        document(2, periodic, now - 365 * kDay),
        // Ayşe: the type written another way does not count.
        document(3, QStringLiteral("isg eğitimi"), now + 400 * kDay),
        document(3, QStringLiteral("Periyodik muayene"), now + 400 * kDay),
        // Nobody's and someone else's documents.
        document(std::nullopt, periodic, now + 400 * kDay),
        document(99, training, now + 400 * kDay),
    };
    const auto rows = ComplianceEngine::compute(persons, documents);
    // One row per person, in the order given, including Can, who has no documents at all.
    ASSERT_EQ(rows.size(), 4);

    // Of the expiries 10 and 400 days ahead the later one decides. Had the first match counted,
    // Ali would be expiringSoon.
    EXPECT_EQ(rows[0].statuses[0].status, DocStatus::valid);
    EXPECT_EQ(rows[0].statuses[0].latestExpiry, QDateTime::fromMSecsSinceEpoch(now + 400 * kDay));
    // A document without expiry satisfies the type with noExpiry, which allGood() accepts; it has
    // no date to report.
    EXPECT_EQ(rows[0].statuses[1].status, DocStatus::noExpiry);
    EXPECT_FALSE(rows[0].statuses[1].latestExpiry.has_value());
    EXPECT_TRUE(rows[0].allGood());

    // A dated document outweighs an undated one of the same type, so the expiry of a year ago
    // makes Veli expired despite the other. His training has no document and is the one missing.
    EXPECT_EQ(rows[1].statuses[0].status, DocStatus::expired);
    EXPECT_EQ(rows[1].expiredCount(), 1);
    EXPECT_EQ(rows[1].missingCount(), 1);
    EXPECT_FALSE(rows[1].allGood());

    EXPECT_EQ(rows[2].missingCount(), 2);
    EXPECT_EQ(rows[3].missingCount(), 2);
    EXPECT_EQ(rows[3].employee.fullName, QStringLiteral("Can"));
}

// The engine reads three fields of a document: given only those, or one per person and type
// with the latest expiry already taken (as a grouped SELECT yields them, or the document
// queries read them from a stored archive with a trash), the rows are the same as from whole
// records.
TEST_F(ComplianceEngineTest, SlimAndGroupedDocumentsGiveTheSameRows)
{
    FakeClock clock(kNow);
    const qint64 now = clock.now();
    // Has no id, so no document can belong to this person and both types must come out missing.
    Employee unsaved(QStringLiteral("Yeni"), QStringLiteral("calisan"));
    const QList<Employee> persons = {person(1, "Ali"), person(2, "Veli"), unsaved,
                                     person(3, "Ayşe"), person(1, "Ali again")};
    const QList<DocumentRecord> records = {
        document(1, periodic, now + 10 * kDay),
        document(1, periodic, now + 400 * kDay),
        document(1, training, std::nullopt),
        document(2, training, now - kDay),
        document(2, training, std::nullopt),
        document(2, periodic, now + 20 * kDay),
        document(3, QStringLiteral("Fatura"), now + 400 * kDay),
        document(std::nullopt, periodic, now + 400 * kDay),
        document(9, training, now + 400 * kDay),
    };
    QList<ComplianceEngine::DocumentFacts> slim;
    // Stands in for a SELECT grouped by person and type. An empty value means documents exist but
    // none has an expiry, which differs from having no entry at all: the first rates as noExpiry,
    // the second as missing.
    QMap<std::pair<qint64, QString>, std::optional<qint64>> latest;
    for (const DocumentRecord& record : records) {
        slim.append({record.employeeId, record.docType, record.expiryDate});
        if (record.employeeId) {
            // Indexing creates the entry even when the record has no expiry; without it Ali's
            // training would turn from noExpiry into missing.
            auto& expiry = latest[{*record.employeeId, record.docType}];
            // Keeps the maximum and lets an absent expiry replace nothing: Veli's training stays
            // at yesterday although an undated record follows it.
            if (record.expiryDate && (!expiry || *expiry < *record.expiryDate)) {
                expiry = record.expiryDate;
            }
        }
    }
    QList<ComplianceEngine::DocumentFacts> grouped;
    for (auto it = latest.begin(); it != latest.end(); ++it) {
        grouped.append({it.key().first, it.key().second, it.value()});
    }
    DocumentQueries& stored = DatabaseHelper::instance().documents();
    // The persons the stored documents are given to; 9 is one the rated list leaves out.
    DbProbe::addRows(QStringLiteral("employees"), {1, 2, 3, 9});
    for (const DocumentRecord& record : records) {
        stored.insertDocument(record);
    }
    // In the trash, a later expiry and a type Ayşe lacks change nothing.
    for (const QString& type : {periodic, training}) {
        stored.moveToTrash(*stored.insertDocument(document(3, type, now + 900 * kDay)).id);
    }
    stored.moveToTrash(*stored.insertDocument(document(1, periodic, now + 900 * kDay)).id);
    const QList<ComplianceEngine::DocumentFacts> read = stored.complianceFacts();

    const QList<ComplianceRow> expected = ComplianceEngine::compute(persons, records);
    ASSERT_EQ(expected.size(), persons.size());
    for (const auto& [what, facts] :
         {std::pair{"slim", slim}, std::pair{"grouped", grouped}, std::pair{"stored", read}}) {
        SCOPED_TRACE(what);
        // This entry point takes the tracked names and the current time as arguments, so they must
        // be the ones compute() works with for the rows to agree.
        const QList<ComplianceRow> rows = ComplianceEngine::computeFromFacts(
            persons, facts, CategoryStore::trackedNames(), Clock::nowMs());
        ASSERT_EQ(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].employee, expected[i].employee);
            ASSERT_EQ(rows[i].statuses.size(), 2);
            for (qsizetype t = 0; t < 2; ++t) {
                EXPECT_EQ(rows[i].statuses[t].typeName, expected[i].statuses[t].typeName);
                EXPECT_EQ(rows[i].statuses[t].status, expected[i].statuses[t].status) << i;
                EXPECT_EQ(rows[i].statuses[t].latestExpiry, expected[i].statuses[t].latestExpiry)
                    << i;
            }
        }
    }
    // Ali (twice), Veli, the unsaved person and Ayşe, as the rules rate them.
    const DocStatus states[][2] = {{DocStatus::valid, DocStatus::noExpiry},
                                   {DocStatus::expiringSoon, DocStatus::expired},
                                   {DocStatus::missing, DocStatus::missing},
                                   {DocStatus::missing, DocStatus::missing},
                                   {DocStatus::valid, DocStatus::noExpiry}};
    // The comparison above shows only that the ways agree with each other; these fixed states show
    // that they agree on the right answer. Veli's examination, 20 days ahead, falls inside the
    // window, and Ayşe's only live document is of a type that is not tracked.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].statuses[0].status, states[i][0]) << i;
        EXPECT_EQ(expected[i].statuses[1].status, states[i][1]) << i;
    }
}

// Neither the person nor the document has an id here. Two absent ids must not be taken for a
// match, or every unsaved person would own all unassigned documents.
TEST_F(ComplianceEngineTest, UnassignedDocumentsNeverCountForAnUnsavedPerson)
{
    FakeClock clock(kNow);
    Employee unsaved(QStringLiteral("Yeni"), QStringLiteral("calisan"));
    const auto rows = ComplianceEngine::compute(
        {unsaved}, {document(std::nullopt, periodic, clock.now() + 400 * kDay)});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].statuses[0].status, DocStatus::missing);
}

TEST_F(ComplianceEngineTest, NoTrackedTypeGivesEmptyGoodRows)
{
    // Undoes the tracking done in SetUp. With nothing to fulfil, a row has no statuses and
    // allGood() holds, even for Veli, who has no documents.
    CategoryStore::resetToBuiltIns();
    const auto rows = ComplianceEngine::compute({person(1, "Ali"), person(2, "Veli")},
                                                {document(1, periodic, std::nullopt)});
    ASSERT_EQ(rows.size(), 2);
    for (const ComplianceRow& row : rows) {
        EXPECT_TRUE(row.statuses.isEmpty());
        EXPECT_TRUE(row.allGood());
    }
    EXPECT_TRUE(ComplianceEngine::compute({}, {}).isEmpty());
}
