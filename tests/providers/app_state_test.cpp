/*
 * Exercises the application state against a real database file, real stored PDFs and preferences,
 * with the clock, the notifier and the repository under the test's control. Rows are mostly
 * written straight through the database helper, the state is then driven through its coroutine
 * calls, and the outcome is read back from the tables, the files on disk, the activity log and the
 * pending notifications. The same data can be put behind the stand-alone form or the client form,
 * which is how several tests compare two ways of reading. Writes announce themselves and make a
 * living state read again later, so tests that count signals or reads set their baseline after
 * those writes, and some build a fresh state first.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <tuple>

#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "engine/doc_classifier.h"
#include "operations/dashboard_operations.h"
#include "providers/app_state.h"
#include "providers/briefing_service.h"
#include "providers/tracked_types.h"
#include "server/orvo_server.h"
#include "services/import_service.h"
#include "services/notification_service.h"
#include "services/pdf_service.h"
#include "services/storage_service.h"
#include "data/task_result.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/hand_made_pdf.h"
#include "support/local_time_zone.h"
#include "support/office_login.h"
#include "support/persons_unread_start.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_paths.h"
#include "utils/heap_return.h"
#include "utils/memory_preference_store.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

// Held in 64 bits because the tests multiply it: 40 days are 3,456,000,000 ms, more than a 32-bit
// int can hold.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// This machine's database behind either form: the office server's client (remote) or the
// stand-alone program. Counts the person reads.
class ProbeRepository : public LocalDataRepository {
public:
    // Both forms sit on the one shared DatabaseHelper, so changing from one to the other within a
    // test keeps every row written before.
    explicit ProbeRepository(bool remote)
        : LocalDataRepository(DatabaseHelper::instance()), m_remote(remote)
    {}
    // The only answer in which the two forms differ. The rows still come from this machine, so a
    // client's way through the state can be tested without a server.
    bool isRemote() const override { return m_remote; }
    QCoro::Task<QList<Employee>> getEmployees() override
    {
        // Counted at the call, not when the task finishes: this function is no coroutine itself,
        // it only hands on the task of the base class.
        ++employeeReads;
        return LocalDataRepository::getEmployees();
    }
    int employeeReads = 0;

private:
    bool m_remote;
};

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives an empty array, so a comparison with expected bytes fails
    // as an ordinary mismatch.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages poppler shows, read here apart from the program's reader; -1 when it cannot open it.
int popplerPages(const QByteArray& pdf)
{
    // loadFromData gives null for bytes it cannot open. The -1 made of that matches neither of the
    // page counts the tests expect, 2 and 4.
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    return document ? document->numPages() : -1;
}

// One line of the tables that addDueDocuments turns into rows. Person and expiry are relative (an
// index, an offset in ms), because the moment they are counted from is worked out from the table's
// own length.
struct DueCase {
    const char* title;
    // Index into the test's persons, or none.
    std::optional<int> person;
    // False stores the type "Diğer", which the tests do not track: such a document can still be
    // due, but it never fills a person's tracked type.
    bool trackedType;
    // Days from the moment asked about, in whole days or a day and a second; none: no expiry.
    std::optional<qint64> expiryFromNowMs;
    // A trashed case is given its type and expiry like the others before it goes to the trash, so
    // only its being there can keep it out of a result.
    bool trashed = false;
};

}  // namespace

// The fixture hands each test a state that is built but not loaded. Its lists stay empty until the
// test calls load() or an announced change makes the state read.
class AppStateTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base comes first because it sets the system clock back; a fake clock installed
        // before it would be lost.
        TestEnvironment::SetUp();
        // After the environment, which puts the system clock back.
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 20), QTime(10, 30)));
        auto recording = std::make_unique<RecordingNotifier>();
        // The plain pointer is taken before ownership moves into the NotificationService. It stays
        // valid until TearDown replaces that service, so it must not be used after that.
        notifier = recording.get();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::move(recording)));
        // Comes last, so that the state is built with the fake clock and the recording notifier
        // already in place.
        useRepository(false);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the state goes first, while the repository,
        // the notification service and the clock it was built over still stand, and the
        // environment goes last.
        state.reset();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }

    // Puts a new repository and a new state in place of the old ones. Whatever the old state had
    // read is gone, while the database and the `notifications` count carry over, so a test that
    // counts signals sets the counter to 0 itself.
    void useRepository(bool remote)
    {
        // Shared between the fixture and the global instance, so that the test can still read the
        // probe's own counter.
        repository = std::make_shared<ProbeRepository>(remote);
        DataRepository::setInstance(repository);
        state = std::make_unique<AppState>();
        // The connection ends with the state that sends the signal. A test that assigns `state`
        // directly, without this method, has a state whose signals are not counted.
        QObject::connect(state.get(), &AppState::changed, [this] { ++notifications; });
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // Writes past the state, directly into the table; the state knows the person only after a load
    // or after it has followed the announcement. The returned copy carries the id of the new row,
    // which the tests dereference.
    Employee addPerson(const QString& name)
    {
        return db().persons().insertEmployee(Employee(name, QStringLiteral("calisan")));
    }
    // A document with a real file in the person's folder, as the import leaves it.
    DocumentRecord addDocument(const QString& title, std::optional<qint64> person = {},
                               std::optional<QString> text = {})
    {
        // A readable one-page PDF is really written, so that tests of deletion have a file to
        // lose.
        const QString path =
            StorageService::saveDocument(makeTextPdf({title}), person, title + ".pdf");
        // Without a text of its own the document's text is its title, so it is never blank by
        // accident; tests of blank text pass one explicitly.
        DocumentRecord document(title, path, DocumentRecord::kUnknownType, title + ".pdf",
                                text.value_or(title));
        document.employeeId = person;
        // Taken from the fake clock, which stands still. Two documents added without advancing it
        // carry the same time, so a test that checks the newest-first order must advance the clock
        // between them.
        document.createdAt = Clock::nowMs();
        return db().documents().insertDocument(document);
    }

    // Each case a second after the last: a document of `tracked` (or another type) for one of
    // `persons`, expiring so long after `base`, in the trash when the case says so.
    void addDueDocuments(std::span<const DueCase> cases, std::span<const qint64> persons,
                         const QString& tracked, qint64 base)
    {
        // Inserts in table order, so the newest-first lists under test come out in the reverse of
        // the table. The clock ends one second further on for each case, which the callers reckon
        // with when they choose `base`.
        for (const DueCase& c : cases) {
            clock->advance(1000);
            DocumentRecord document =
                addDocument(QString::fromUtf8(c.title),
                            c.person ? std::optional<qint64>(persons[*c.person]) : std::nullopt);
            // Type and expiry are set by an update after the insert, since addDocument stores an
            // unknown type and no expiry.
            document.docType = c.trackedType ? tracked : QStringLiteral("Diğer");
            // An offset of 0 is an expiry exactly at `base`, while no offset means no expiry at
            // all; the optional keeps the two apart.
            document.expiryDate =
                c.expiryFromNowMs ? std::optional<qint64>(base + *c.expiryFromNowMs) : std::nullopt;
            db().documents().updateDocument(document);
            if (c.trashed) {
                db().documents().moveToTrash(*document.id);
            }
        }
    }

    // Set when the fixture is constructed, so before SetUp makes its local QDateTime. With the
    // zone fixed, 10:30 on 20 March 2026 is the same instant on every machine.
    LocalTimeZone zone{"Europe/Istanbul"};
    std::unique_ptr<FakeClock> clock;
    // Not owned: the notification service owns the recorder.
    RecordingNotifier* notifier = nullptr;
    std::shared_ptr<ProbeRepository> repository;
    std::unique_ptr<AppState> state;
    // Counts the changed signals of states made by useRepository. A full load adds two, the reload
    // after an announcement of persons adds one.
    int notifications = 0;
};

// Follows one import from plan to archive: a three-page source split into Ali's pages 0 and 1 and
// nobody's page 2, then the trash and back, to see the expiry warning go and return with the
// document.
TEST_F(AppStateTest, CommitPlanFilesEachSegmentUnderItsPersonWithRowLogAndExpiryWarning)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    valueOf(state->load());
    const QStringList pages = {
        QStringLiteral("Periyodik Muayene Formu Adı Soyadı: Ali Veli Tarih: 10.05.2026"),
        QStringLiteral("İkinci sayfa: ölçüm sonuçları ve imzalar"),
        QStringLiteral("Açıklamasız yazışma metni, kimseye ait değil"),
    };
    // The page texts travel beside the bytes. The expected row text is joined from the texts,
    // while the stored files are read again from their bytes, so a mismatch between the two would
    // show.
    const SourceDoc source{QStringLiteral("src.pdf"), makeTextPdf(pages), pages};
    // Page numbers count from 0 and point into the source's pages.
    PlanSegment named{source, {0, 1}, ali.id, std::nullopt};
    PlanSegment nobody{source, {2}, std::nullopt, std::nullopt};

    EXPECT_EQ(valueOf(state->commitPlan({named, nobody})), 2);

    // Newest first; both were made at the same moment, so look them up by person.
    ASSERT_EQ(db().documents().getAllDocuments().size(), 2);
    // value(0) gives an empty record when the list is empty, where first() would need at least one
    // element.
    const DocumentRecord aliDoc = db().documents().getDocumentsForEmployee(*ali.id).value(0);
    const DocumentRecord nobodyDoc = db().documents().getUnassigned().value(0);
    const QFileInfo aliFile(aliDoc.filePath);
    const QFileInfo nobodyFile(nobodyDoc.filePath);
    EXPECT_EQ(aliFile.fileName(), QStringLiteral("Ali Veli - src.pdf"));
    EXPECT_EQ(aliFile.dir().dirName(), QStringLiteral("kisi_%1").arg(*ali.id));
    EXPECT_EQ(nobodyFile.fileName(), QStringLiteral("İsimsiz - src.pdf"));
    EXPECT_EQ(nobodyFile.dir().dirName(), QStringLiteral("isimsiz"));
    // Reads the stored files again: mid(0, 2) is the first two pages, mid(2, 1) the third alone.
    // This shows that the pages were cut apart and not merely counted in the row.
    EXPECT_EQ(PdfService::extractPagesText(fileBytes(aliDoc.filePath)), pages.mid(0, 2));
    EXPECT_EQ(PdfService::extractPagesText(fileBytes(nobodyDoc.filePath)), pages.mid(2, 1));

    // The expected expiry comes from running the classifier on the same joined text. The test thus
    // checks that the result is handed on to the row and the warning, and does not fix the
    // validity period itself.
    const DocClassification found = DocClassifier::classify(pages[0] + "\n" + pages[1]);
    // An ASSERT, because the lines below dereference the date.
    ASSERT_TRUE(found.expiryDate.has_value());
    EXPECT_EQ(aliDoc.title, QStringLiteral("Ali Veli — src"));
    EXPECT_EQ(aliDoc.sourceFile, QStringLiteral("src.pdf"));
    EXPECT_EQ(aliDoc.pageCount, 2);
    EXPECT_EQ(aliDoc.textContent, pages[0] + "\n" + pages[1]);
    EXPECT_EQ(aliDoc.docType, QStringLiteral("Periyodik Muayene"));
    EXPECT_EQ(aliDoc.expiryDate, found.expiryDate->toMSecsSinceEpoch());
    EXPECT_EQ(aliDoc.version, 1);
    EXPECT_FALSE(aliDoc.groupId.has_value());
    EXPECT_EQ(aliDoc.createdAt, clock->now());
    EXPECT_EQ(nobodyDoc.title, QStringLiteral("İsimsiz — src"));
    EXPECT_EQ(nobodyDoc.pageCount, 1);
    // One line stands for the whole plan with its total of 2, rather than naming the last segment.
    EXPECT_EQ(activityLines().last(),
              LogLine(QStringLiteral("İçe aktarma"), QStringLiteral("2 belge arşive eklendi")));

    // The reload shows the new documents.
    EXPECT_EQ(state->countFor(ali.id), 1);
    EXPECT_EQ(state->countFor(std::nullopt), 1);
    ASSERT_EQ(state->unassigned().size(), 1);
    EXPECT_EQ(state->unassigned().first().id, nobodyDoc.id);

    // Only the named segment has a warning, 15 days before its expiry.
    ASSERT_EQ(notifier->pending().size(), 1);
    const ScheduledNotification warning = notifier->pending().first();
    // The warning goes by the document's id; the check after the restore relies on the same number
    // coming back.
    EXPECT_EQ(warning.id, *aliDoc.id);
    EXPECT_EQ(warning.channel, NotificationService::kExpiryChannel);
    EXPECT_EQ(warning.at.toMSecsSinceEpoch(), found.expiryDate->addDays(-15).toMSecsSinceEpoch());

    // Trashing must cancel the warning as well as take the document out of the count; otherwise a
    // reminder would appear for something the lists no longer show.
    valueOf(state->moveToTrash(*aliDoc.id));
    EXPECT_TRUE(notifier->pending().isEmpty());
    EXPECT_EQ(activityLines().last(),
              LogLine(QStringLiteral("Çöpe taşındı"), QStringLiteral("Ali Veli — src")));
    EXPECT_EQ(state->countFor(ali.id), 0);

    // Restoring schedules the warning again from the expiry kept in the row, under the same id.
    valueOf(state->restoreFromTrash(*aliDoc.id));
    ASSERT_EQ(notifier->pending().size(), 1);
    EXPECT_EQ(notifier->pending().first().id, *aliDoc.id);
    EXPECT_EQ(state->countFor(ali.id), 1);
}

// Covers a source that could not be read: the plan must store its bytes as they came, since they
// cannot be cut into pages.
TEST_F(AppStateTest, ASourceReadAsOneEmptyPageIsStoredWithItsBytesUnchanged)
{
    valueOf(state->load());
    // What the import keeps of a file whose pages cannot be read.
    const QByteArray bytes = QByteArrayLiteral("%PDF-1.4 bozuk içerik, sayfaları okunamıyor");
    // One empty text stands for one page without text, which is why the row below counts one page
    // although the bytes hold none that can be read.
    const SourceDoc source{QStringLiteral("tarama.pdf"), bytes, {QString()}};

    EXPECT_EQ(valueOf(state->commitPlan({PlanSegment{source, {0}, std::nullopt, std::nullopt}})),
              1);

    const DocumentRecord stored = db().documents().getUnassigned().value(0);
    EXPECT_EQ(fileBytes(stored.filePath), bytes);
    EXPECT_EQ(stored.pageCount, 1);
    EXPECT_EQ(QFileInfo(stored.filePath).fileName(), QStringLiteral("İsimsiz - tarama.pdf"));
}

// The intake splits a file by the pages its text came from (poppler's); when qpdf cannot cut
// those pages (a page tree it follows otherwise), the file is stored whole rather than as a
// PDF short of pages, and every row counts the pages its file holds.
struct TreeCase {
    // Becomes the last part of the test's name, where GoogleTest allows only letters, digits and
    // underscores and needs each name to be unique.
    const char* label;
    HandMadePdf::PageTree tree;
    // Pages in each stored file; 4 when the file is stored whole.
    int storedPages;
};

// Joins the fixture with GoogleTest's parameter interface, so every page tree runs with its own
// database, state and files.
class AppStatePageTrees : public AppStateTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(AppStatePageTrees, EveryStoredFileHoldsThePagesItsRowCounts)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    const Employee ayse = addPerson(QStringLiteral("Ayse Kaya"));
    valueOf(state->load());
    // Both persons' segments come from these same bytes, so with a tree that is not cut each of
    // them receives the complete file.
    const QByteArray bytes = HandMadePdf::withPageTree(4, GetParam().tree);
    // Read by the import's own code rather than put together by hand, so the page texts are those
    // a real import would work with.
    const SourceDoc source = ImportService::buildSourceDoc(QStringLiteral("toplu.pdf"), bytes);
    // Stops here if the intake saw another number of pages, since the segments below point at
    // pages 0 to 3.
    ASSERT_EQ(source.pageTexts.size(), 4);

    EXPECT_EQ(valueOf(state->commitPlan({PlanSegment{source, {0, 1}, ali.id, std::nullopt},
                                         PlanSegment{source, {2, 3}, ayse.id, std::nullopt}})),
              2);

    for (const Employee& person : {ali, ayse}) {
        const QList<DocumentRecord> stored = db().documents().getDocumentsForEmployee(*person.id);
        ASSERT_EQ(stored.size(), 1) << person.fullName.toStdString();
        // The file is counted by poppler and compared with the same number as the row. For the
        // sound tree that is 2 pages for each person, for the others 4.
        const QByteArray file = fileBytes(stored.first().filePath);
        EXPECT_EQ(popplerPages(file), GetParam().storedPages) << person.fullName.toStdString();
        EXPECT_EQ(stored.first().pageCount, GetParam().storedPages);
        // Only a file kept whole can be compared byte for byte; a cut file is a newly written PDF.
        if (GetParam().storedPages == 4) {
            EXPECT_EQ(file, bytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, AppStatePageTrees,
    ::testing::Values(TreeCase{"SoundIsCut", HandMadePdf::PageTree::Sound, 2},
                      TreeCase{"KidsNotArrayIsKeptWhole", HandMadePdf::PageTree::KidsNotArray, 4},
                      TreeCase{"KidsNestedIsKeptWhole", HandMadePdf::PageTree::KidsNested, 4},
                      TreeCase{"LoopIsKeptWhole", HandMadePdf::PageTree::Loop, 4}),
    [](const auto& info) { return std::string(info.param.label); });

// An empty plan is no failure: it returns 0, leaves the activity log alone and still runs one
// reload, whose two signals are all that is counted here.
TEST_F(AppStateTest, CommitPlanOfNothingWritesNoLogLineButReloads)
{
    EXPECT_EQ(valueOf(state->commitPlan({})), 0);
    EXPECT_TRUE(activityLines().isEmpty());
    EXPECT_EQ(notifications, 2);
    EXPECT_FALSE(state->isLoading());
}

// The local reader and the client's way must give the same facts and the same due list. Four
// documents stay in the archive, a fifth goes to the trash and must appear in neither.
TEST_F(AppStateTest, TheArchiveAtAGlanceIsTheSameReadLocallyOrThroughTheWholeRows)
{
    // Assigned and unassigned, with an expiry before, after or without one, and one trashed.
    const qint64 person = *addPerson(QStringLiteral("Ali")).id;
    const qint64 now = Clock::nowMs();
    // Asked for everything due before now + 2000, the first two expiries qualify (now - 1000 and
    // now + 1000), the third has none and the fourth (now + 5000) lies beyond it.
    const std::optional<qint64> expiries[] = {now - 1000, now + 1000, std::nullopt, now + 5000};
    int i = 0;
    for (const std::optional<qint64> expiry : expiries) {
        clock->advance(1000);
        // Raised before use, so the documents are 1 to 4: the odd ones belong to the person and
        // have type "Tür 1", the even ones are unassigned and have type "Tür 0".
        ++i;
        DocumentRecord document = addDocument(QStringLiteral("belge %1").arg(i),
                                              i % 2 ? std::optional<qint64>(person) : std::nullopt);
        document.docType = QStringLiteral("Tür %1").arg(i % 2);
        document.expiryDate = expiry;
        db().documents().updateDocument(document);
    }
    clock->advance(1000);
    const DocumentRecord trashed = addDocument(QStringLiteral("çöp"), person);
    db().documents().moveToTrash(*trashed.id);

    // Each reading gets a state of its own, so the second cannot answer from anything the first
    // has kept.
    const auto read = [this, now](bool remote) {
        useRepository(remote);
        return QCoro::waitFor(state->archiveGlance(now + 2000));
    };
    const ArchiveGlance local = read(false);
    const ArchiveGlance whole = read(true);
    using Fact = std::tuple<std::optional<qint64>, QString, std::optional<qint64>>;
    // Sorted, because the order of the facts may differ between the two ways of reading and means
    // nothing here.
    const auto facts = [](const ArchiveGlance& glance) {
        QList<Fact> all;
        for (const ComplianceEngine::DocumentFacts& fact : glance.facts) {
            all.append({fact.employeeId, fact.docType, fact.expiryDate});
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    // Left in the order received, since the newest-first order of the due list is part of what is
    // checked.
    const auto titles = [](const ArchiveGlance& glance) {
        QStringList all;
        for (const DueDocument& document : glance.dueBefore) {
            all.append(document.title);
        }
        return all;
    };
    EXPECT_EQ(local.facts.size(), 4);
    EXPECT_EQ(facts(local), facts(whole));
    // Newest first: the two documents whose expiry comes before the moment asked for.
    EXPECT_EQ(titles(local), (QStringList{"belge 2", "belge 1"}));
    EXPECT_EQ(titles(local), titles(whole));
    // Without a moment asked for, no due list is made. This runs on the state the last read left
    // behind, the client form.
    EXPECT_TRUE(QCoro::waitFor(state->archiveGlance()).dueBefore.isEmpty());
}

// The dashboard's overview read in one turn of the local reader is the one built from the whole
// archive's rows, and its counts are the briefing's own count of the facts.
TEST_F(AppStateTest, TheDashboardOverviewIsTheSameReadLocallyOrThroughTheWholeRows)
{
    const QString tracked = QStringLiteral("İSG Eğitimi");
    // With a single tracked type each person has one status, so `missing` can be counted by hand.
    trackOnly(tracked);
    const qint64 persons[] = {*addPerson(QStringLiteral("Ali")).id,
                              *addPerson(QStringLiteral("Veli")).id,
                              *addPerson(QStringLiteral("Ayşe")).id};
    // The window runs from now, included, to now + kWarningMs, excluded. "dolmuş" has expired;
    // "doluyor", "tam şimdi" and the one that ends 1 ms before the limit are expiring; the one
    // exactly at the limit, the one without an expiry and the trashed one are in neither list.
    // That gives the counts 1 and 3.
    const DueCase cases[] = {
        {"dolmuş", 0, true, -2 * kDayMs},
        {"doluyor", 1, true, 10 * kDayMs},
        {"tam şimdi", 1, false, 0},
        {"pencerenin sonunda", 0, false, ComplianceEngine::kWarningMs},
        {"pencereden hemen önce", std::nullopt, false, ComplianceEngine::kWarningMs - 1},
        {"süresiz", std::nullopt, false, std::nullopt},
        {"çöpte", 2, true, -kDayMs, true},
    };
    // Every expiry is counted from the moment the overview is asked about, after the inserts.
    const qint64 now = Clock::nowMs() + qint64(std::size(cases)) * 1000 + 1000;
    // Seven cases move the clock on by 7 s and the extra second below makes 8 s, which is exactly
    // the `now` worked out in advance. The ASSERT that follows guards this sum when a case is
    // added.
    addDueDocuments(cases, persons, tracked, now);
    clock->advance(1000);
    ASSERT_EQ(Clock::nowMs(), now);

    // A state from useRepository has read nothing yet, so it is loaded before the overview is
    // asked for.
    const auto read = [this, now](bool remote) {
        useRepository(remote);
        QCoro::waitFor(state->load());
        return QCoro::waitFor(
            DashboardOperations::overview(*state, now, now + ComplianceEngine::kWarningMs));
    };
    const auto titles = [](const QList<DueDocument>& documents) {
        QStringList all;
        for (const DueDocument& document : documents) {
            all.append(document.title);
        }
        return all;
    };
    const DashboardOperations::Overview local = read(false);
    const DashboardOperations::Overview whole = read(true);
    for (const DashboardOperations::Overview* overview : {&local, &whole}) {
        // Names the form in each failure message, since both pass through the same checks.
        const char* form = overview == &local ? "local" : "whole";
        // Newest first; the end of the window is outside it.
        EXPECT_EQ(titles(overview->expired), QStringList{"dolmuş"}) << form;
        EXPECT_EQ(titles(overview->expiring),
                  (QStringList{"pencereden hemen önce", "tam şimdi", "doluyor"}))
            << form;
        // Six of the seven cases: the trashed one does not count.
        EXPECT_EQ(overview->documentCount, 6) << form;
        EXPECT_EQ(overview->dueCounts, std::make_pair(1, 3)) << form;
        EXPECT_TRUE(overview->tracking) << form;
        ASSERT_EQ(overview->rows.size(), 3) << form;
        // Ayşe's only tracked document is in the trash.
        EXPECT_EQ(overview->missing, 1) << form;
        // Counted, then let go where they were read.
        EXPECT_TRUE(overview->glance.facts.isEmpty()) << form;
        EXPECT_TRUE(overview->glance.dueBefore.isEmpty()) << form;
    }
    // Read anew, because the overview has already emptied its own facts.
    const QList<ComplianceEngine::DocumentFacts> facts =
        QCoro::waitFor(state->archiveGlance()).facts;
    EXPECT_EQ(local.dueCounts, BriefingService::countDocuments(facts, now));
}

// Read from the indexes and the due documents' few columns, the overview rates and counts as the
// one built from the whole rows at every moment around the documents' expiries: a renewal makes
// a type valid again, a renewal in the trash does not, a tracked document without an expiry
// counts as present, one without a person belongs to nobody.
TEST_F(AppStateTest, TheDashboardOverviewRatesAndCountsAsTheWholeRowsAroundEveryExpiry)
{
    const QString tracked = QStringLiteral("İSG Eğitimi");
    trackOnly(tracked);
    const qint64 persons[] = {
        *addPerson(QStringLiteral("Ali")).id, *addPerson(QStringLiteral("Veli")).id,
        *addPerson(QStringLiteral("Ayşe")).id, *addPerson(QStringLiteral("Fatma")).id};
    // Eight cases, one of them trashed, so seven documents count. Ali has an old and a renewed
    // document, Veli one without an expiry, Ayşe one about to expire whose renewal is in the
    // trash, and Fatma only one of another type.
    const DueCase cases[] = {
        {"eski eğitim", 0, true, -40 * kDayMs},
        {"yenilenen eğitim", 0, true, 200 * kDayMs},
        {"süresiz eğitim", 1, true, std::nullopt},
        {"dolacak eğitim", 2, true, 5 * kDayMs},
        {"çöpteki yenileme", 2, true, 300 * kDayMs, true},
        {"kişisiz eğitim", std::nullopt, true, 0},
        {"başka tür", 3, false, ComplianceEngine::kWarningMs},
        {"süresiz belge", std::nullopt, false, std::nullopt},
    };
    // Expiries are counted from a moment after the inserts.
    const qint64 base = Clock::nowMs() + qint64(std::size(cases)) * 1000 + 1000;
    // The eight inserts move the clock on by 8 s, and `base` lies one second after the last of
    // them.
    addDueDocuments(cases, persons, tracked, base);
    // Before, at and just after an expiry; the window's end at, then just past, another.
    const qint64 moments[] = {base - 41 * kDayMs,
                              base - 40 * kDayMs,
                              base,
                              base + 1,
                              base + 5 * kDayMs - ComplianceEngine::kWarningMs,
                              base + 5 * kDayMs - ComplianceEngine::kWarningMs + 1,
                              base + 5 * kDayMs,
                              base + 400 * kDayMs};
    // One load serves all the moments, since the rows do not change between them; only the moment
    // passed to the overview does.
    const auto readAll = [this, &moments](bool remote) {
        useRepository(remote);
        QCoro::waitFor(state->load());
        QList<DashboardOperations::Overview> overviews;
        for (const qint64 at : moments) {
            overviews.append(QCoro::waitFor(
                DashboardOperations::overview(*state, at, at + ComplianceEngine::kWarningMs)));
        }
        return overviews;
    };
    using Rating = std::tuple<std::optional<qint64>, QString, int, std::optional<QDateTime>>;
    // Flattens the rows to person, type, status and latest expiry without sorting, so the two
    // forms must also agree on the order of persons and types.
    const auto ratings = [](const DashboardOperations::Overview& overview) {
        QList<Rating> all;
        for (const ComplianceRow& row : overview.rows) {
            for (const TypeStatus& status : row.statuses) {
                all.append(
                    {row.employee.id, status.typeName, int(status.status), status.latestExpiry});
            }
        }
        return all;
    };
    const QList<DashboardOperations::Overview> local = readAll(false);
    const QList<DashboardOperations::Overview> whole = readAll(true);
    ASSERT_EQ(local.size(), whole.size());
    for (int i = 0; i < local.size(); ++i) {
        // The number shown on a failure is the index into `moments`.
        SCOPED_TRACE(i);
        EXPECT_EQ(local[i].expired, whole[i].expired);
        EXPECT_EQ(local[i].expiring, whole[i].expiring);
        EXPECT_EQ(local[i].documentCount, whole[i].documentCount);
        EXPECT_EQ(local[i].dueCounts, whole[i].dueCounts);
        EXPECT_EQ(ratings(local[i]), ratings(whole[i]));
        EXPECT_EQ(local[i].missing, whole[i].missing);
    }
    // At the base moment: Ali renewed, Veli without an expiry, Ayşe's renewal in the trash,
    // Fatma without a tracked document; the document without a person is due, not rated.
    const DashboardOperations::Overview& atBase = local[2];
    QMap<QString, int> states;
    for (const ComplianceRow& row : atBase.rows) {
        // value(0) is the one tracked type; a row without statuses would give a default status
        // instead of reading past the end.
        states.insert(row.employee.fullName, int(row.statuses.value(0).status));
    }
    // Ali's latest expiry, 200 days on, outweighs the one 40 days past. Ayşe is judged by the
    // 5-day document, as the 300-day renewal is in the trash. Fatma's only document has an
    // untracked type and so does not help her.
    EXPECT_EQ(states, (QMap<QString, int>{{"Ali", int(DocStatus::valid)},
                                          {"Veli", int(DocStatus::noExpiry)},
                                          {"Ayşe", int(DocStatus::expiringSoon)},
                                          {"Fatma", int(DocStatus::missing)}}));
    EXPECT_EQ(atBase.documentCount, 7);
    // Documents are counted apart from persons: Ali's old document is still one expired document
    // although he is rated valid. The two expiring ones are Ayşe's and the one without a person,
    // which expires exactly at `base`; the other type expires right at the window's end and is
    // outside.
    EXPECT_EQ(atBase.dueCounts, std::make_pair(1, 2));
    EXPECT_EQ(atBase.expired.size(), 1);
    EXPECT_EQ(atBase.expiring.size(), 2);
    EXPECT_EQ(atBase.missing, 1);
}

// The whole-archive copy is read once and shared while a screen holds it; once none does it is
// let go (its memory handed back), and the next screen that asks reads it afresh.
TEST_F(AppStateTest, TheArchiveCopyIsSharedWhileHeldAndLetGoOnceNoScreenHoldsIt)
{
    useRepository(false);
    addDocument(QStringLiteral("belge 1"));
    addDocument(QStringLiteral("belge 2"));
    // The reload the new documents call for is over before the reads are counted.
    QCoro::waitFor(state->load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->refreshing(); }));
    DatabaseReader& reader = db().reader();

    // QList shares its data when copied, so `shown` stands for a screen that holds the archive
    // copy.
    std::optional<QList<DocumentRecord>> shown = QCoro::waitFor(state->allDocuments());
    ASSERT_EQ(shown->size(), 2);
    // A late word of the new rows may have had that first read forgotten: kept from here on.
    shown = QCoro::waitFor(state->allDocuments());
    // The baseline for the two checks below, taken only after the second reading has settled which
    // copy is kept.
    const int readsBefore = reader.readCount();
    EXPECT_EQ(QCoro::waitFor(state->allDocuments()).size(), 2);
    // Must change nothing while `shown` still shares the data; the read count stays at its
    // baseline through the request that follows.
    state->releaseUnheldArchive();
    EXPECT_EQ(QCoro::waitFor(state->allDocuments()).size(), 2);
    EXPECT_EQ(reader.readCount(), readsBefore);

    // The rise of this count is the visible sign that the copy was let go and its memory handed
    // back. It is taken before the holder goes away, so that the pass cannot be missed.
    const int returnsBefore = HeapReturn::passes();
    // Drops the last holder outside the state.
    shown.reset();
    // The timer finds the copy unshared and lets it go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HeapReturn::passes() > returnsBefore; },
                                AppState::kArchiveWatchMs * 5));
    EXPECT_EQ(QCoro::waitFor(state->allDocuments()).size(), 2);
    // Exactly one more read: the copy was really gone, and one reading is enough to bring it back.
    EXPECT_EQ(reader.readCount(), readsBefore + 1);
}

TEST_F(AppStateTest, PurgeRemovesOnlyDocumentsTrashedMoreThanThirtyDaysAgoWithTheirFiles)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock->now());
    const DocumentRecord old = addDocument(QStringLiteral("eski"));
    const DocumentRecord recent = addDocument(QStringLiteral("yeni"));
    // Trashing takes its date from the clock, so the clock is moved to 31 and then 29 days ago,
    // one on either side of the 30-day limit, and put back before the purge judges them.
    clock->set(now.addDays(-31));
    db().documents().moveToTrash(*old.id);
    clock->set(now.addDays(-29));
    db().documents().moveToTrash(*recent.id);
    clock->set(now);
    // Set to 0 after the preparations, so that only what the purge causes is counted.
    notifications = 0;

    valueOf(state->purgeOldTrash());

    EXPECT_FALSE(QFile::exists(old.filePath));
    EXPECT_TRUE(QFile::exists(recent.filePath));
    const QList<DocumentRecord> trash = db().documents().getTrash();
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(trash.first().id, recent.id);
    EXPECT_EQ(notifications, 2);  // one reload

    // The document left is 29 days in the trash, so the second run has nothing to remove and must
    // not reload.
    notifications = 0;
    valueOf(state->purgeOldTrash());
    EXPECT_EQ(notifications, 0);  // nothing purged, nothing reloaded
}

// The start's purge reads nothing again: the lists a load reads leave the trash out.
TEST_F(AppStateTest, TheStartsPurgeRemovesTheOldTrashWithoutReadingTheListsAgain)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock->now());
    const DocumentRecord old = addDocument(QStringLiteral("eski"));
    const DocumentRecord kept = addDocument(QStringLiteral("gelen"));
    clock->set(now.addDays(-31));
    db().documents().moveToTrash(*old.id);
    clock->set(now);
    // A state made after those writes, so that no reading again they announced is under way.
    useRepository(false);
    valueOf(state->load());
    ASSERT_EQ(state->unassigned().size(), 1);
    notifications = 0;
    // Taken after the load, so that any further read must come from the purge.
    const int readsBefore = db().reader().readCount();

    // No task to wait for: the file and the row must already be gone when the call returns.
    state->purgeOldTrashAtStart();
    // Delivers what the purge may have posted. A reload set off by it would show here, in the
    // signals or in the read count.
    QCoreApplication::processEvents();

    EXPECT_FALSE(QFile::exists(old.filePath));
    EXPECT_TRUE(db().documents().getTrash().isEmpty());
    ASSERT_EQ(state->unassigned().size(), 1);
    EXPECT_EQ(state->unassigned().first().id, kept.id);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(db().reader().readCount(), readsBefore);

    // A purge that fails leaves the trash for the next start and the lists as they were.
    const DocumentRecord later = addDocument(QStringLiteral("sonraki"));
    clock->set(now.addDays(-31));
    db().documents().moveToTrash(*later.id);
    clock->set(now);
    // The trigger makes SQLite refuse every deletion from the table, which is how the purge is
    // made to fail.
    db().database().executeScript(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON documents BEGIN SELECT RAISE(ABORT, 'kalsin'); END"));
    // A fresh state again, so that signals from the writes just made do not mix with those of the
    // second purge.
    useRepository(false);
    valueOf(state->load());
    notifications = 0;
    state->purgeOldTrashAtStart();
    // The file must stay as long as its row does, or the trash would list a document that cannot
    // be restored.
    EXPECT_TRUE(QFile::exists(later.filePath));
    EXPECT_EQ(db().documents().getTrash().size(), 1);
    EXPECT_EQ(state->unassigned().size(), 1);
    EXPECT_EQ(notifications, 0);
}

// A restored database may store any path in a trashed row: the purge deletes only files inside
// the program folder, judged after links are followed, and never the program's own.
TEST_F(AppStateTest, PurgeDeletesNoFileOutsideTheProgramFolderNorTheProgramsOwn)
{
    QTemporaryDir outside;
    const QString program = AppPaths::programDir();
    // Creates the folder and the file and gives the path back. It uses EXPECT because GoogleTest's
    // ASSERT macros return without a value and so cannot stand in a function that returns one.
    const auto place = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString victim = place(outside.filePath(QStringLiteral("kurban.txt")), "dışarıda");
    // cleanPath resolves the "..", so this is a file beside the program folder. The table below
    // also stores the same file under its unresolved path, which begins with the program folder's
    // own.
    const QString inHome =
        place(QDir::cleanPath(program + QStringLiteral("/../notlar.txt")), "ev klasöründe");
    // A link inside the program folder that leads to the folder outside: by its text
    // kisi_9/kurban.txt lies inside, but the file reached through it does not.
    ASSERT_TRUE(QFile::link(outside.path(), program + QStringLiteral("/kisi_9")));
    // The same with a link to a single file.
    ASSERT_TRUE(QFile::link(victim, program + QStringLiteral("/kisi_8.pdf")));
    const QString backup =
        place(program + QStringLiteral("/backups/Orvanta_Oto_2026-01-01T00-00-00.zip"), "yedek");
    // The one ordinary document, which has to go; without it a purge that deleted nothing would
    // pass.
    const QString own = place(program + QStringLiteral("/kisi_1/belge.pdf"), "%PDF");
    db().database();  // the database file itself is one of the stored paths below

    // (stored path, whether the file must still be there afterwards)
    const QList<std::pair<QString, bool>> stored = {
        {victim, true},
        {inHome, true},
        {program + QStringLiteral("/../notlar.txt"), true},
        {program + QStringLiteral("/kisi_9/kurban.txt"), true},
        {program + QStringLiteral("/kisi_8.pdf"), true},
        {DatabaseHelper::instance().dbFilePath(), true},
        {backup, true},
        {own, false},
    };
    // 40 days, well beyond the 30-day limit, so that age spares none of these rows.
    const qint64 longAgo = clock->now() - 40 * kDayMs;
    // Written as plain SQL because addDocument chooses its own paths, and here the path is the
    // thing under test.
    for (const auto& [path, stays] : stored) {
        db().database().execute(
            QStringLiteral("INSERT INTO documents (title, filePath, createdAt, isDeleted, "
                           "deletedAt) VALUES ('çöp', ?, 1, 1, ?)"),
            {path, longAgo});
    }

    valueOf(state->purgeOldTrash());

    for (const auto& [path, stays] : stored) {
        // QFileInfo::exists follows links, so for a linked path it speaks of the target; whether
        // the link itself survived is checked separately below.
        EXPECT_EQ(QFileInfo::exists(path), stays) << path.toStdString();
    }
    EXPECT_EQ(fileBytes(victim), QByteArray("dışarıda"));
    EXPECT_EQ(fileBytes(inHome), QByteArray("ev klasöründe"));
    EXPECT_TRUE(QFileInfo(program + QStringLiteral("/kisi_8.pdf")).isSymLink());
    // All the rows go, even those whose files were spared: the path decides about the file, not
    // about the row.
    EXPECT_EQ(count(QStringLiteral("documents")), 0);
}

TEST_F(AppStateTest, DeletingADocumentRemovesItsFileRowAndWarning)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    valueOf(state->load());
    DocumentRecord document = addDocument(QStringLiteral("Ehliyet"), ali.id);
    // Far enough ahead for a warning that falls 15 days before the expiry, so on day 45.
    document.expiryDate = clock->now() + 60 * kDayMs;
    db().documents().updateDocument(document);
    // The document was never in the trash. The restore is used here because it schedules the
    // warning, which the deletion must then cancel.
    valueOf(state->restoreFromTrash(*document.id));
    ASSERT_EQ(notifier->pending().size(), 1);

    valueOf(state->deleteDocument(*document.id));

    EXPECT_FALSE(QFile::exists(document.filePath));
    EXPECT_EQ(count(QStringLiteral("documents")), 0);
    EXPECT_TRUE(notifier->pending().isEmpty());
    EXPECT_EQ(activityLines().last(),
              LogLine(QStringLiteral("Kalıcı silindi"), QStringLiteral("Ehliyet")));
}

// A deletion that cannot take the row away leaves the file with it: a document deleted meanwhile
// elsewhere, or a row the file will not let go of.
TEST_F(AppStateTest, ADocumentDeletionRefusedKeepsItsFile)
{
    // Each case brings about its own obstacle just before the deletion and names the message
    // expected from it.
    struct Case {
        const char* name;
        std::function<void(qint64 id)> prepare;
        const char* failure;
    };
    // The order matters: the trigger of the second case stays in the database and would block the
    // row deletion that prepares the first.
    const Case cases[] = {
        {"goneMeanwhile", [&](qint64 id) { db().documents().deleteDocument(id); },
         "Kayıt bulunamadı; silinmiş olabilir."},
        {"rowHeld",
         [&](qint64) {
             db().database().execute(
                 QStringLiteral("CREATE TRIGGER held BEFORE DELETE ON documents "
                                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
         },
         "disk dolu"},
    };
    for (const Case& c : cases) {
        const DocumentRecord document = addDocument(QString::fromUtf8(c.name));
        valueOf(state->moveToTrash(*document.id));
        // Taken after the move to the trash, which writes a line of its own, so any difference
        // comes from the refused deletion.
        const QList<LogLine> linesBefore = activityLines();
        c.prepare(*document.id);
        EXPECT_EQ(failureOf(state->deleteDocument(*document.id)), QString::fromUtf8(c.failure))
            << c.name;
        // Holds in both cases: even where the row is already gone, a deletion that fails does not
        // touch the file.
        EXPECT_TRUE(QFile::exists(document.filePath)) << c.name;
        EXPECT_EQ(activityLines(), linesBefore) << c.name;
    }
}

// A form of the program and the number of cash entries that two loads in a row must leave.
struct LoadCase {
    const char* name;
    bool remote;
    int entriesAfterTwoLoads;
};

class AppStateLoadTest : public AppStateTest, public ::testing::WithParamInterface<LoadCase> {};

// The stand-alone program posts the due recurring rule while loading, and a second load must not
// post it again. A client posts nothing, as the expected counts 1 and 0 say.
TEST_P(AppStateLoadTest, LoadPostsADueRuleOnceAndNeverOnAClient)
{
    useRepository(GetParam().remote);
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    // Starts on 1 January 2026 while the clock stands at 20 March, so the rule is already due at
    // the first load.
    db().cari().insertRecurringRule(
        RecurringRule(QStringLiteral("Kira"), 1500, false, book, QStringLiteral("Kira"), 1,
                      QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toMSecsSinceEpoch(), std::nullopt,
                      QStringLiteral("aylık")));
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    preferences().setString(AppState::kThemeModeKey, QStringLiteral("dark"));
    // useRepository and the inserts above may have raised the count; only the two loads are to be
    // counted.
    notifications = 0;

    valueOf(state->load());
    valueOf(state->load());

    EXPECT_EQ(db().cash().getCashEntries(book).size(), GetParam().entriesAfterTwoLoads);
    EXPECT_EQ(notifications, 4);  // twice per load
    EXPECT_FALSE(state->isLoading());
    EXPECT_FALSE(state->error().has_value());
    ASSERT_EQ(state->employees().size(), 1);
    EXPECT_EQ(state->employeeById(ali.id)->fullName, QStringLiteral("Ali Veli"));
    // No id and an id nobody has both give an empty result instead of failing.
    EXPECT_FALSE(state->employeeById(std::nullopt).has_value());
    EXPECT_FALSE(state->employeeById(*ali.id + 1).has_value());
    EXPECT_EQ(state->themeMode(), AppState::ThemeMode::dark);
    EXPECT_EQ(AppState::isRemote(), GetParam().remote);
}

INSTANTIATE_TEST_SUITE_P(Machines, AppStateLoadTest,
                         ::testing::Values(LoadCase{"standalone", false, 1},
                                           LoadCase{"client", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateTest, AClientWhoseRoleMayNotReadTheOfficesListsLoadsTheRest)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    addDocument(QStringLiteral("Muayene"), ali.id);
    addDocument(QStringLiteral("Sertifika"), ali.id);
    addDocument(QStringLiteral("Rapor"));
    preferences().setString(AppState::kThemeModeKey, QStringLiteral("dark"));
    preferences().setBool(QStringLiteral("module_enabled_stok"), false);
    // A site worker's account: the unassigned documents and the counts are the owner's alone.
    const auto client =
        logInToOffice(QStringLiteral("santiye"), QStringLiteral("personel"), ali.id);
    ASSERT_NE(client, nullptr);
    // A state without any earlier local reading, so the empty lists below are what the client's
    // own load gave.
    state = std::make_unique<AppState>();

    valueOf(state->load());

    EXPECT_FALSE(state->error().has_value()) << state->error().value_or(QString()).toStdString();
    EXPECT_FALSE(state->isLoading());
    ASSERT_EQ(state->employees().size(), 1);
    // A list the role may not read stays empty and leaves no error; both documents with a person
    // and the one without were stored above, so the emptiness is not for want of rows.
    EXPECT_TRUE(state->unassigned().isEmpty());
    EXPECT_TRUE(state->documentCounts().isEmpty());
    EXPECT_TRUE(state->typeCounts().isEmpty());
    EXPECT_EQ(state->themeMode(), AppState::ThemeMode::dark);
    EXPECT_FALSE(AppState::isModuleEnabled(QStringLiteral("stok")));

    // Any other refusal is still a failure, and the machine's own settings are read all the same.
    OrvoServer::instance().sessions().clear();
    // Changed so that the check below can tell a fresh reading of the settings from the value of
    // the first load.
    preferences().setString(AppState::kThemeModeKey, QStringLiteral("light"));
    valueOf(state->load());
    ASSERT_TRUE(state->error().has_value());
    EXPECT_TRUE(state->error()->contains(RemoteDataRepository::kSessionEnded))
        << state->error()->toStdString();
    EXPECT_EQ(state->themeMode(), AppState::ThemeMode::light);
    // The server is shared by the whole process and would otherwise still be running for the next
    // test.
    OrvoServer::instance().stop();
}

// A load that fails half way keeps what it had read, names the failure, ends the loading state and
// still sends its two signals, so a screen does not stay waiting.
TEST_F(AppStateTest, AFailedLoadKeepsItsTextAndTheListsReadBeforeIt)
{
    addPerson(QStringLiteral("Ali Veli"));
    // The person list reads, then the documents table is gone.
    db().database().execute(QStringLiteral("DROP TABLE documents"));
    notifications = 0;

    valueOf(state->load());

    ASSERT_TRUE(state->error().has_value());
    EXPECT_TRUE(state->error()->contains(QStringLiteral("documents")))
        << state->error()->toStdString();
    EXPECT_EQ(state->employees().size(), 1);
    EXPECT_FALSE(state->isLoading());
    EXPECT_EQ(notifications, 2);
}

// A failure is not left standing once its lists have been read again after a change.
TEST_F(AppStateTest, AFailureStandsUntilWhatItLeftUnreadHasBeenReadAgain)
{
    // Asks the state anew each time it is called, so it can serve as the condition of a wait that
    // runs the event loop.
    const auto known = [this](const QString& name) {
        const QList<Employee>& persons = state->employees();
        return std::any_of(persons.begin(), persons.end(),
                           [&name](const Employee& person) { return person.fullName == name; });
    };
    addPerson(QStringLiteral("Ali Veli"));
    // Lets the reload for this first person finish before a table is taken away; otherwise it
    // could run into the renamed table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return known(QStringLiteral("Ali Veli")); }));
    // Persons unread leave the documents unread as well; documents unread leave them alone.
    for (const char* table : {"employees", "documents"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        // With the table under another name its queries fail while the rows are kept. It is named
        // back right after the load, so that the next reading can succeed.
        db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(name));
        valueOf(state->load());
        ASSERT_TRUE(state->error().has_value());
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(name));

        const QString added = QStringLiteral("Ayşe %1").arg(name);
        addPerson(added);
        ASSERT_TRUE(QTest::qWaitFor([&] { return known(added); }));
        // The new person has the persons read again, but not the documents, so the failure must
        // still stand.
        EXPECT_TRUE(state->error().has_value()) << "the documents are still unread";

        // This write has the documents read again, the last thing the failed load had left, and
        // only then may the error go.
        addDocument(QStringLiteral("belge %1").arg(name));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !state->error().has_value(); }))
            << state->error().value_or(QString()).toStdString();
    }
}

// What a failed load left unread is said of that alone: a firm without persons whose documents
// failed has not lost its persons, and persons that failed leave the documents unread too.
TEST_F(AppStateTest, AFailedLoadSaysUnreadOnlyWhatItDidNotRead)
{
    struct Case {
        const char* table;
        bool personsUnread;
        bool documentsUnread;
    };
    // A failure on the persons leaves both lists unread; one on the documents leaves only the
    // documents unread.
    const Case cases[] = {{"employees", true, true}, {"documents", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString name = QString::fromLatin1(c.table);
        db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(name));
        // A new state has no lists from an earlier load that could hide what this one failed to
        // read.
        state = std::make_unique<AppState>();
        valueOf(state->load());
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(name));
        ASSERT_TRUE(state->error().has_value());
        EXPECT_EQ(state->personsUnreadReason().has_value(), c.personsUnread);
        EXPECT_EQ(state->personsUnread().has_value(), c.personsUnread);
        EXPECT_EQ(state->documentsUnreadReason().has_value(), c.documentsUnread);
        if (c.personsUnread) {
            // The text meant for the screen has its own opening and leaves out the database's
            // wording.
            EXPECT_TRUE(state->personsUnread()->startsWith(QStringLiteral("Kişiler okunamadı: ")));
            EXPECT_FALSE(state->personsUnread()->contains(QStringLiteral("no such table")));
        }
    }
}

// A list names a person by id: the name, "Bilinmeyen" for an id no person has, and while the
// persons could not be read "Kişi okunamadı" for every id, since none of them is known unknown;
// a record without a person has none to read.
TEST_F(AppStateTest, APersonsNameIsUnreadRatherThanUnknownWhileThePersonsAreUnread)
{
    const qint64 ayse = *addPerson(QStringLiteral("Ayşe Yılmaz")).id;
    struct Case {
        const char* label;
        bool personsUnread;
        std::optional<qint64> id;
        const char* name;
    };
    const Case cases[] = {
        {"a person read", false, ayse, "Ayşe Yılmaz"},
        {"an id nobody has", false, 9999, "Bilinmeyen"},
        {"no id", false, std::nullopt, "Bilinmeyen"},
        {"a stored person unread", true, ayse, "Kişi okunamadı"},
        {"an id nobody has, unread", true, 9999, "Kişi okunamadı"},
        {"no id, unread", true, std::nullopt, "Bilinmeyen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case gets a new state, since whether the persons are unread belongs to the state
        // and not to the call.
        if (c.personsUnread) {
            startWithPersonsUnread(state);
            ASSERT_TRUE(state->personsUnreadReason().has_value());
        } else {
            state = std::make_unique<AppState>();
            valueOf(state->load());
        }
        EXPECT_EQ(state->personName(c.id), QString::fromUtf8(c.name));
    }
    // Uses the state of the last case, whose persons are unread: the caller's own word for an
    // unknown person must not replace the unread text.
    EXPECT_EQ(state->personName(9999, QStringLiteral("Bilinmeyen kişi")),
              QStringLiteral("Kişi okunamadı"));
}

TEST_F(AppStateTest, AnAnnouncementOfPersonsReloadsThePersonsOnceOnTheReader)
{
    valueOf(state->load());
    // Both counters start after the load, which reads the persons itself.
    repository->employeeReads = 0;
    notifications = 0;
    DatabaseReader& reader = db().reader();
    const int readsBefore = reader.readCount();

    addPerson(QStringLiteral("Ayşe Demir"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return notifications > 0; }));
    // The wait above ends at the first signal; these 50 ms more leave time for a second,
    // superfluous reload to show itself.
    QTest::qWait(50);

    // Read off the window's thread, not through the repository's own read there.
    EXPECT_EQ(reader.readCount() - readsBefore, 1);
    EXPECT_EQ(repository->employeeReads, 0);
    EXPECT_EQ(notifications, 1);
    ASSERT_EQ(state->employees().size(), 1);
    EXPECT_EQ(state->employees().first().fullName, QStringLiteral("Ayşe Demir"));
    EXPECT_FALSE(state->hasNoEmployees());
}

// Every call that would write documents must be refused on a client before it changes a row, a
// file or the activity log.
TEST_F(AppStateTest, AClientRefusesEveryLocalDocumentWriteAndTouchesNoRow)
{
    const DocumentRecord document = addDocument(QStringLiteral("Sözleşme"));
    // Switched only after the document is stored, so there is a real row and file that a refused
    // call could have damaged.
    useRepository(true);
    const SourceDoc source{
        QStringLiteral("a.pdf"), makeTextPdf({QStringLiteral("metin")}), {QStringLiteral("metin")}};
    struct Case {
        const char* name;
        std::function<QString()> run;
    };
    const Case cases[] = {
        {"assign", [&] { return failureOf(state->assignDocument(document, std::nullopt)); }},
        {"trash", [&] { return failureOf(state->moveToTrash(*document.id)); }},
        {"restore", [&] { return failureOf(state->restoreFromTrash(*document.id)); }},
        {"delete", [&] { return failureOf(state->deleteDocument(*document.id)); }},
        {"reclassify", [&] { return failureOf(state->reclassifyAll()); }},
        {"import",
         [&] {
             return failureOf(
                 state->commitPlan({PlanSegment{source, {0}, std::nullopt, std::nullopt}}));
         }},
        {"version", [&] { return failureOf(state->addVersion(document, source.bytes, "v2.pdf")); }},
    };
    for (const Case& c : cases) {
        // The same text for every call, which shows that each was refused for being a client and
        // not for some failure further on.
        EXPECT_EQ(c.run(), AppState::kClientRefusal) << c.name;
    }
    // Compares the complete record, so a changed field would show as well as a lost or an added
    // row.
    EXPECT_EQ(db().documents().getAllDocuments(), QList<DocumentRecord>{document});
    EXPECT_TRUE(QFile::exists(document.filePath));
    EXPECT_TRUE(activityLines().isEmpty());
}

// The revision starts at 0 in a new state. Raising it sends one signal, not the two of a reload,
// as nothing is read again.
TEST_F(AppStateTest, RaisingTheCashRevisionNotifiesOnce)
{
    notifications = 0;
    state->bumpCash();
    EXPECT_EQ(state->cashRevision(), 1);
    EXPECT_EQ(notifications, 1);
}

TEST_F(AppStateTest, ThemeModeIsStoredByNameAndReadBackWithSystemForAnythingElse)
{
    struct Case {
        const char* stored;
        AppState::ThemeMode mode;
    };
    // The names must match exactly: "Dark" with a capital and an empty value both fall back to
    // system.
    const Case cases[] = {{"light", AppState::ThemeMode::light},
                          {"dark", AppState::ThemeMode::dark},
                          {"system", AppState::ThemeMode::system},
                          {"Dark", AppState::ThemeMode::system},
                          {"", AppState::ThemeMode::system}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppState::themeModeFromName(QString::fromUtf8(c.stored)), c.mode) << c.stored;
    }
    // The name is written to the preferences by the call itself, with no load or save after it,
    // and one signal is sent.
    state->setThemeMode(AppState::ThemeMode::system);
    EXPECT_EQ(preferences().getString(AppState::kThemeModeKey), QStringLiteral("system"));
    EXPECT_EQ(notifications, 1);
}

TEST_F(AppStateTest, ContentHashIsTheSha256OfTheTrimmedText)
{
    // The expected value is the well-known SHA-256 of "abc", so the spaces and the line break
    // around it must have been trimmed before hashing.
    EXPECT_EQ(AppState::contentHash(QStringLiteral("  abc \n")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    addDocument(QStringLiteral("dolu"), std::nullopt, QStringLiteral(" abc "));
    addDocument(QStringLiteral("boş"), std::nullopt, QStringLiteral(" \n "));
    // Texts come back as stored, with their spaces, while a text of white space alone is left out.
    // The hashes below are made of the trimmed text, so " abc " and "abc" count as the same
    // content.
    EXPECT_EQ(valueOf(state->existingTexts()), QStringList{QStringLiteral(" abc ")});
    EXPECT_EQ(valueOf(state->existingContentHashes()),
              QSet<QString>{AppState::contentHash(QStringLiteral("abc"))});
}

TEST_F(AppStateTest, TheArchiveTextsForTheDuplicateTestAreReadOnTheReadingThread)
{
    addDocument(QStringLiteral("dolu"), std::nullopt, QStringLiteral("metin"));
    DatabaseReader& reader = db().reader();
    // Each of the two calls below must add exactly one read on the reader; the second does not
    // reuse the texts of the first.
    const int readsBefore = reader.readCount();
    EXPECT_EQ(valueOf(state->existingTexts()), QStringList{QStringLiteral("metin")});
    EXPECT_EQ(reader.readCount(), readsBefore + 1);
    EXPECT_EQ(valueOf(state->existingContentHashes()),
              QSet<QString>{AppState::contentHash(QStringLiteral("metin"))});
    EXPECT_EQ(reader.readCount(), readsBefore + 2);
}

TEST_F(AppStateTest, AddVersionStartsAGroupOnANeverVersionedDocumentAndCountsOnFromTheHighest)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    valueOf(state->load());
    DocumentRecord first = addDocument(QStringLiteral("Ehliyet"), ali.id);
    // Not a PDF, so no text can be read from it. The version must be stored all the same, counted
    // as one page.
    const QByteArray unreadable = QByteArrayLiteral("okunamayan");

    valueOf(state->addVersion(first, unreadable, QStringLiteral("ehliyet2.pdf")));

    // The group's name is made of the first document's id, and the first document itself joins the
    // group as version 1.
    const QString group = QStringLiteral("g%1").arg(*first.id);
    QList<DocumentRecord> versions = valueOf(state->getVersions(group));
    ASSERT_EQ(versions.size(), 2);
    EXPECT_EQ(versions[0].id, first.id);
    EXPECT_EQ(versions[0].version, 1);
    EXPECT_EQ(versions[1].version, 2);
    // Unreadable text classifies as nothing, so the first document's type stays.
    EXPECT_EQ(versions[1].title, QStringLiteral("Ali Veli — Belirsiz v2"));
    EXPECT_EQ(versions[1].pageCount, 1);
    EXPECT_EQ(fileBytes(versions[1].filePath), unreadable);
    EXPECT_EQ(activityLines().last(),
              LogLine(QStringLiteral("Yeni sürüm"), QStringLiteral("Belirsiz v2")));

    // Leaves a gap in the numbers on purpose. With versions 1 and 5 the next must be 6, where
    // counting the rows would give 3.
    db().database().execute(QStringLiteral("UPDATE documents SET version = 5 WHERE id = ?"),
                            {*versions[1].id});
    // Passes the first document as read back, which by now has its group, so the new version joins
    // that group instead of starting another.
    valueOf(state->addVersion(versions[0], unreadable, QStringLiteral("ehliyet3.pdf")));
    versions = valueOf(state->getVersions(group));
    ASSERT_EQ(versions.size(), 3);
    EXPECT_EQ(versions.last().version, 6);
    EXPECT_TRUE(notifier->pending().isEmpty());
}

TEST_F(AppStateTest, ReclassifyAllStoresNewTypesAndDatesAndSchedulesTheirWarnings)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    valueOf(state->load());
    // Its text names a known type and a date, while its stored type is unknown, so the run has
    // something to change.
    const DocumentRecord inspection =
        addDocument(QStringLiteral("Muayene"), ali.id,
                    QStringLiteral("Periyodik Muayene Formu Tarih: 10.05.2026"));
    // Text of white space alone gives nothing to classify, so this row does not count among the
    // updated ones.
    addDocument(QStringLiteral("Boş"), ali.id, QStringLiteral("  "));

    EXPECT_EQ(valueOf(state->reclassifyAll()), 1);
    const DocumentRecord stored = db().documents().getDocumentsByType("Periyodik Muayene").value(0);
    EXPECT_EQ(stored.id, inspection.id);
    ASSERT_TRUE(stored.expiryDate.has_value());
    // The warning belongs to the expiry the run has just found; the document had none before.
    ASSERT_EQ(notifier->pending().size(), 1);
    EXPECT_EQ(notifier->pending().first().id, *inspection.id);

    // A second run finds nothing new and still says so.
    EXPECT_EQ(valueOf(state->reclassifyAll()), 0);
    EXPECT_EQ(activityLines().last(), LogLine(QStringLiteral("Yeniden sınıflandırma"),
                                              QStringLiteral("0 belge güncellendi")));
}

// Assigning can teach the program another spelling of a person's name. The cases go through when
// it must not, and in each of them the assignment itself has to be stored.
TEST_F(AppStateTest, AssigningLearnsANewSpellingOfThePersonOnly)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    addPerson(QStringLiteral("Mehmet Kaya"));
    valueOf(state->load());
    struct Case {
        const char* name;
        const char* text;
        bool toPerson;
        std::optional<QString> learned;
    };
    // Only the last name is new: "ALİ VELİ" differs from the stored name in capitals alone, and
    // "Mehmet Kaya" is another known person, whose name must not become an alias of Ali.
    const Case cases[] = {
        {"unassigning learns nothing", "Adı Soyadı: Veli Ali Bey", false, std::nullopt},
        {"same name in other letters", "Adı Soyadı: ALİ VELİ", true, std::nullopt},
        {"another person's name", "Adı Soyadı: Mehmet Kaya", true, std::nullopt},
        {"a new spelling", "Adı Soyadı: Alican Velioğulları", true,
         QStringLiteral("Alican Velioğulları")},
    };
    for (const Case& c : cases) {
        const DocumentRecord document =
            addDocument(QStringLiteral("belge"), std::nullopt, QString::fromUtf8(c.text));
        // Without a person the target is empty, and the row's employeeId must then be empty too.
        const std::optional<qint64> target = c.toPerson ? ali.id : std::nullopt;
        // The call returns the spelling it has learned, or nothing.
        EXPECT_EQ(valueOf(state->assignDocument(document, target)), c.learned) << c.name;
        EXPECT_EQ(db().database()
                      .queryOne<DocumentRecord>(
                          QStringLiteral("SELECT * FROM documents WHERE id = ?"), {*document.id})
                      ->employeeId,
                  target)
            << c.name;
    }
    EXPECT_EQ(db().persons().getEmployeeById(*ali.id)->aliases,
              QStringList{QStringLiteral("Alican Velioğulları")});
    // The state's own list shows the new spelling without a load called here, so the next look at
    // the person already has it.
    EXPECT_EQ(state->employeeById(ali.id)->aliases,
              QStringList{QStringLiteral("Alican Velioğulları")});
}
