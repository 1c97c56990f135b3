/*
 * Drives CloudflareTunnelService against a shell script that stands in for the tunnel program, and
 * checks what a start returns, which statuses are reported and whether the process really ends. A
 * test writes the script's body, starts a tunnel through a coroutine, and then compares the
 * returned address or failure with the files the script left behind. The service is a single
 * shared instance, so the fixture points it at the script before each test and stops and resets it
 * afterwards. Output, process ends and signals arrive through the Qt event loop, which therefore
 * has to be run while a test waits. The silence tests also replace the timer source, so that the
 * timeout passes without real waiting.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <QCoroTask>
#include <gtest/gtest.h>

#include <functional>

#include <signal.h>

#include "services/cloudflare_tunnel_service.h"
#include "services/network_settings_service.h"
#include "services/secure_store.h"
#include "support/fake_timer_source.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

const QString kStarting = QStringLiteral("başlatılıyor");
const QString kConnected = QStringLiteral("bağlandı");
const QString kLost = QStringLiteral("koptu");
const QString kEarlyExit = QStringLiteral("cloudflared beklenmedik şekilde kapandı");
const QString kQuickAddress = QStringLiteral("https://kirmizi-elma-42.trycloudflare.com");

// How a start ended: the address it returned, or its failure.
struct Outcome {
    QString address;
    QString failure;
    // Tells something only when failure is set; a successful start leaves this default in place.
    ErrorKind kind = ErrorKind::exception;
};

// Turns an AppError into plain values that a test can compare; any other exception passes through.
// The task is taken by value, so the coroutine owns it for as long as it is suspended.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<QString> start)
{
    Outcome outcome;
    try {
        outcome.address = co_await start;
    } catch (const AppError& error) {
        outcome.failure = error.message();
        outcome.kind = error.kind();
    }
    co_return outcome;
}

// Runs the event loop until the condition holds; the deadline only guards against a hang.
bool waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired()) {
        // The condition is polled between short rounds of event handling, because it may depend on
        // a file written by another process, which raises no event here.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Evaluated once more, so a condition that came true in the last round still counts after the
    // deadline.
    return condition();
}

CloudflareTunnelService& service()
{
    return CloudflareTunnelService::instance();
}

enum class Kind { quick, named };

// The tunnel program is replaced by a shell script in a private folder. It records its
// arguments, the token in its environment and each start, then its process id, and runs
// the given body, which may print with `say` (standard error) and `sayOut` (standard output).
class TunnelTest : public TestEnvironment {
protected:
    // The path is set although no script exists yet; a test that never calls writeStandIn
    // therefore meets a missing program.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        m_folder = homeDir() + QStringLiteral("/programs");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        service().setExecutablePathForTesting(programPath());
        // m_receiver is the context object, so the connection ends with the fixture. The service
        // outlives the fixture, and without this a later status would reach a destroyed
        // m_statuses.
        QObject::connect(&service(), &CloudflareTunnelService::statusChanged, &m_receiver,
                         [this](const QString& status) { m_statuses.append(status); });
    }

    void TearDown() override
    {
        // The program's end is waited for before the path and the timers are reset, so that no
        // process of this test runs on into the next one.
        service().stop();
        EXPECT_TRUE(waitFor([] { return service().programsAlive() == 0; }));
        service().setExecutablePathForTesting(QString());
        // Takes out the fake timers that the silence tests install.
        TimerSource::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    QString programPath() const { return m_folder + QStringLiteral("/cloudflared"); }
    // Reads a file the script wrote in its folder. The "None" case, where no program runs, relies
    // on a file that was never written reading as empty.
    QString recorded(const char* name) const
    {
        return QString::fromUtf8(
            FileFixture::read(m_folder + QLatin1Char('/') + QLatin1String(name)));
    }

    // The leading cd makes the relative file names land in the private folder. Arguments are
    // written one per line, which is why the expected texts contain line breaks, and an unset
    // token gives an empty file. Only "starts" is appended to, so it can count runs, while the
    // other files show the latest run. The process id is written under another name and then
    // moved, so a reader never finds a half-written pid file. The body is added after arg(), so
    // percent signs in it are left alone.
    void writeStandIn(const QString& body) const
    {
        const QString script = QStringLiteral(
                                   "#!/bin/sh\n"
                                   "cd '%1'\n"
                                   "say() { printf '%s\\n' \"$1\" >&2; }\n"
                                   "sayOut() { printf '%s\\n' \"$1\"; }\n"
                                   "printf '%s\\n' \"$@\" > args\n"
                                   "printf '%s' \"${TUNNEL_TOKEN-}\" > token\n"
                                   "echo start >> starts\n"
                                   "echo $$ > pid.part && mv pid.part pid\n")
                                   .arg(m_folder) +
                               body + QLatin1Char('\n');
        QFile file(programPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script.toUtf8());
        file.close();
        // The owner needs the execute right to start the script, and the read right because the
        // shell has to read it.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The process id of the stand-in, once it has started.
    qint64 waitForProgram() const
    {
        const QString path = m_folder + QStringLiteral("/pid");
        // The pid file stays after a program ends, so within one test this wait is meaningful for
        // the first start only.
        EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(path); }));
        return recorded("pid").trimmed().toLongLong();
    }

    // A quick tunnel on port 8080, or the office's named tunnel.
    static QCoro::Task<Outcome> startTunnel(Kind kind)
    {
        return outcomeOf(kind == Kind::quick
                             ? service().start(8080)
                             : service().startNamed(QStringLiteral("https://ofis.example.com"),
                                                    QStringLiteral("t")));
    }

    int startCount() const { return recorded("starts").count(QStringLiteral("start")); }

    QStringList m_statuses;

private:
    QString m_folder;
    QObject m_receiver;
};

// The stand-in's output, and the address the start returns or its failure.
struct OutputCase {
    const char* name;
    Kind kind;
    const char* body;
    // Exactly one of address and failure is filled in each row.
    const char* address;
    const char* failure;
};

class TunnelOutput : public TunnelTest, public ::testing::WithParamInterface<OutputCase> {};

// The script exits right after its output, so a ready line must count even though the program's
// end follows at once. Only the first two statuses are compared, because a loss may be reported
// after a connection. value(1) gives an empty string when there is no second status, which is what
// a failed start must show.
TEST_P(TunnelOutput, TheFirstReadyLineMakesTheTunnelReadyAndAnEndBeforeItFails)
{
    writeStandIn(QString::fromUtf8(GetParam().body) + QStringLiteral("\nexit 0"));
    const Outcome outcome = QCoro::waitFor(startTunnel(GetParam().kind));
    EXPECT_EQ(outcome.address, QString::fromUtf8(GetParam().address));
    EXPECT_EQ(outcome.failure, QString::fromUtf8(GetParam().failure));
    EXPECT_EQ(m_statuses.value(0), kStarting);
    EXPECT_EQ(m_statuses.value(1), outcome.failure.isEmpty() ? kConnected : QString());
}

// A quick tunnel accepts an https address in lower case with a single label before
// trycloudflare.com, other than "api". A named tunnel returns the address it was given and only
// waits for a line that has both words, in either order, and not both in lower case.
// "LastLineWithoutBreak" prints no line end, so text left over at the program's end must be
// examined too. The row names become part of the test names, where GoogleTest allows no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Lines, TunnelOutput,
    ::testing::Values(
        OutputCase{"ApiHostSkipped", Kind::quick,
                   "say 'INF Requesting new quick Tunnel on https://api.trycloudflare.com...'\n"
                   "say 'INF |  https://kirmizi-elma-42.trycloudflare.com   |'",
                   "https://kirmizi-elma-42.trycloudflare.com", ""},
        OutputCase{"FirstAddressCounts", Kind::quick,
                   "say 'https://ilk.trycloudflare.com'\nsay 'https://ikinci.trycloudflare.com'",
                   "https://ilk.trycloudflare.com", ""},
        OutputCase{"StandardOutputIsRead", Kind::quick,
                   "say 'INF Starting tunnel'\nsayOut 'https://cikti.trycloudflare.com'",
                   "https://cikti.trycloudflare.com", ""},
        OutputCase{"LastLineWithoutBreak", Kind::quick,
                   "printf '%s' 'https://son-satir.trycloudflare.com' >&2",
                   "https://son-satir.trycloudflare.com", ""},
        OutputCase{"NoAddressLines", Kind::quick,
                   "say 'http://duz.trycloudflare.com'\nsay 'https://BUYUK.TRYCLOUDFLARE.COM'\n"
                   "say 'https://a.b.trycloudflare.com'\nsay 'https://api.trycloudflare.com'",
                   "", "cloudflared beklenmedik şekilde kapandı"},
        OutputCase{"SilentExit", Kind::quick, ":", "", "cloudflared beklenmedik şekilde kapandı"},
        OutputCase{"RegisteredTunnelConnection", Kind::named,
                   "say 'INF Starting tunnel tunnelID=5c1'\n"
                   "say 'INF Registered tunnel connection connIndex=0 location=ist01'",
                   "https://ofis.example.com", ""},
        OutputCase{"ConnectionThenRegistered", Kind::named,
                   "say 'INF Connection 4f2e registered with protocol quic'",
                   "https://ofis.example.com", ""},
        OutputCase{"RegisteredThenConnection", Kind::named, "sayOut 'registered: Connection 0'",
                   "https://ofis.example.com", ""},
        OutputCase{"LowerCaseWordsOnly", Kind::named,
                   "say 'INF connection registered'\nsay 'ERR Connection refused'", "",
                   "cloudflared beklenmedik şekilde kapandı"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunnelTest, QuickTunnelGetsTheLocalServerOnTheCommandLineAndRunsOnlyOnce)
{
    // exec replaces the shell with sleep under the same process id, so the recorded id belongs to
    // the process that stays alive.
    writeStandIn(QStringLiteral("say 'https://kirmizi-elma-42.trycloudflare.com'\nexec sleep 600"));
    const Outcome first = QCoro::waitFor(outcomeOf(service().start(9123)));
    EXPECT_EQ(first.address, kQuickAddress);
    EXPECT_EQ(recorded("args"),
              QStringLiteral("tunnel\n--no-autoupdate\n--url\nhttp://127.0.0.1:9123\n"));
    EXPECT_EQ(recorded("token"), QString());
    EXPECT_TRUE(service().isRunning());
    EXPECT_EQ(service().publicUrl(), kQuickAddress);

    // While it runs, either start returns its address and starts nothing.
    EXPECT_EQ(QCoro::waitFor(outcomeOf(service().start(8080))).address, kQuickAddress);
    // Even a named start gets the running quick tunnel's address back, not the one it asked for.
    EXPECT_EQ(QCoro::waitFor(outcomeOf(service().startNamed(QStringLiteral("https://b.example.com"),
                                                            QStringLiteral("t"))))
                  .address,
              kQuickAddress);
    EXPECT_EQ(startCount(), 1);
    EXPECT_EQ(service().publicUrl(), kQuickAddress);
    EXPECT_EQ(m_statuses, (QStringList{kStarting, kConnected}));
}

// The arguments are compared as a whole, so a token added to the command line would fail the test.
// Command lines can usually be read by other users of the machine through the process list.
TEST_F(TunnelTest, RunTokenReachesTheProgramOnlyThroughItsEnvironment)
{
    const QString token = QStringLiteral("eyJhIjoiZ2l6bGktY2FsaXN0aXJtYSJ9");
    writeStandIn(
        QStringLiteral("say 'INF Registered tunnel connection connIndex=0'\n"
                       "exec sleep 600"));
    const Outcome outcome = QCoro::waitFor(
        outcomeOf(service().startNamed(QStringLiteral("https://ofis.example.com"), token)));
    EXPECT_EQ(outcome.address, QStringLiteral("https://ofis.example.com"));
    EXPECT_EQ(recorded("args"), QStringLiteral("tunnel\n--no-autoupdate\nrun\n"));
    EXPECT_EQ(recorded("token"), token);
    EXPECT_EQ(service().publicUrl(), QStringLiteral("https://ofis.example.com"));
    EXPECT_EQ(m_statuses, (QStringList{kStarting, kConnected}));
}

TEST_F(TunnelTest, ReadyTunnelWhoseProgramEndsByItselfIsLost)
{
    writeStandIn(QStringLiteral("say 'https://kirmizi-elma-42.trycloudflare.com'\nexec sleep 600"));
    ASSERT_EQ(QCoro::waitFor(outcomeOf(service().start(8080))).address, kQuickAddress);

    // The signal is sent past the service, so to the service the program seems to have ended by
    // itself.
    ASSERT_EQ(::kill(static_cast<pid_t>(waitForProgram()), SIGTERM), 0);
    // The third status arrives only once the event loop has handled the process's end.
    EXPECT_TRUE(waitFor([&] { return m_statuses.size() == 3; }));
    EXPECT_EQ(m_statuses, (QStringList{kStarting, kConnected, kLost}));
    EXPECT_FALSE(service().isRunning());
    EXPECT_EQ(service().publicUrl(), std::nullopt);
}

TEST_F(TunnelTest, StoppingAReadyTunnelEndsItsProgramAndTellsNothing)
{
    writeStandIn(QStringLiteral("say 'https://kirmizi-elma-42.trycloudflare.com'\nexec sleep 600"));
    ASSERT_EQ(QCoro::waitFor(outcomeOf(service().start(8080))).address, kQuickAddress);
    const qint64 pid = waitForProgram();

    service().stop();
    // The service counts as stopped at once, while the process may take longer to go;
    // programsAlive follows the process itself.
    EXPECT_FALSE(service().isRunning());
    EXPECT_TRUE(waitFor([] { return service().programsAlive() == 0; }));
    // An ended process keeps its /proc entry until its parent has collected it, so a missing entry
    // shows that no zombie is left. A wanted stop also adds no kLost status.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    EXPECT_EQ(m_statuses, (QStringList{kStarting, kConnected}));
}

TEST_F(TunnelTest, StopDuringAStartFailsItWithTheEarlyExitText)
{
    writeStandIn(QStringLiteral("exec sleep 600"));
    // A QCoro task begins running when it is called, so the program is launched here although
    // nothing awaits the task yet.
    QCoro::Task<Outcome> starting = outcomeOf(service().start(8080));
    // Makes sure the program is really running, so that stop meets a start that is waiting for a
    // ready line.
    waitForProgram();

    service().stop();
    const Outcome outcome = QCoro::waitFor(starting);
    // A stop during the start gives the same text as a program that exits too early.
    EXPECT_EQ(outcome.failure, kEarlyExit);
    EXPECT_TRUE(waitFor([] { return service().programsAlive() == 0; }));
    EXPECT_EQ(m_statuses, (QStringList{kStarting}));
}

// The kind of tunnel and its text when the program stays silent.
struct SilenceCase {
    const char* name;
    Kind kind;
    const char* failure;
};

class TunnelSilence : public TunnelTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(TunnelSilence, ThirtySilentSecondsEndTheProgramAndTheStartMayBeMadeAgain)
{
    // Has to come before the start, so that the service's timeout is set on the fake timers. The
    // waitFor helper uses a real deadline and is not affected.
    FakeTimerSource& timers = FakeTimerSource::install();
    writeStandIn(QStringLiteral("exec sleep 600"));
    QCoro::Task<Outcome> starting = startTunnel(GetParam().kind);
    const qint64 pid = waitForProgram();

    // Checks the limit to the millisecond: one before it the start must still be pending, and the
    // next one ends it. Events are handled in between so that a result delivered too early would
    // be noticed.
    timers.advance(CloudflareTunnelService::kReadyTimeoutMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(starting.isReady());
    timers.advance(1);
    EXPECT_EQ(QCoro::waitFor(starting).failure, QString::fromUtf8(GetParam().failure));
    EXPECT_FALSE(service().isRunning());
    EXPECT_TRUE(waitFor([] { return service().programsAlive() == 0; }));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    EXPECT_EQ(m_statuses, (QStringList{kStarting}));

    // A later start runs a new program.
    QCoro::Task<Outcome> again = startTunnel(GetParam().kind);
    // Counts starts instead of looking for the pid file, since the one from the first run is still
    // there.
    EXPECT_TRUE(waitFor([&] { return startCount() == 2; }));
    service().stop();
    EXPECT_EQ(QCoro::waitFor(again).failure, kEarlyExit);
}

// The quick text says that no address came, while the named one says that no connection was made
// and asks to check the run key.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TunnelSilence,
    ::testing::Values(SilenceCase{"Quick", Kind::quick,
                                  "cloudflared 30 saniye içinde bağlantı adresi vermedi"},
                      SilenceCase{"Named", Kind::named,
                                  "cloudflared 30 saniye içinde bağlantı kuramadı — çalıştırma "
                                  "anahtarını kontrol edin"}),
    [](const auto& info) { return std::string(info.param.name); });

// No script is written, so the path leads nowhere. The failure comes before the starting status is
// reported, unlike a program that exists but cannot be run.
TEST_F(TunnelTest, MissingProgramFailsWithItsPathAndTellsNothing)
{
    const Outcome outcome = QCoro::waitFor(outcomeOf(service().start(8080)));
    EXPECT_EQ(outcome.failure, QStringLiteral("cloudflared bulunamadı: ") + programPath());
    EXPECT_TRUE(m_statuses.isEmpty());
    EXPECT_EQ(service().programsAlive(), 0);
}

TEST_F(TunnelTest, ProgramThatCannotRunPassesOnThePlatformFailure)
{
    writeStandIn(QStringLiteral(":"));
    // The file exists but has lost its execute right, so the start gets as far as launching it.
    // The text comes from the platform and can vary, so it is only checked for not being empty.
    QFile::setPermissions(programPath(), QFile::ReadOwner | QFile::WriteOwner);

    const Outcome outcome = QCoro::waitFor(outcomeOf(service().start(8080)));
    EXPECT_EQ(outcome.kind, ErrorKind::platformException);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_EQ(m_statuses, (QStringList{kStarting}));
    EXPECT_FALSE(service().isRunning());
    EXPECT_EQ(service().programsAlive(), 0);
}

// The stored tunnel settings, and the arguments of the program that start-up runs with them
// (empty when none runs).
struct ConfiguredCase {
    const char* name;
    bool namedStored;
    bool switchOn;
    const char* arguments;
    const char* address;
};

class ConfiguredTunnel : public TunnelTest, public ::testing::WithParamInterface<ConfiguredCase> {};

TEST_P(ConfiguredTunnel, NamedTunnelComesFirstThenTheSwitchedOnQuickTunnel)
{
    // Prints a ready line for both kinds of tunnel, so whichever one is chosen becomes ready, and
    // the recorded arguments tell which it was.
    writeStandIn(
        QStringLiteral("say 'https://kirmizi-elma-42.trycloudflare.com'\n"
                       "say 'INF Registered tunnel connection connIndex=0'\n"
                       "exec sleep 600"));
    NetworkSettingsService::setPort(8181);
    NetworkSettingsService::setTunnelEnabled(GetParam().switchOn);
    if (GetParam().namedStored) {
        NetworkSettingsService::setNamedTunnel(QStringLiteral("https://ofis.example.com"),
                                               QStringLiteral("anahtar"));
    } else {
        // Half a named tunnel is none.
        NetworkSettingsService::setNamedTunnel(QStringLiteral("https://ofis.example.com"),
                                               QStringLiteral("anahtar"));
        // Removes only the token entry, so the address stays stored without its token.
        SecureStore::instance().remove(QStringLiteral("network_named_tunnel_token"));
    }

    const std::optional<QString> address = QCoro::waitFor(service().startConfigured());
    const QString expected = QString::fromUtf8(GetParam().address);
    // An empty address in the table stands for no tunnel at all, which startConfigured reports as
    // nullopt.
    EXPECT_EQ(address, expected.isEmpty() ? std::nullopt : std::optional<QString>(expected));
    EXPECT_EQ(recorded("args"), QString::fromUtf8(GetParam().arguments));
}

// "NamedWithSwitchOff" shows that the switch governs only the quick tunnel. In the "Quick" row the
// switch is on and the stored port 8181 appears in the local address.
INSTANTIATE_TEST_SUITE_P(
    Settings, ConfiguredTunnel,
    ::testing::Values(ConfiguredCase{"Named", true, true, "tunnel\n--no-autoupdate\nrun\n",
                                     "https://ofis.example.com"},
                      ConfiguredCase{"NamedWithSwitchOff", true, false,
                                     "tunnel\n--no-autoupdate\nrun\n", "https://ofis.example.com"},
                      ConfiguredCase{"Quick", false, true,
                                     "tunnel\n--no-autoupdate\n--url\nhttp://127.0.0.1:8181\n",
                                     "https://kirmizi-elma-42.trycloudflare.com"},
                      ConfiguredCase{"None", false, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike start, startConfigured does not pass the failure on: an early exit becomes nullopt, and
// no status follows kStarting.
TEST_F(TunnelTest, ConfiguredTunnelThatFailsIsNone)
{
    writeStandIn(QStringLiteral("exit 0"));
    NetworkSettingsService::setTunnelEnabled(true);
    EXPECT_EQ(QCoro::waitFor(service().startConfigured()), std::nullopt);
    EXPECT_EQ(m_statuses, (QStringList{kStarting}));
}

// Needs no fixture, as it only asks for a path and starts nothing. The expected folder has its
// symbolic links resolved, so the default path must be resolved as well.
TEST(TunnelProgramPath, LiesBesideTheRunningExecutable)
{
    const QString path = CloudflareTunnelService::defaultExecutablePath();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("cloudflared"));
    EXPECT_EQ(QFileInfo(path).absolutePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
}

}  // namespace
