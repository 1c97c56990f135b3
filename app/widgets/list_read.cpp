/*
 * Keeps the state of a page's reads and chooses where a failure goes: onto the failure page or
 * into a snack. run() calls settle() once a read has ended and its result is accepted; showState()
 * then passes the loading flag and the content to the stack.
 */
#include "widgets/list_read.h"

#include <QPushButton>

#include "utils/friendly_error.h"
#include "widgets/loading_stack.h"
#include "widgets/snack_bar.h"

ListRead::ListRead(LoadingStack* body, QString icon, QString failureName, Wording wording,
                   QString title, Later later)
    : QObject(body),
      m_body(body),
      m_icon(std::move(icon)),
      m_failureName(std::move(failureName)),
      m_wording(wording),
      m_title(std::move(title)),
      m_later(later)
{}

void ListRead::showState(QWidget* content)
{
    m_body->showState(m_loading, content);
}

void ListRead::settle(const std::exception_ptr& failure)
{
    // Read before the flag is cleared, or a first failure would count as a later one and could end
    // in a snack.
    const bool first = m_loading;
    m_loading = false;
    const bool snack =
        m_later == Later::snack || (m_later == Later::snackOverContent && m_error.isEmpty());
    if (failure && !first && snack) {
        SnackBar::show(m_body, m_snackLead + friendlyError(failure));
        // m_error is left alone, so the page keeps showing what it did.
        return;
    }
    if (failure) {
        m_error = m_wording == Wording::sentence ? friendlyError(failure) : fullErrorText(failure);
        m_body->setFailure(m_error, m_icon, m_failureName, m_title,
                           m_retry ? retryButton() : nullptr);
    } else {
        m_error.clear();
        m_body->clearFailure();
    }
}

QWidget* ListRead::retryButton()
{
    // As the first read: the spinner until it ends, and its failure takes the page.
    return m_body->retryButton(m_failureName + QStringLiteral("Retry"), [this] {
        // Makes settle() treat the retry as a first read.
        m_loading = true;
        m_retry();
    });
}
