/*
 * Fills the list's side panel with one worker's latest review: the constructor makes three labels
 * in the box, and setWorker fills them and tints by the score.
 */
#include "screens/performance/performance_quick_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/worker_rows.h"

PerformanceQuickView::PerformanceQuickView(QWidget* parent)
    : WorkerQuickView(QStringLiteral("performance"), QStringLiteral("Henüz değerlendirilmedi"),
                      QStringLiteral("performanceQuickNone"), parent)
{
    const auto& theme = AppTheme::current();
    m_stars = namedLabel(QStringLiteral("performanceQuickStars"), theme.font(24, 700), box());
    boxLines()->addWidget(m_stars);
    m_period = namedLabel(QStringLiteral("performanceQuickPeriod"), theme.font(15, 700), box());
    boxLines()->addWidget(m_period);
    m_note = wrappedLabel({}, box(), QStringLiteral("performanceQuickNote"));
    // A note is free text, so markup typed into it is shown as it stands.
    m_note->setTextFormat(Qt::PlainText);
    boxLines()->addWidget(m_note);
}

void PerformanceQuickView::setWorker(const Employee& worker,
                                     const std::optional<PerformanceReview>& latest)
{
    showWorker(worker, latest.has_value());
    // Without a review the labels keep their former texts; showWorker has already been told there
    // is none to show.
    if (!latest) {
        return;
    }
    m_stars->setText(WorkerRows::stars(latest->score));
    m_period->setText(latest->periodLabel());
    m_note->setText(latest->note);
    m_note->setVisible(!latest->note.isEmpty());
    tint(WorkerRows::scoreColor(latest->score), m_stars);
}
