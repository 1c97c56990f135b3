#include "widgets/line_list_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "services/app_shortcut_registry.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_title_bar.h"

LineListPage::LineListPage(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(m_options.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageTitleBar(m_options.title, this));
    if (!m_options.subtitle.isEmpty()) {
        ModuleSubtitleBar* subtitle = moduleSubtitleBar(m_options.subtitle, this);
        subtitle->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(subtitle);
    }
    m_body = new LoadingStack(this);
    layout->addWidget(m_body, 1);
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), m_options.failureName,
                          ListRead::Wording::sentence, m_options.failureTitle, m_options.later);
    m_read->setSnackLead(m_options.snackLead);
    if (m_options.addKey) {
        AppShortcutRegistry::registerAddNew(this, [this] { addLine(); });
    }
    m_body->showLoading();
    QTimer::singleShot(0, this, [this] { load(); });
}

LineListPage::~LineListPage()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

bool LineListPage::isLoading() const
{
    return m_read->isLoading() || (m_options.spinnerOnEachRead && m_reading);
}

bool LineListPage::hasFailed() const
{
    return m_body->hasFailed();
}

void LineListPage::showState(QWidget* content)
{
    m_body->showState(isLoading(), content);
}

void LineListPage::beginRead()
{
    m_reading = true;
    if (m_options.spinnerOnEachRead) {
        m_body->showLoading();
    }
}

void LineListPage::endRead()
{
    m_reading = false;
    ++m_loadsDone;
}
