/*
 * Runs the tunnel program and turns its output into a public address and status signals. Both
 * start methods end in launch, which creates a TunnelRun and suspends until that run is settled by
 * readLine, programEnded or the timeout. m_process and m_publicUrl together mean a running tunnel,
 * and stop clears both. m_stopRequested tells a wanted end from a lost connection. The signal
 * handlers carry their own run, so a late signal from an earlier program can be told from the held
 * one.
 */
#include "services/cloudflare_tunnel_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <QCoroSignal>

#include "services/network_settings_service.h"
#include "services/timer_source.h"
#include "utils/app_error.h"

namespace {

#ifdef Q_OS_WIN
const QString kProgramName = QStringLiteral("cloudflared.exe");
#else
const QString kProgramName = QStringLiteral("cloudflared");
#endif

const QString kStarting = QStringLiteral("başlatılıyor");
const QString kConnected = QStringLiteral("bağlandı");
const QString kLost = QStringLiteral("koptu");

// The provider's domain for quick tunnels; its API host ("api") is not a tunnel's address.
const QRegularExpression& quickAddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(https://(?!api\.trycloudflare\.com)[A-Za-z0-9-]+\.trycloudflare\.com)"));
    return pattern;
}

bool reportsRegisteredConnection(const QString& line)
{
    // Two wordings are accepted. The match is case-sensitive, so the first phrase, with its
    // capital R and small c, would not pass the second test.
    return line.contains(QLatin1String("Registered tunnel connection")) ||
           (line.contains(QLatin1String("Connection")) &&
            line.contains(QLatin1String("registered")));
}

}  // namespace

CloudflareTunnelService::CloudflareTunnelService(QObject* parent) : QObject(parent) {}

CloudflareTunnelService& CloudflareTunnelService::instance()
{
    // Owned by the application object, so that its end also ends a running tunnel program.
    static QPointer<CloudflareTunnelService> service;
    // The QPointer turns null when the application object deletes the service, so a later
    // application object in the same process gets a new one.
    if (!service) {
        service = new CloudflareTunnelService(QCoreApplication::instance());
    }
    return *service;
}

QString CloudflareTunnelService::defaultExecutablePath()
{
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    // canonicalPath resolves symbolic links, so a start through a link still looks in the real
    // folder. It is empty when the file cannot be found, and the unresolved folder is used then.
    const QString resolved = executable.canonicalPath();
    return QDir(resolved.isEmpty() ? executable.absolutePath() : resolved).filePath(kProgramName);
}

QCoro::Task<QString> CloudflareTunnelService::start(int port)
{
    // The address is left empty because a quick tunnel's is read from the program's output.
    return launch(Kind::quick,
                  {QStringLiteral("tunnel"), QStringLiteral("--no-autoupdate"),
                   QStringLiteral("--url"), QStringLiteral("http://127.0.0.1:%1").arg(port)},
                  QProcessEnvironment::systemEnvironment(), QString());
}

QCoro::Task<QString> CloudflareTunnelService::startNamed(QString publicAddress, QString runToken)
{
    // The token stays off the command line, where any user of the machine could read it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TUNNEL_TOKEN"), runToken);
    return launch(
        Kind::named,
        {QStringLiteral("tunnel"), QStringLiteral("--no-autoupdate"), QStringLiteral("run")},
        environment, publicAddress);
}

QCoro::Task<std::optional<QString>> CloudflareTunnelService::startConfigured()
{
    // The token is read from the secure store only when a named tunnel is set up at all, so
    // that a store out of reach stops no start that does not need it.
    const std::optional<QString> address = NetworkSettingsService::getNamedTunnelAddress();
    std::optional<QString> token;
    if (address) {
        token = NetworkSettingsService::getNamedTunnelToken();
    }
    const bool named = token && address;
    // A named tunnel needs both values; with just one of them stored, the quick tunnel's switch
    // decides. These settings are read outside the try below, so a failure to read them reaches
    // the caller, while a failed start becomes nullopt.
    if (!named && !NetworkSettingsService::getTunnelEnabled()) {
        co_return std::nullopt;
    }
    // Plain branches: GCC 12 miscompiles a conditional expression of temporaries in a coroutine.
    try {
        if (named) {
            co_return co_await startNamed(*address, *token);
        }
        co_return co_await start(NetworkSettingsService::getPort());
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

void CloudflareTunnelService::stop()
{
    // Set before the kill, so that programEnded does not report the end as a lost connection.
    m_stopRequested = true;
    if (m_process) {
        m_process->kill();
    }
    // Letting go of the run does not disconnect it: programEnded still lowers the program count,
    // and fails a start that is waiting.
    m_process = nullptr;
    m_publicUrl.reset();
}

QCoro::Task<QString> CloudflareTunnelService::launch(Kind kind, QStringList arguments,
                                                     QProcessEnvironment environment,
                                                     QString publicAddress)
{
    if (isRunning()) {
        // A copy: the task's result would otherwise be moved out of the member.
        co_return QString(*m_publicUrl);
    }
    const QString program =
        m_executablePathOverride.isEmpty() ? defaultExecutablePath() : m_executablePathOverride;
    // Checked before any state changes or status is sent, so a missing program leaves no
    // "başlatılıyor" behind.
    if (!QFileInfo::exists(program)) {
        throw AppError(kProgramName + QStringLiteral(" bulunamadı: ") + program);
    }
    m_stopRequested = false;
    emit statusChanged(kStarting);

    auto* run = new TunnelRun(this);
    m_process = run;
    ++m_programsAlive;
    // Connected before the program starts, so that a line or an end signalled during the start is
    // not missed.
    connect(run, &TunnelRun::lineRead, this, [this, run, kind, publicAddress](const QString& line) {
        readLine(run, kind, publicAddress, line);
    });
    connect(run, &TunnelRun::ended, this, [this, run] { programEnded(run); });
    run->start(program, arguments, environment);

    const QString timeoutText =
        kind == Kind::quick ? QStringLiteral("cloudflared 30 saniye içinde bağlantı adresi vermedi")
                            : QStringLiteral(
                                  "cloudflared 30 saniye içinde bağlantı kuramadı — çalıştırma "
                                  "anahtarını kontrol edin");
    const TimerSource::Id timer =
        TimerSource::instance().start(kReadyTimeoutMs, [run, timeoutText] {
            // Fail before kill: the end that follows finds the run settled, so the caller gets
            // this text and not the one for an unexpected end.
            run->fail(std::make_exception_ptr(AppError(timeoutText)));
            run->kill();
        });
    // The run may have settled during start. Waiting then for a signal that has already passed
    // would not return.
    if (!run->isSettled()) {
        co_await qCoro(run, &TunnelRun::settled);
    }
    // Without this the timeout would kill a tunnel that is already up, 30 seconds after its start.
    TimerSource::instance().stop(timer);

    try {
        co_return run->collect();
    } catch (...) {
        m_process = nullptr;
        m_publicUrl.reset();
        throw;
    }
}

void CloudflareTunnelService::readLine(TunnelRun* run, Kind kind, const QString& publicAddress,
                                       const QString& line)
{
    // The first result counts. Later lines, such as further registered connections, neither change
    // the address nor send "bağlandı" again.
    if (run->isSettled()) {
        return;
    }
    QString address;
    if (kind == Kind::named) {
        if (!reportsRegisteredConnection(line)) {
            return;
        }
        // The registration line serves just as the sign of readiness; the address is the one the
        // caller gave.
        address = publicAddress;
    } else {
        const QRegularExpressionMatch match = quickAddressPattern().match(line);
        if (!match.hasMatch()) {
            return;
        }
        address = match.captured(0);
    }
    // Ready at once, so that an end of the program before the start resumes counts as lost.
    m_publicUrl = address;
    run->resolve(address);
    emit statusChanged(kConnected);
}

void CloudflareTunnelService::programEnded(TunnelRun* run)
{
    --m_programsAlive;
    // False after stop, or when another run has taken the place; the state then belongs to someone
    // else and must stay as it is.
    const bool wasHeld = m_process == run;
    if (wasHeld) {
        m_process = nullptr;
        m_publicUrl.reset();
    }
    // Before readiness the end is an error for the waiting start. After it, the loss is announced
    // only if nobody asked for the stop and this run was still held. The remaining cases pass
    // silently.
    if (!run->isSettled()) {
        run->fail(std::make_exception_ptr(
            AppError(QStringLiteral("cloudflared beklenmedik şekilde kapandı"))));
    } else if (run->isReady() && !m_stopRequested && wasHeld) {
        emit statusChanged(kLost);
    }
}
