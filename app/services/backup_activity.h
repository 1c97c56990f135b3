#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <utility>

// The one backup or restore that may run at a time, and how far it has come. The work reports
// from its worker threads; a screen's connection to progressed() is queued onto the UI thread.
class BackupActivity : public QObject {
    Q_OBJECT
public:
    static const QString kBusy;

    static BackupActivity& instance();

    bool isRunning() const { return m_running.load(); }

    // A started run; it ends when the object goes.
    class Run {
    public:
        Run(Run&& other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)) {}
        Run& operator=(Run&&) = delete;
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run();

    private:
        friend class BackupActivity;
        explicit Run(BackupActivity* owner) : m_owner(owner) {}
        BackupActivity* m_owner;
    };
    // Starts a run, or throws AppError with kBusy while another one runs. UI thread.
    [[nodiscard]] Run start();

    // How many of the files are done; from any thread, at most a few times a second apart from
    // the first and the last.
    void report(int done, int total);

    // "1.234 / 57.224 dosya"
    static QString progressText(int done, int total);

signals:
    void progressed(int done, int total);
    void runningChanged(bool running);

private:
    BackupActivity() = default;

    std::atomic<bool> m_running{false};
    std::atomic<qint64> m_lastReportMs{0};
};
