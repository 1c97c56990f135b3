/*
 * Puts one table of reads through two tests: each is started while the database reader is blocked,
 * and each is run again after a table it needs was dropped. SetUp stores one small firm and leaves
 * its ids in a shared record, which the parameter lambdas look up when they run. Every entry boils
 * its result down to an int that must be 1, so a new entry needs a matching row in SetUp, and a
 * second row of the same kind breaks the entries that count it.
 */
#include <QDate>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <QCoroTask>
#include <sqlite3.h>

#include "operations/agenda_operations.h"
#include "operations/attendance_operations.h"
#include "operations/archive_stats_operations.h"
#include "operations/cari_operations.h"
#include "operations/cash_operations.h"
#include "operations/cek_senet_operations.h"
#include "operations/dashboard_operations.h"
#include "operations/document_operations.h"
#include "operations/irsaliye_operations.h"
#include "operations/leave_operations.h"
#include "operations/operations_fixture.h"
#include "operations/performance_operations.h"
#include "operations/purchasing_operations.h"
#include "operations/satis_operations.h"
#include "operations/service_operations.h"
#include "operations/site_report_operations.h"
#include "operations/sozlesme_operations.h"
#include "operations/teklif_operations.h"
#include "operations/vehicle_operations.h"
#include "providers/project_page_loader.h"
#include "support/event_loop_probe.h"
#include "utils/friendly_error.h"

// The reads that sum or walk a big firm's tables run on the database reader, off the window's
// thread: while the reader is busy with something else they wait, and the event loop runs on.
// Each read gives the one row of its kind the firm keeps (another person's task is not among
// the performance figures).
namespace {

// A task due on 10 February 2026: in the first quarter of 2026.
constexpr qint64 kTaskDue = 1'770'681'600'000;

// One entry of the suite: how to start a read and reduce it to a number, with what the failure
// test must drop to make it fail.
struct ReaderRead {
    // Becomes the test's name suffix, so it must be unique in the list and hold only letters,
    // digits and underscores, as gtest demands.
    const char* name;
    // A factory and not a task, because a task can be awaited once while both tests start a read
    // of their own.
    std::function<QCoro::Task<int>()> read;
    // A table the read needs: without it the read fails.
    const char* table;
};

// A day of this year, on which the worker has a day of annual leave and one marked day.
constexpr int kLeaveMonth = 2;
// A day that exists in every year, so the date stays valid whichever year the test runs in.
constexpr int kLeaveDay = 10;

// The firm's customer, project and worker, for the reads that take one.
struct Stored {
    qint64 customer = 0;
    qint64 project = 0;
    qint64 worker = 0;
    qint64 book = 0;
};
// Filled at the end of SetUp. The entries are built when the suite is registered, before a
// database exists, so they cannot capture ids and must read them from here when called.
Stored stored;

class ReaderReadsTest : public OperationsFixture, public ::testing::WithParamInterface<ReaderRead> {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        // Stored first, because the document, the project, the debt and most other rows below
        // carry this id.
        const qint64 customer = person(QStringLiteral("Veli Demir"), QStringLiteral("musteri"));
        db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kablo")));
        // The type given here is the one the DocumentsOfType entry asks for; change both together.
        db().documents().insertDocument(DocumentRecord(
            QStringLiteral("İSG"), QStringLiteral("/yok.pdf"), QStringLiteral("İSG Eğitimi"),
            QStringLiteral("x.pdf"), QString(), 1, std::nullopt, 1'900'000'000'000, customer));
        const qint64 project =
            *db().projects().insertProject(Project(QStringLiteral("Okul"), customer)).id;
        CariHareket debt(customer, CariHareketTuru::borc, 1200, QStringLiteral("Fatura"));
        // Ties the debt to the project, so that the project page has one movement to show.
        debt.projectId = project;
        debt.ts = 1'700'000'000'000;
        debt.dueDate = 1'700'000'000'000;
        db().cari().insertCariHareket(debt);
        CashBook bank(QStringLiteral("Ziraat"));
        // The cheque portfolio entry multiplies by the number of bank books; without this flag its
        // product would be 0.
        bank.isBank = true;
        const qint64 book = db().cash().insertCashBook(bank);
        // The one entry in the one book: CashBalances and CashBookEntries each find a single row
        // through it.
        CashEntry entry(book, 500, true, QStringLiteral("Tahsilat"));
        db().cash().insertCash(entry);
        CekSenet cheque;
        cheque.employeeId = customer;
        cheque.amount = 750;
        cheque.dueDate = 1'800'000'000'000;
        db().cari().insertCekSenet(cheque);
        db().trade().insertAlisFaturasi(AlisFaturasi(customer, 1000, 1));
        db().trade().insertTeklif(Teklif(customer, 5000, 3));
        db().site().insertSatinAlmaTalebi(
            SatinAlmaTalebi(QStringLiteral("Kablo"), 10, QStringLiteral("m")));
        SiteReport report(QStringLiteral("Okul"), 2000, {}, {}, {});
        // The project page finds the report by this id; the site name alone is a plain text.
        report.projectId = project;
        db().site().insertSiteReport(report);
        db().service().insertServisTalebi(ServisTalebi(customer));
        // Done and given to the customer: the performance entry counts it, while the due count
        // passes over it.
        TaskItem done(QStringLiteral("Teklifi gönder"), kTaskDue);
        done.done = true;
        done.assignedTo = customer;
        db().tasks().insertTask(done);
        const qint64 worker = person(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
        // The reverse case, open and given to the worker: the due count finds it, and the
        // customer's quarter must leave it out.
        TaskItem others(QStringLiteral("Keşif"), kTaskDue);
        others.assignedTo = worker;
        db().tasks().insertTask(others);
        // Taken from the current year, because the leave and attendance entries ask about the
        // current year too.
        const qint64 day =
            AttendanceEntry::ymdOf(QDate::currentDate().year(), kLeaveMonth, kLeaveDay);
        // First and last day are the same, which makes one used day.
        db().persons().insertLeaveRecord(LeaveRecord(worker, LeaveType::yillik, day, day));
        db().persons().setAttendance(AttendanceEntry(worker, day, AttendanceStatus::tamGun));
        // Comes last, when all four ids are known. Each test overwrites what the one before it
        // left.
        stored = {customer, project, worker, book};
    }
};

// Takes the callable by value: the coroutine keeps its own copy in its frame, which stays valid
// while the read is suspended.
template <class Read>
QCoro::Task<int> rowsOf(Read read)
{
    const auto rows = co_await read();
    co_return int(rows.size());
}

// Builds an entry for a read whose result is a list or a hash, with the number of its rows as the
// outcome. It takes a function pointer as well as a lambda.
template <class Read>
ReaderRead counted(const char* name, Read read, const char* table)
{
    // The callable is captured by copy, since the entry outlives this call, and every call of the
    // lambda starts a fresh read.
    return {name, [read] { return rowsOf(read); }, table};
}

TEST_P(ReaderReadsTest, WaitsForTheReaderWhileTheLoopRunsAndThenGivesWhatItRead)
{
    // Starts with no permits, so the holder below stops at acquire until the test releases it.
    QSemaphore release;
    QFuture<int> holder = db().reader().run([&release] {
        release.acquire();
        return 0;
    });
    // Taken once the holder is handed over, so that the growth checked below belongs to the read
    // under test.
    const int readsBefore = db().reader().readCount();

    EventLoopProbe probe;
    // A QCoro task starts at once and runs to its first suspension, so the read is already asked
    // for when this line returns.
    QCoro::Task<int> reading = GetParam().read();
    // qWaitFor turns the event loop. Ten ticks of the probe show that the waiting read does not
    // block this thread.
    ASSERT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    // The reader is still held here: a read that was ready by now would have got its rows some
    // other way.
    EXPECT_FALSE(reading.isReady());
    // Checked before the release, so the count has to rise when the read is handed over, not when
    // it finishes.
    EXPECT_GT(db().reader().readCount(), readsBefore);

    release.release();
    // The coroutine resumes through the event loop, so the loop has to turn until it is done; ten
    // seconds is the limit.
    ASSERT_TRUE(QTest::qWaitFor([&reading] { return reading.isReady(); }, 10000));
    EXPECT_EQ(QCoro::waitFor(std::move(reading)), 1);
}

TEST_P(ReaderReadsTest, AFailedReadGivesTheDatabasesSentence)
{
    // SetUp has stored its rows by now, so only the read meets the missing table. A table name
    // cannot be bound as a parameter, hence the joined text.
    db().database().executeScript(QStringLiteral("DROP TABLE ") + QLatin1String(GetParam().table));
    const int readsBefore = db().reader().readCount();
    // An exception inside the read comes out at its co_await, so the catch sits in a coroutine
    // around it. The lambda captures nothing, which matters because the closure itself is a
    // temporary.
    const QString sentence = QCoro::waitFor([]() -> QCoro::Task<QString> {
        try {
            co_await GetParam().read();
        } catch (...) {
            co_return friendlyError(std::current_exception());
        }
        co_return QString();
    }());
    // Shows that the failing read also went by way of the reader.
    EXPECT_GT(db().reader().readCount(), readsBefore);
    // SQLITE_ERROR is the general code SQLite gives for a statement that names a table it does not
    // have.
    EXPECT_EQ(sentence, databaseErrorSentence(SQLITE_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReaderReadsTest,
    ::testing::Values(
        ReaderRead{"AgendaBoard",
                   []() -> QCoro::Task<int> {
                       // One document times one request is 1; if either list came back empty the
                       // product would be 0.
                       const AgendaBoard board = co_await AgendaOperations::board();
                       co_return int(board.documents().size() * board.requests().size());
                   },
                   "servis_talepleri"},
        ReaderRead{"SatisShelf",
                   []() -> QCoro::Task<int> {
                       co_return int((co_await SatisOperations::shelf()).materials.size());
                   },
                   "stok_malzemeleri"},
        counted("CariBalances", &CariOperations::balances, "cari_hareketleri"),
        counted("CariAging", &CariOperations::aging, "cari_hareketleri"),
        counted("CashBooks", &CashOperations::books, "cash_books"),
        counted("CashBalances", &CashOperations::balances, "cash_entries"),
        counted(
            "CashBookEntries", [] { return CashOperations::entries(stored.book); }, "cash_entries"),
        ReaderRead{"DueTaskCount",
                   // The other person's open task, due before 1 March; the done one is not.
                   [] { return DashboardOperations::dueTaskCount(QDate(2026, 3, 1)); }, "tasks"},
        counted(
            "DocumentsOfType",
            [] { return DocumentOperations::documentsOfType(QStringLiteral("İSG Eğitimi")); },
            "documents"),
        ReaderRead{"CekSenetPortfolio",
                   []() -> QCoro::Task<int> {
                       // One cheque times one bank book, so both halves of the portfolio have to
                       // be filled.
                       const CekSenetOperations::Portfolio portfolio =
                           co_await CekSenetOperations::portfolio();
                       co_return int(portfolio.papers.size() * portfolio.bankBooks.size());
                   },
                   "cek_senet"},
        counted("AlisFaturalari", &AlisFaturasiOperations::faturalar, "alis_faturalari"),
        ReaderRead{"SatinAlmaTalepleri",
                   []() -> QCoro::Task<int> {
                       const SatinAlmaOperations::ListPage page =
                           co_await SatinAlmaOperations::talepler();
                       co_return int(page.requests.size() * page.projects.size());
                   },
                   "satin_alma_talepleri"},
        counted("Teklifler", &TeklifOperations::teklifler, "teklifler"),
        counted("SiteReports", &SiteReportOperations::reports, "site_reports"),
        counted("SiteNames", &SiteReportOperations::siteNames, "site_reports"),
        counted("SiteReportProjects", &SiteReportOperations::projects, "projects"),
        counted("IrsaliyeProjects", &IrsaliyeOperations::projects, "projects"),
        counted("SozlesmeProjects", &SozlesmeOperations::projects, "projects"),
        counted("VehicleProjects", &VehicleOperations::projects, "projects"),
        ReaderRead{"ServiceBoard",
                   []() -> QCoro::Task<int> {
                       co_return int((co_await ServiceOperations::board()).requests.size());
                   },
                   "servis_talepleri"},
        ReaderRead{"PerformanceTasks",
                   []() -> QCoro::Task<int> {
                       // Quarter 1 of 2026 holds kTaskDue, 10 February, and the customer is the
                       // one the done task was given to.
                       const PerformanceOperations::PersonQuarter shown =
                           co_await PerformanceOperations::personQuarter(stored.customer, 2026, 1);
                       // The tasks counted: the person's one, not another's open one.
                       const std::optional<CountShare> rate = shown.metrics.taskCompletionRate;
                       // The rate is optional; without one the entry gives 0 and the test fails.
                       co_return rate ? int(rate->whole) : 0;
                   },
                   "tasks"},
        ReaderRead{"LeaveBalances",
                   []() -> QCoro::Task<int> {
                       QList<Employee> workers{
                           Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"))};
                       // A newly built Employee has no stored id, and the balances are looked up
                       // by id, so it is set by hand.
                       workers.first().id = stored.worker;
                       const QHash<qint64, LeaveBalance> balances =
                           co_await LeaveOperations::balances(workers);
                       // This year's one day of annual leave, counted off the window's thread.
                       co_return balances.value(stored.worker).usedDays;
                   },
                   "leave_records"},
        ReaderRead{"AttendanceDaysByPerson",
                   []() -> QCoro::Task<int> {
                       // Asked with the first of the month, while the marked day is the tenth: the
                       // whole month is counted.
                       const QHash<qint64, int> days = co_await AttendanceOperations::daysByPerson(
                           QDate(QDate::currentDate().year(), kLeaveMonth, 1));
                       // A worker missing from the hash gives 0, which fails like a wrong count.
                       co_return days.value(stored.worker);
                   },
                   "attendance"},
        ReaderRead{"ArchiveStats",
                   []() -> QCoro::Task<int> {
                       co_return (co_await ArchiveStatsOperations::load({}, {}, 0)).documents;
                   },
                   "documents"},
        ReaderRead{"ProjectPage",
                   []() -> QCoro::Task<int> {
                       const ProjectPageData data =
                           co_await ProjectPageLoader::load(stored.project, false);
                       // One report times one movement; both were tied to this project in SetUp.
                       co_return int(data.siteReports->size() * data.cariHareketler.size());
                   },
                   "site_reports"}),
    [](const ::testing::TestParamInfo<ReaderRead>& info) { return std::string(info.param.name); });

}  // namespace
