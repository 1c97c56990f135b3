#include "screens/nakit/cash_view_page.h"

#include <QAction>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/snack_bar.h"

CashViewPage::CashViewPage(const QString& title, const QString& subtitle, const char* name,
                           const QStringList& tables, QWidget* parent)
    : ShellPage(title, parent), m_name(QString::fromLatin1(name))
{
    setObjectName(m_name + QStringLiteral("Screen"));
    const AppThemeData& theme = AppTheme::current();
    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->setContentsMargins(0, 0, 0, 0);
    subtitleRow->addWidget(moduleSubtitleBar(subtitle, this), 1);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(m_name + QStringLiteral("Refresh"));
    m_refresh->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), theme.scheme.onSurface));
    m_refresh->setToolTip(QStringLiteral("Yenile (F5)"));
    m_refresh->setAccessibleName(QStringLiteral("Yenile"));
    m_refresh->setAutoRaise(true);
    m_refresh->setEnabled(false);
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    subtitleRow->addWidget(m_refresh);
    body()->addLayout(subtitleRow);

    // F5 anywhere in the window while this view is shown (a hidden page takes no keys).
    auto* refreshKey = new QAction(QStringLiteral("Yenile"), this);
    refreshKey->setObjectName(m_name + QStringLiteral("RefreshKey"));
    refreshKey->setShortcut(QKeySequence(Qt::Key_F5));
    refreshKey->setShortcutContext(Qt::WindowShortcut);
    connect(refreshKey, &QAction::triggered, this, [this] {
        if (m_refresh->isEnabled()) {
            load();
        }
    });
    addAction(refreshKey);

    m_body = new LoadingStack(this);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(m_name + QStringLiteral("Page"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(m_scroll);
    m_content = new QVBoxLayout(page);
    m_content->setContentsMargins(0, 8, 4, 8);
    m_content->setSpacing(12);
    m_scroll->setWidget(page);
    m_body->addWidget(m_scroll);
    body()->addWidget(m_body, 1);

    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this, tables](const QStringList& changed) {
                for (const QString& table : changed) {
                    if (tables.contains(table)) {
                        // Not inside the writer's announcement.
                        QTimer::singleShot(0, this, [this] { load(); });
                        return;
                    }
                }
            });
    // Once the page is in place: a result for a page not yet shown would be dropped.
    QTimer::singleShot(0, this, [this] { load(); });
}

bool CashViewPage::beginRead()
{
    if (m_reading) {
        return false;
    }
    m_reading = true;
    m_refresh->setEnabled(false);
    return true;
}

void CashViewPage::finishRead(const std::exception_ptr& failure)
{
    m_reading = false;
    m_refresh->setEnabled(true);
    if (!failure) {
        m_loading = false;
        m_error.clear();
        m_body->clearFailure();
        m_body->showState(false, m_scroll);
        emit loaded();
        return;
    }
    const QString sentence = friendlyError(failure);
    if (!m_loading && m_error.isEmpty()) {
        // The figures read before stay; the snack bar says why they were not renewed.
        SnackBar::show(this, sentence);
        emit loaded();
        return;
    }
    m_loading = false;
    m_error = sentence;
    m_body->setFailure(sentence, QStringLiteral("error_outline"), m_name + QStringLiteral("Error"));
    m_body->showState(false, m_scroll);
    emit loaded();
}
