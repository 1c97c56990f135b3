/*
 * Sets a results widget and a panel side by side, with the panel and its divider visible only
 * while a record is chosen and the page is wide enough. choose() and clear() change the selection
 * and ask the frame to refresh; visibility is settled in refresh(), which runs on the frame's
 * refreshed signal and on a page resize. Call setPanel() before the first refresh(), which uses
 * both the panel and its callback.
 */
#include "widgets/quick_view_split.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "theme/app_theme.h"
#include "widgets/list_screen_frame.h"

QuickViewSplit::QuickViewSplit(QWidget* page, QVBoxLayout* into, QWidget* results,
                               int resultsStretch)
    : QObject(page), m_page(page), m_row(new QHBoxLayout)
{
    m_row->setSpacing(0);
    m_row->addWidget(results, resultsStretch);
    m_divider = new QWidget(results->parentWidget());
    m_divider->setFixedWidth(1);
    m_divider->setAutoFillBackground(true);
    QPalette line = m_divider->palette();
    line.setColor(QPalette::Window, AppTheme::current().scheme.outlineVariant);
    m_divider->setPalette(line);
    m_row->addSpacing(8);
    m_row->addWidget(m_divider);
    into->addLayout(m_row, 1);
    page->installEventFilter(this);
}

QuickViewSplit::QuickViewSplit(QWidget* page, ListScreenFrame* frame, int resultsStretch)
    : QuickViewSplit(page, frame->column(), frame->body()->placedResults(), resultsStretch)
{
    m_frame = frame;
    connect(frame, &ListScreenFrame::refreshed, this, &QuickViewSplit::refresh);
}

void QuickViewSplit::setPanel(QWidget* panel, std::function<bool(qint64)> show)
{
    m_panel = panel;
    m_show = std::move(show);
    // Call this once: a second panel would join the row beside the first.
    m_row->addWidget(panel);
}

bool QuickViewSplit::isWide() const
{
    return m_page->width() >= kWideFrom;
}

bool QuickViewSplit::choose(std::optional<qint64> id)
{
    if (!isWide()) {
        // The earlier choice stays as it was; false tells the caller that this one was not taken.
        return false;
    }
    m_selected = id;
    if (m_frame) {
        m_frame->refresh();
    }
    return true;
}

void QuickViewSplit::clear()
{
    m_selected.reset();
    if (m_frame) {
        m_frame->refresh();
    }
}

void QuickViewSplit::refresh()
{
    // The record may be gone from the list (deleted, or no longer of its kind).
    if (m_selected && !m_show(*m_selected)) {
        m_selected.reset();
    }
    // Narrowing the page hides the panel but keeps the selection, so widening it brings the same
    // record back.
    const bool shown = m_selected && isWide();
    m_panel->setVisible(shown);
    m_divider->setVisible(shown);
}

bool QuickViewSplit::eventFilter(QObject* watched, QEvent* event)
{
    // A resize can come before setPanel(), hence the test of m_panel. The page already has its new
    // width when this event arrives.
    if (watched == m_page && event->type() == QEvent::Resize && m_panel) {
        refresh();
    }
    return QObject::eventFilter(watched, event);
}
