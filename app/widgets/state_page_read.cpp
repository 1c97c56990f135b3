/*
 * Switches a page's LoadingStack between spinner, failure and content, and calls m_reload when the
 * state changes or the page is shown again. The private helpers are steps of run(), which numbers
 * its reads with m_generation so that an overtaken one is dropped. stateTakesPage() makes the same
 * choice for pages that draw without a read.
 */
#include "widgets/state_page_read.h"

#include <QEvent>

#include "utils/friendly_error.h"

StatePageRead::StatePageRead(AppState& state, QWidget* page, LoadingStack* body,
                             QString failureName, std::function<void()> reload)
    : QObject(page),
      m_state(state),
      m_body(body),
      m_failureName(std::move(failureName)),
      m_reload(std::move(reload))
{
    connect(&m_state, &AppState::changed, this, [this] { m_reload(); });
    page->installEventFilter(this);
}

bool StatePageRead::eventFilter(QObject* watched, QEvent* event)
{
    // exchange() yields the old value, so the first show only sets the flag. It stands before the
    // m_loading test so that a first show during a read is still recorded. Spontaneous shows, such
    // as a restored window, are left out.
    if (event->type() == QEvent::Show && !event->spontaneous() &&
        std::exchange(m_shownBefore, true) && !m_loading) {
        m_reload();
    }
    return QObject::eventFilter(watched, event);
}

bool StatePageRead::begin(bool spinner)
{
    m_loading = true;
    if (spinner || m_state.isLoading()) {
        m_body->showLoading();
    }
    // On false m_loading stays true, so a show in the meantime starts no read.
    return !m_state.isLoading();
}

bool StatePageRead::showStateUnread()
{
    const std::optional<QString> reason = m_unread ? m_unread() : std::nullopt;
    if (!reason) {
        return false;
    }
    m_loading = false;
    m_error = *reason;
    // The page's own read would give the same empty lists: the state is what is read again.
    m_body->failWithRetry(m_error, m_failureName, [this] { m_state.load(); });
    return true;
}

void StatePageRead::showInstead(QWidget* page)
{
    // A read still waiting now holds an old number, and its result is dropped.
    ++m_generation;
    m_loading = false;
    m_body->setCurrentWidget(page);
}

void StatePageRead::fail(const std::exception_ptr& failure)
{
    m_loading = false;
    m_error = friendlyError(failure);
    m_body->failWithRetry(m_error, m_failureName, m_reload);
}

void StatePageRead::show(QWidget* content)
{
    m_error.clear();
    m_body->clearFailure();
    m_body->setCurrentWidget(content);
    m_loading = false;
}

bool stateTakesPage(AppState& state, LoadingStack* body, const std::optional<QString>& unread,
                    const QString& failureName)
{
    if (state.isLoading()) {
        body->showLoading();
        return true;
    }
    if (!unread) {
        body->clearFailure();
        return false;
    }
    // The retry keeps a reference to `state`, which therefore has to outlive the failure's page.
    body->failWithRetry(*unread, failureName, [&state] { state.load(); });
    return true;
}
