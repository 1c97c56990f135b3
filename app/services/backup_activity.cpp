/*
 * Lets one run at a time hold an atomic flag through a move-only Run object, and thins out
 * progress reports.
 */
#include "services/backup_activity.h"

#include <QDateTime>

#include "utils/app_error.h"
#include "utils/turkish_format.h"

namespace {

// Enough for a counter to move smoothly without flooding the UI thread's queue.
constexpr qint64 kReportEveryMs = 50;

}  // namespace

const QString BackupActivity::kBusy =
    QStringLiteral("Şu anda bir yedekleme ya da geri yükleme sürüyor; bitince yeniden deneyin.");

BackupActivity& BackupActivity::instance()
{
    static BackupActivity activity;
    return activity;
}

BackupActivity::Run BackupActivity::start()
{
    bool idle = false;
    // Test and set in one atomic step, so two callers can't both find the flag free.
    if (!m_running.compare_exchange_strong(idle, true)) {
        throw AppError(kBusy);
    }
    m_lastReportMs = 0;
    emit runningChanged(true);
    return Run(this);
}

BackupActivity::Run::~Run()
{
    // A moved-from Run has a null owner, so only the last holder clears the flag.
    if (m_owner) {
        m_owner->m_running = false;
        emit m_owner->runningChanged(false);
    }
}

void BackupActivity::report(int done, int total)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // With a total of 100, a report of 40 coming 20 ms after the last one sent is dropped; 0 and
    // 100 pass.
    if (done > 0 && done < total && now - m_lastReportMs.load() < kReportEveryMs) {
        return;
    }
    m_lastReportMs = now;
    emit progressed(done, total);
}

QString BackupActivity::progressText(int done, int total)
{
    return TurkishFormat::formatNumber(done, 0) + QStringLiteral(" / ") +
           TurkishFormat::formatNumber(total, 0) + QStringLiteral(" dosya");
}
