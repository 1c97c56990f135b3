#pragma once

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "services/tunnel_run.h"

// Makes the built-in server reachable from outside through the provider's tunnel program,
// which lies beside the program's executable: a quick tunnel with an address the provider
// assigns, or a named tunnel set up beforehand and known by its run token. Holds at most one
// tunnel program; the run token reaches it only through its environment and is never logged.
class CloudflareTunnelService : public QObject {
    Q_OBJECT
public:
    static constexpr int kReadyTimeoutMs = 30000;

    static CloudflareTunnelService& instance();
    // The tunnel program in the folder of the running executable.
    static QString defaultExecutablePath();

    // Starts a quick tunnel to the local server on `port` and returns its public address.
    // A tunnel that runs already is kept and its address returned, whatever its kind.
    QCoro::Task<QString> start(int port);
    // Starts the named tunnel and returns `publicAddress` once a connection is registered.
    QCoro::Task<QString> startNamed(QString publicAddress, QString runToken);
    // The tunnel the stored network settings ask for, on the stored port: the named tunnel when
    // its token and address are stored, else a quick tunnel when the switch is on. None when
    // neither is asked for or the start failed, as start-up goes on without a tunnel; fails
    // only when a setting cannot be read (the secure store out of reach).
    QCoro::Task<std::optional<QString>> startConfigured();
    // Stops the tunnel, or a start that waits; never fails and tells no status.
    void stop();

    bool isRunning() const { return m_process && m_publicUrl; }
    std::optional<QString> publicUrl() const { return m_publicUrl; }
    // Programs started and not yet ended, stopped ones included.
    int programsAlive() const { return m_programsAlive; }

    // The program to run instead of the one beside the executable; empty restores it.
    void setExecutablePathForTesting(const QString& path) { m_executablePathOverride = path; }

signals:
    // "başlatılıyor", "bağlandı" or "koptu".
    void statusChanged(const QString& status);

private:
    enum class Kind { quick, named };

    explicit CloudflareTunnelService(QObject* parent = nullptr);

    QCoro::Task<QString> launch(Kind kind, QStringList arguments, QProcessEnvironment environment,
                                QString publicAddress);
    void readLine(TunnelRun* run, Kind kind, const QString& publicAddress, const QString& line);
    void programEnded(TunnelRun* run);

    QPointer<TunnelRun> m_process;
    std::optional<QString> m_publicUrl;
    bool m_stopRequested = true;
    int m_programsAlive = 0;
    QString m_executablePathOverride;
};
