#include <QDateTime>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "data/task_result.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "operations/agenda_operations.h"
#include "operations/dashboard_operations.h"
#include "operations/operations_fixture.h"
#include "providers/app_state.h"
#include "providers/archive_glance.h"
#include "providers/tracked_types.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/office_proxy.h"
#include "support/recording_notifier.h"
#include "utils/clock.h"

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
constexpr qint64 kWindowMs = ComplianceEngine::kWarningMs;

const QString kTraining = QStringLiteral("İSG Eğitimi");
// A type of the firm's own whose name must be escaped on its way to the office.
const QString kHeights = QStringLiteral("Yüksekte Çalışma / Kişisel");
const QString kOther = QStringLiteral("Diğer");

const QStringList kNarrowReads = {QStringLiteral("/documents/due"),
                                  QStringLiteral("/documents/overview"),
                                  QStringLiteral("/documents/glance")};

bool isNarrowRead(const QString& path)
{
    return std::any_of(kNarrowReads.begin(), kNarrowReads.end(),
                       [&path](const QString& narrow) { return path.startsWith(narrow); });
}

struct DocumentCase {
    const char* title;
    std::optional<int> person;  // into the test's persons
    const QString& type;
    std::optional<qint64> expiryFromBaseMs;
    bool trashed = false;
};

// Expired, expiring and far off; renewed, renewed only in the trash, without an expiry,
// without a person, of an untracked type; two documents of one moment.
const DocumentCase kDocuments[] = {
    {"eski eğitim", 0, kTraining, -40 * kDayMs},
    {"yenilenen eğitim", 0, kTraining, 200 * kDayMs},
    {"süresiz eğitim", 1, kTraining, std::nullopt},
    {"dolacak eğitim", 2, kTraining, 5 * kDayMs},
    {"çöpteki yenileme", 2, kTraining, 300 * kDayMs, true},
    {"kişisiz eğitim", std::nullopt, kTraining, 0},
    {"dolmuş yükseklik", 3, kHeights, -kDayMs},
    {"pencere sonunda", 3, kOther, kWindowMs},
    {"süresiz belge", std::nullopt, kOther, std::nullopt},
    {"çöpte dolmuş", 1, kOther, -2 * kDayMs, true},
    {"yükseklik yenilemesi", 3, kHeights, 20 * kDayMs},
};

// What an overview shows, in a form whose difference gtest can print.
using Rating = std::tuple<std::optional<qint64>, QString, int, std::optional<QDateTime>>;
struct Shown {
    QList<DueDocument> expired;
    QList<DueDocument> expiring;
    int documentCount = 0;
    std::pair<int, int> dueCounts;
    bool tracking = false;
    QList<Rating> ratings;
    int missing = 0;
    QList<DueDocument> agenda;

    bool operator==(const Shown& other) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out)
{
    QStringList expired;
    for (const DueDocument& d : shown.expired) {
        expired.append(d.title);
    }
    QStringList expiring;
    for (const DueDocument& d : shown.expiring) {
        expiring.append(d.title);
    }
    QStringList agenda;
    for (const DueDocument& d : shown.agenda) {
        agenda.append(d.title);
    }
    *out << "expired [" << expired.join(", ").toStdString() << "] expiring ["
         << expiring.join(", ").toStdString() << "] count " << shown.documentCount << " due ("
         << shown.dueCounts.first << ", " << shown.dueCounts.second << ") tracking "
         << shown.tracking << " ratings " << shown.ratings.size() << " missing " << shown.missing
         << " agenda [" << agenda.join(", ").toStdString() << "]";
}

// The dashboard's and the agenda's reads of the archive over one real database file, here and
// on a client of this process's office server, whose database is the same file.
class OfficeArchiveReadsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 20), QTime(10, 30)));
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        // The office of the clients, on this process's database file.
        OrvoServer::instance().start(0);
        ASSERT_NE(officePort(), 0);
        for (const char* name : {"Ali", "Veli", "Ayşe", "Fatma"}) {
            persons.append(person(QString::fromUtf8(name), QStringLiteral("calisan")));
        }
        base = Clock::nowMs() + 60 * 1000;
        for (const DocumentCase& c : kDocuments) {
            DocumentRecord document(
                QString::fromUtf8(c.title),
                QStringLiteral("/arsiv/%1.pdf").arg(QString::fromUtf8(c.title)), c.type,
                QStringLiteral("kaynak.pdf"), QStringLiteral("sayfa metni"), 1, std::nullopt,
                c.expiryFromBaseMs ? std::optional(base + *c.expiryFromBaseMs) : std::nullopt,
                c.person ? std::optional(persons[*c.person]) : std::nullopt);
            document.createdAt = Clock::nowMs();
            const qint64 id = *db().documents().insertDocument(document).id;
            if (c.trashed) {
                db().documents().moveToTrash(id);
            }
        }
    }
    void TearDown() override
    {
        state.reset();
        NotificationService::setInstance(nullptr);
        clock.reset();
        OperationsFixture::TearDown();
    }

    // Before, at and just after expiries; the window's end at, then just past, another.
    QList<qint64> moments() const
    {
        return {base - 41 * kDayMs,
                base - 40 * kDayMs,
                base - kDayMs,
                base,
                base + 1,
                base + 5 * kDayMs - kWindowMs,
                base + 5 * kDayMs - kWindowMs + 1,
                base + 5 * kDayMs,
                base + 400 * kDayMs};
    }

    // The built-in types and one of the firm's own, only the given ones tracked.
    static void trackOnlyThese(const QStringList& names)
    {
        trackOnly(std::nullopt);
        DocCategory heights;
        heights.name = kHeights;
        heights.validityMonths = 12;
        CategoryStore::addOrUpdate(heights);
        for (DocCategory category : CategoryStore::categories()) {
            if (names.contains(category.name)) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
        ASSERT_EQ(CategoryStore::trackedNames().size(), names.size());
    }

    void useThisMachine()
    {
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
    }
    // A client logged in as a new account of the role, its requests sent through `office`.
    void useClientThrough(const OfficeProxy& office, const QString& username, const QString& role,
                          std::optional<qint64> personId = std::nullopt)
    {
        const std::shared_ptr<RemoteDataRepository> direct =
            logInToOffice(username, role, personId);
        ASSERT_TRUE(direct);
        DataRepository::setInstance(
            std::make_shared<RemoteDataRepository>(office.baseUrl(), direct->identity()));
    }
    static quint16 officePort() { return OrvoServer::instance().port().value_or(0); }

    // What the dashboard and the agenda show at each moment through the current repository.
    QList<Shown> showAll()
    {
        state = std::make_unique<AppState>();
        valueOf(state->load());
        QList<Shown> all;
        for (const qint64 at : moments()) {
            const DashboardOperations::Overview overview =
                valueOf(DashboardOperations::overview(*state, at, at + kWindowMs));
            Shown shown{overview.expired,       overview.expiring,
                        overview.documentCount, overview.dueCounts,
                        overview.tracking,      {},
                        overview.missing,       valueOf(AgendaOperations::board()).documents()};
            for (const ComplianceRow& row : overview.rows) {
                for (const TypeStatus& status : row.statuses) {
                    shown.ratings.append({row.employee.id, status.typeName, int(status.status),
                                          status.latestExpiry});
                }
            }
            all.append(shown);
        }
        return all;
    }

    LocalTimeZone zone{"Europe/Istanbul"};
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<AppState> state;
    QList<qint64> persons;
    qint64 base = 0;
};

struct TrackingCase {
    const char* name;
    QStringList tracked;
};

class OfficeArchiveTrackingTest : public OfficeArchiveReadsTest,
                                  public ::testing::WithParamInterface<TrackingCase> {
protected:
    void SetUp() override
    {
        OfficeArchiveReadsTest::SetUp();
        trackOnlyThese(GetParam().tracked);
    }
};

// The owner's client reads the office's due documents, counts and tracked types' facts narrowly,
// never the whole rows, and shows at every moment what this machine shows of the same file;
// the reads leave the file as it was.
TEST_P(OfficeArchiveTrackingTest, TheOwnersClientShowsWhatThisMachineShowsAtEveryMoment)
{
    useThisMachine();
    const QList<Shown> here = showAll();

    OfficeProxy office(officePort());
    useClientThrough(office, QStringLiteral("patron"), QStringLiteral("patron"));
    sqlite3* file = db().database().handle();
    const qint64 changesBefore = sqlite3_total_changes64(file);
    const QList<Shown> client = showAll();
    EXPECT_EQ(sqlite3_total_changes64(file), changesBefore);

    ASSERT_EQ(client.size(), here.size());
    for (int i = 0; i < here.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(client[i], here[i]);
    }
    EXPECT_FALSE(office.paths().contains(QStringLiteral("/documents")));
    EXPECT_EQ(office.paths().filter(QStringLiteral("/documents/overview/")).size(),
              moments().size());
    EXPECT_EQ(office.paths().filter(QStringLiteral("/documents/due/")).size(), moments().size());

    // At the base moment: the documents outside the trash, one expired before it and two
    // expiring from it, the persons rated over the tracked types alone.
    const Shown& atBase = here[3];
    EXPECT_EQ(atBase.documentCount, 9);
    EXPECT_EQ(atBase.dueCounts, std::make_pair(2, 3));
    EXPECT_EQ(atBase.expired.size(), 2);
    EXPECT_EQ(atBase.agenda.size(), 7);
    EXPECT_EQ(atBase.tracking, !GetParam().tracked.isEmpty());
    EXPECT_EQ(atBase.ratings.size(), persons.size() * GetParam().tracked.size());
}

INSTANTIATE_TEST_SUITE_P(Tracking, OfficeArchiveTrackingTest,
                         ::testing::Values(TrackingCase{"none", {}},
                                           TrackingCase{"one", {kTraining}},
                                           TrackingCase{"twoOneEscaped", {kTraining, kHeights}}),
                         [](const ::testing::TestParamInfo<TrackingCase>& info) {
                             return info.param.name;
                         });

// An office machine of an older version answers 404 to the narrow reads: the client then reads
// the whole rows, and shows the same.
TEST_F(OfficeArchiveReadsTest, AnOlderOfficeIsReadThroughItsWholeRowsAndShowsTheSame)
{
    trackOnlyThese({kTraining});
    useThisMachine();
    const QList<Shown> here = showAll();

    OfficeProxy older(officePort(), kNarrowReads);
    useClientThrough(older, QStringLiteral("patron"), QStringLiteral("patron"));
    const QList<Shown> client = showAll();
    ASSERT_EQ(client.size(), here.size());
    for (int i = 0; i < here.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(client[i], here[i]);
    }
    // Each narrow read is asked, refused, and the whole rows read after it (the dashboard's
    // overview asks the glance in between, refused as well).
    const QStringList& paths = older.paths();
    for (const QString& narrow : kNarrowReads) {
        const auto asked = std::find_if(paths.begin(), paths.end(), [&narrow](const QString& p) {
            return p.startsWith(narrow + QLatin1Char('/'));
        });
        ASSERT_NE(asked, paths.end()) << narrow.toStdString();
        const auto after = std::find_if_not(std::next(asked), paths.end(), isNarrowRead);
        ASSERT_NE(after, paths.end());
        EXPECT_EQ(*after, QStringLiteral("/documents"));
    }
}

struct AccountCase {
    const char* name;
    const char* role;
    std::optional<int> person;
};

class OfficeArchiveAccountTest : public OfficeArchiveReadsTest,
                                 public ::testing::WithParamInterface<AccountCase> {};

// An account other than the owner's reads only its own person's documents, narrowly as through
// the whole rows, and one without a person reads none.
TEST_P(OfficeArchiveAccountTest, AnotherAccountReadsItsPersonsDocumentsAsThroughTheWholeRows)
{
    trackOnlyThese({kTraining});
    const AccountCase& account = GetParam();
    const std::optional<qint64> personId =
        account.person ? std::optional(persons[*account.person]) : std::nullopt;

    OfficeProxy office(officePort());
    useClientThrough(office, QStringLiteral("dar"), QString::fromUtf8(account.role), personId);
    const QList<Shown> narrow = showAll();
    OfficeProxy older(officePort(), kNarrowReads);
    useClientThrough(older, QStringLiteral("genis"), QString::fromUtf8(account.role), personId);
    const QList<Shown> whole = showAll();

    ASSERT_EQ(narrow.size(), whole.size());
    for (int i = 0; i < narrow.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(narrow[i], whole[i]);
        for (const DueDocument& document : narrow[i].agenda) {
            EXPECT_EQ(document.employeeId, personId) << document.title.toStdString();
        }
    }
    EXPECT_FALSE(office.paths().contains(QStringLiteral("/documents")));
    const Shown& atBase = narrow[3];
    EXPECT_EQ(atBase.documentCount, personId ? 3 : 0);
    EXPECT_EQ(atBase.agenda.size(), personId ? 3 : 0);
    EXPECT_EQ(atBase.expired.size(), personId ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Accounts, OfficeArchiveAccountTest,
                         ::testing::Values(AccountCase{"ownPerson", "personel", 3},
                                           AccountCase{"noPerson", "sef", std::nullopt}),
                         [](const ::testing::TestParamInfo<AccountCase>& info) {
                             return info.param.name;
                         });

// The archive at a glance in a form whose difference gtest can print: the facts come in no
// particular order, the due documents in the archive's.
using FactRow = std::tuple<std::optional<qint64>, QString, std::optional<qint64>>;
struct GlanceRows {
    QList<FactRow> facts;
    QList<DueDocument> dueBefore;

    bool operator==(const GlanceRows& other) const = default;
};

void PrintTo(const GlanceRows& rows, std::ostream* out)
{
    QStringList due;
    for (const DueDocument& d : rows.dueBefore) {
        due.append(d.title);
    }
    *out << rows.facts.size() << " facts, due [" << due.join(", ").toStdString() << "]";
}

// The glance, kept to one person's documents when `person` is given.
GlanceRows rowsOf(const ArchiveGlance& glance, std::optional<qint64> person = std::nullopt)
{
    GlanceRows rows;
    for (const ComplianceEngine::DocumentFacts& fact : glance.facts) {
        if (!person || fact.employeeId == person) {
            rows.facts.append({fact.employeeId, fact.docType, fact.expiryDate});
        }
    }
    std::sort(rows.facts.begin(), rows.facts.end());
    for (const DueDocument& document : glance.dueBefore) {
        if (!person || document.employeeId == person) {
            rows.dueBefore.append(document);
        }
    }
    return rows;
}

struct GlanceAccountCase {
    const char* name;
    const char* role;
    std::optional<int> person;
    bool owner;
};

class OfficeGlanceTest : public OfficeArchiveReadsTest,
                         public ::testing::WithParamInterface<GlanceAccountCase> {
protected:
    // Without a moment, then before, at and after the expiries.
    QList<std::optional<qint64>> dueMoments() const
    {
        QList<std::optional<qint64>> all = {std::nullopt};
        for (const qint64 at : moments()) {
            all.append(at);
        }
        return all;
    }
    QList<GlanceRows> glanceAll(std::optional<qint64> person = std::nullopt)
    {
        state = std::make_unique<AppState>();
        valueOf(state->load());
        QList<GlanceRows> all;
        for (const std::optional<qint64>& dueBefore : dueMoments()) {
            all.append(rowsOf(valueOf(state->archiveGlance(dueBefore)), person));
        }
        return all;
    }
};

// A client's glance (the briefing's, the daily summary's, the risk center's) is this machine's
// over the documents its account may see, read narrowly from the office, never as whole rows;
// an office that does not know the read gives the same through its whole rows. Neither writes
// to the file.
TEST_P(OfficeGlanceTest, AClientsGlanceIsThisMachinesOverItsAccountsDocuments)
{
    const GlanceAccountCase& account = GetParam();
    const std::optional<qint64> personId =
        account.person ? std::optional(persons[*account.person]) : std::nullopt;

    useThisMachine();
    QList<GlanceRows> here = glanceAll(account.owner ? std::nullopt : personId);
    if (!account.owner && !personId) {
        for (GlanceRows& rows : here) {
            rows = {};
        }
    }

    sqlite3* file = db().database().handle();
    OfficeProxy office(officePort());
    useClientThrough(office, QStringLiteral("dar"), QString::fromUtf8(account.role), personId);
    qint64 changesBefore = sqlite3_total_changes64(file);
    const QList<GlanceRows> narrow = glanceAll();
    EXPECT_EQ(sqlite3_total_changes64(file), changesBefore);
    OfficeProxy older(officePort(), kNarrowReads);
    useClientThrough(older, QStringLiteral("genis"), QString::fromUtf8(account.role), personId);
    changesBefore = sqlite3_total_changes64(file);
    const QList<GlanceRows> whole = glanceAll();
    EXPECT_EQ(sqlite3_total_changes64(file), changesBefore);

    ASSERT_EQ(narrow.size(), here.size());
    ASSERT_EQ(whole.size(), here.size());
    for (int i = 0; i < here.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(narrow[i], here[i]);
        EXPECT_EQ(whole[i], here[i]);
        if (i == 0) {
            EXPECT_TRUE(narrow[i].dueBefore.isEmpty());
        }
    }
    EXPECT_FALSE(office.paths().contains(QStringLiteral("/documents")));
    EXPECT_EQ(office.paths().filter(QStringLiteral("/documents/glance")).size(),
              dueMoments().size());
    EXPECT_EQ(older.paths().count(QStringLiteral("/documents")), dueMoments().size());

    // At the base moment (the second is the first moment): the documents outside the trash,
    // the renewal in the trash and the trashed expired one left out; the due ones expired
    // strictly before it.
    const GlanceRows& atBase = narrow[1 + 3];
    if (account.owner) {
        EXPECT_EQ(atBase.facts.size(), 9);
        EXPECT_EQ(atBase.dueBefore.size(), 2);
        EXPECT_TRUE(atBase.facts.contains(FactRow{std::nullopt, kOther, std::nullopt}));
        EXPECT_TRUE(atBase.facts.contains(FactRow{persons[0], kTraining, base - 40 * kDayMs}));
        EXPECT_TRUE(atBase.facts.contains(FactRow{persons[0], kTraining, base + 200 * kDayMs}));
        EXPECT_FALSE(atBase.facts.contains(FactRow{persons[2], kTraining, base + 300 * kDayMs}));
    } else {
        EXPECT_EQ(atBase.facts.size(), personId ? 3 : 0);
        EXPECT_EQ(atBase.dueBefore.size(), personId ? 1 : 0);
        for (const FactRow& fact : atBase.facts) {
            EXPECT_EQ(std::get<0>(fact), personId);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, OfficeGlanceTest,
                         ::testing::Values(GlanceAccountCase{"owner", "patron", std::nullopt, true},
                                           GlanceAccountCase{"ownPerson", "personel", 3, false},
                                           GlanceAccountCase{"noPerson", "sef", std::nullopt,
                                                             false}),
                         [](const ::testing::TestParamInfo<GlanceAccountCase>& info) {
                             return info.param.name;
                         });

}  // namespace
