/*
 * Shows one worker's leave balance as three labels inside the box of the base panel. The
 * constructor creates the labels once, and setWorker rewrites them for each worker with a balance.
 */
#include "screens/leave/leave_quick_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/worker_rows.h"

LeaveQuickView::LeaveQuickView(QWidget* parent)
    : WorkerQuickView(QStringLiteral("leave"), QStringLiteral("Bakiye yok"),
                      QStringLiteral("leaveQuickNoBalance"), parent)
{
    m_remaining =
        namedLabel(QStringLiteral("leaveQuickRemaining"), AppTheme::current().font(20, 700), box());
    boxLines()->addWidget(m_remaining);
    m_entitled = namedLabel(QStringLiteral("leaveQuickEntitled"), box());
    boxLines()->addWidget(m_entitled);
    m_used = namedLabel(QStringLiteral("leaveQuickUsed"), box());
    boxLines()->addWidget(m_used);
}

void LeaveQuickView::setWorker(const Employee& worker, const std::optional<LeaveBalance>& balance)
{
    // The base is told whether there is a balance before the early return. Without one the labels
    // are left as they were, still holding the texts of an earlier worker.
    showWorker(worker, balance.has_value());
    if (!balance) {
        return;
    }
    const int remaining = balance->remainingDays();
    m_remaining->setText(QStringLiteral("Kalan: %1 gün").arg(remaining));
    m_entitled->setText(QStringLiteral("Hakediş: %1 gün").arg(balance->entitledDays));
    m_used->setText(QStringLiteral("Kullanılan: %1 gün").arg(balance->usedDays));
    // The colour follows the remaining days, so it is set from the same number as the text.
    tint(WorkerRows::balanceColor(remaining), m_remaining);
}
