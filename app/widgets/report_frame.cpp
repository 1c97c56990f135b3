#include "widgets/report_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/module_subtitle_bar.h"

ReportFrame::ReportFrame(Options options, QWidget* parent)
    : LoadingStack(parent),
      m_name(std::move(options.name)),
      m_read(new ListRead(this, QStringLiteral("error_outline"), m_name + QStringLiteral("Error"),
                          ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                          options.later)),
      m_refresh(options.refreshButton ? new QToolButton(parent) : nullptr),
      m_spinnerOnRefresh(options.spinnerOnRefresh),
      m_spinnerOnEachRead(options.spinnerOnEachRead),
      m_loadCall(this, [this] { m_load(); })
{
    showLoading();
    if (!m_refresh) {
        // Without "Yenile" the failure's page is the one way to read again.
        m_read->setRetry([this] { m_load(); });
        return;
    }
    m_refresh->setObjectName(m_name + QStringLiteral("Refresh"));
    m_refresh->setIcon(
        MaterialIcons::icon(QStringLiteral("refresh"), AppTheme::current().scheme.onSurface));
    m_refresh->setToolTip(options.refreshKey ? QStringLiteral("Yenile (F5)")
                                             : QStringLiteral("Yenile"));
    m_refresh->setAccessibleName(QStringLiteral("Yenile"));
    m_refresh->setAutoRaise(true);
    m_refresh->setEnabled(false);
    connect(m_refresh, &QToolButton::clicked, this, &ReportFrame::refresh);
    if (options.refreshKey) {
        // A hidden page takes no keys: the key belongs to the page shown.
        auto* key = new QAction(QStringLiteral("Yenile"), parent);
        key->setObjectName(m_name + QStringLiteral("RefreshKey"));
        key->setShortcut(QKeySequence(Qt::Key_F5));
        key->setShortcutContext(Qt::WindowShortcut);
        connect(key, &QAction::triggered, this, [this] {
            if (m_refresh->isEnabled()) {
                refresh();
            } else if (m_reading) {
                // The running read may have begun before what the user wants to see.
                m_readAgain = true;
            }
        });
        parent->addAction(key);
    }
}

QHBoxLayout* ReportFrame::headRow(const QString& subtitle)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(moduleSubtitleBar(subtitle, parentWidget()), 1);
    row->addWidget(m_refresh);
    return row;
}

void ReportFrame::setContent(QWidget* content)
{
    m_content = content;
    addWidget(content);
}

void ReportFrame::setContent(QWidget* figures, QWidget* empty, const QMargins& margins)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    m_figures = new QStackedWidget(content);
    m_figures->addWidget(figures);
    m_figures->addWidget(empty);
    m_empty = empty;
    column->addWidget(m_figures, 1);
    setContent(content);
}

void ReportFrame::showFigures(bool any)
{
    m_figures->setCurrentWidget(any ? m_figures->widget(0) : m_empty);
}

void ReportFrame::start(std::function<QCoro::Task<>()> load)
{
    m_load = std::move(load);
    m_loadCall.request();
}

void ReportFrame::reloadOnChanges(const QStringList& tables, bool onlyInView,
                                  std::function<bool()> busy)
{
    m_busy = std::move(busy);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this, tables, onlyInView](const QStringList& changed) {
                const bool shows = tables.isEmpty() || std::any_of(changed.begin(), changed.end(),
                                                                   [&](const QString& t) {
                                                                       return tables.contains(t);
                                                                   });
                if (!shows) {
                    return;
                }
                if (isVisible() && m_busy && m_busy()) {
                    return;
                }
                if (onlyInView && !isVisible()) {
                    // Unseen while covered or with the window in the tray: read on the return.
                    ++m_unseenChanges;
                    return;
                }
                if (m_reading) {
                    // The running read may have begun before this write.
                    m_readAgain = true;
                    return;
                }
                // Not inside the writer's announcement; several writes in a row read once.
                m_loadCall.request();
            });
}

void ReportFrame::refresh()
{
    if (m_spinnerOnRefresh) {
        respin();
    }
    m_load();
}

void ReportFrame::respin()
{
    m_respinning = true;
    clearFailure();
    showLoading();
}

void ReportFrame::showEvent(QShowEvent* event)
{
    LoadingStack::showEvent(event);
    if (m_readSince == m_unseenChanges) {
        return;
    }
    // Once the return is settled: a read it starts itself (a page closed over this one) counts.
    QTimer::singleShot(0, this, [this] {
        if (m_readSince != m_unseenChanges && isVisible() && !(m_busy && m_busy())) {
            m_load();
        }
    });
}

bool ReportFrame::beginRead()
{
    if (m_reading) {
        m_readAgain = true;
        return false;
    }
    m_reading = true;
    m_readSince = m_unseenChanges;
    if (m_spinnerOnEachRead) {
        respin();
    }
    if (m_refresh) {
        m_refresh->setEnabled(false);
    }
    return true;
}

void ReportFrame::finishRead(bool shown)
{
    m_reading = false;
    m_respinning = false;
    if (m_refresh) {
        m_refresh->setEnabled(true);
    }
    if (!shown) {
        return;
    }
    m_read->showState(m_content);
    if (m_readAgain) {
        m_readAgain = false;
        // Not inside the read that just ended.
        m_loadCall.request();
        return;
    }
    if (m_loadCall.isQueued()) {
        // A read asked for meanwhile is about to run: loaded() waits for it.
        return;
    }
    emit loaded();
}
