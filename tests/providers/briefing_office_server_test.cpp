/*
 * Starts a real server inside the test process, logs a client in to it over HTTP, and checks which
 * lines the briefing and the daily summary show that client. A test first writes its rows straight
 * into the database, then calls logInAs, which swaps the global data repository for a remote one
 * and loads a fresh AppState through it. The services under test read that AppState, so rows must
 * be stored before the login. Clock, repository, notifier and server are shared by the whole
 * process, which is why set-up and teardown install and remove them around each test.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/remote_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "models/app_user.h"
#include "providers/app_state.h"
#include "providers/briefing_service.h"
#include "providers/daily_summary_service.h"
#include "providers/tracked_types.h"
#include "server/orvo_server.h"
#include "services/backup_service.h"
#include "services/network_settings_service.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {
// The last day of both March and the first quarter, so the March leave and the quarter 1 review
// stored below belong to the current month and quarter.
const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));
constexpr qint64 kDay = 86400000;
}  // namespace

// A client logged in to the real office server of this process: the office's database is
// this process's database, so the office's tasks and persons are stored here.
class BriefingOfficeServerTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        trackOnly(std::nullopt);
        // Dates the last backup at the fake now, giving it an age of zero; the first test compares
        // the full list of titles, so an item about backups would break it.
        preferences().setInt(QString(BackupService::kLastBackupKey), kNow.toMSecsSinceEpoch());
        // Port 0 lets the system pick a free port, so the real number has to be read back. A
        // missing port becomes 0 and fails the assertion, in which case the test body is skipped
        // but TearDown still runs.
        OrvoServer::instance().start(0);
        port = OrvoServer::instance().port().value_or(0);
        ASSERT_NE(port, 0);
    }
    void TearDown() override
    {
        // The state goes first, while the server and the repository it was loaded through are
        // still there. It is null if no login happened, which reset accepts.
        state.reset();
        OrvoServer::instance().stop();
        // The remote repository holds the port of the server just stopped, so it must not stay
        // installed for the next test.
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }

    // Logs the user of the person in as a client and loads the app state from the office.
    void logInAs(qint64 personId, const QString& role = QStringLiteral("patron"),
                 std::optional<QString> department = std::nullopt,
                 const QString& username = QStringLiteral("ali"))
    {
        // The hash takes the username as well as the PIN, so both must match what is passed to
        // login below.
        DatabaseHelper::instance().activity().insertUser(
            AppUser(username, AppUser::hashPinSecure(username, QStringLiteral("1234")), role,
                    personId, department));
        auto remote =
            std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port));
        // Waiting here spins an event loop instead of blocking the thread, so network events of
        // this process are still handled meanwhile.
        QCoro::waitFor(remote->login(username, QStringLiteral("1234")));
        DataRepository::setInstance(remote);
        // The identity is set before the AppState is created, so loading already runs under this
        // role, person and department.
        NetworkSettingsService::setAuth(QStringLiteral("token"), role, username, int(personId),
                                        department);
        // On a second login in the same test this replaces the earlier state; the new one is
        // constructed before the old one is destroyed.
        state = std::make_unique<AppState>();
        valueOf(state->load());
    }

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<AppState> state;
    quint16 port = 0;
};

TEST_F(BriefingOfficeServerTest, OwnOfficeTaskCountsAndLocalLeaveAndReviewsDoNot)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 ali =
        *db.persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan"))).id;
    // Without a start date any annual leave overdraws; a review of 1 is low.
    db.persons().insertLeaveRecord(LeaveRecord(ali, LeaveType::yillik, 20250303, 20250304));
    PerformanceReview review;
    review.employeeId = ali;
    review.year = 2025;
    review.quarter = 1;
    review.score = 1;
    db.persons().insertPerformanceReview(review);
    TaskItem task;
    task.title = QStringLiteral("Teklifi gönder");
    // Due on 2 April at 10:00, so the task is neither overdue nor due today.
    task.due = kNow.toMSecsSinceEpoch() + 2 * kDay;
    task.assignedTo = ali;
    db.tasks().insertTask(task);

    logInAs(ali);
    ASSERT_EQ(state->employees().size(), 1);
    const QList<BriefingItem> items = valueOf(BriefingService::load(*state));

    QStringList titles;
    for (const BriefingItem& item : items) {
        titles.append(item.title);
    }
    // Comparing the whole list also checks the order and fails on any extra title, which is how
    // the leave and the review are shown to be left out.
    EXPECT_EQ(titles, QStringList({"Bu ay hiç puantaj işlenmedi", "1 görev sana atanmış"}));
}

// A login whose department may not read the attendance still gets the rest of its briefing and
// of its day's summary, and is not told that nobody's days were marked.
TEST_F(BriefingOfficeServerTest, AnAttendanceTheLoginMayNotReadIsLeftOutOfTheBriefingAndSummary)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 ali =
        *db.persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan"))).id;
    TaskItem task;
    task.title = QStringLiteral("Faturaları gir");
    // Due at 11:00 on the fake today, since the summary line checked below counts today's tasks.
    task.due = kNow.addSecs(3600).toMSecsSinceEpoch();
    task.assignedTo = ali;
    db.tasks().insertTask(task);

    // Both logins stand for the same person with the same task, so the differing attendance
    // results come down to the department.
    const struct {
        const char* username;
        const char* department;
        bool readsAttendance;
    } cases[] = {{"muhasebeci", "muhasebe", false}, {"ikci", "ik", true}};
    // The database and server carry over between rounds; only the user, repository and state are
    // new.
    for (const auto& login : cases) {
        SCOPED_TRACE(login.department);
        logInAs(ali, QStringLiteral("personel"), QString::fromLatin1(login.department),
                QString::fromLatin1(login.username));
        QStringList titles;
        for (const BriefingItem& item : valueOf(BriefingService::load(*state))) {
            titles.append(item.title);
        }
        EXPECT_TRUE(titles.contains(QStringLiteral("1 görev sana atanmış")))
            << titles.join('|').toStdString();
        // Comparing two booleans covers both directions: the title must be missing for the first
        // login and present for the second.
        EXPECT_EQ(titles.contains(QStringLiteral("Bu ay hiç puantaj işlenmedi")),
                  login.readsAttendance);

        const QString summary = valueOf(DailySummaryService::build(*state));
        EXPECT_TRUE(summary.contains(QStringLiteral("📅 Ajanda: bugün 1 görev bekliyor")))
            << summary.toStdString();
        EXPECT_EQ(summary.contains(QStringLiteral(
                      "👷 Puantaj: bugün henüz kimse işlenmedi (1 çalışan bekliyor)")),
                  login.readsAttendance)
            << summary.toStdString();
    }
}
