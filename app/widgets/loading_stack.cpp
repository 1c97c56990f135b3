/*
 * Keeps a spinner page, at most one failure page and the screen's own content in one stack, and
 * picks which is on top. A failure outlives a retry: the spinner merely covers it, so a load that
 * succeeds must call clearFailure() before showState() can reach the content.
 */
#include "widgets/loading_stack.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/busy_spinner.h"
#include "widgets/empty_state.h"
#include "widgets/variant_button.h"

LoadingStack::LoadingStack(QWidget* parent) : QStackedWidget(parent)
{
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("loadingPage"));
    auto* layout = new QVBoxLayout(m_loading);
    m_spinner = new BusySpinner(36, m_loading);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    addWidget(m_loading);
    setCurrentWidget(m_loading);
}

// Adds the page without raising it; showState() or failWithRetry() brings it to the front.
void LoadingStack::setFailure(const QString& reason, const QString& icon, const QString& objectName,
                              const QString& title, QWidget* action)
{
    clearFailure();
    m_failure = new EmptyState(icon, title, reason, action, this);
    m_failure->setObjectName(objectName);
    addWidget(m_failure);
}

// The pointer must go null with the page, since hasFailed() and showState() take a non-null one as
// a failed load.
void LoadingStack::clearFailure()
{
    delete m_failure;
    m_failure = nullptr;
}

QPushButton* LoadingStack::retryButton(const QString& objectName, std::function<void()> retry)
{
    QPushButton* button = namedButton(objectName, nullptr, QStringLiteral("Tekrar Dene"));
    // Queued: the read's end replaces the failure's page, and this button goes with it.
    connect(
        button, &QPushButton::clicked, this,
        [this, retry = std::move(retry)] {
            showLoading();
            retry();
        },
        Qt::QueuedConnection);
    return button;
}

// An `objectName` of "listError" with no `retryName` gives a button named "listErrorRetry".
void LoadingStack::failWithRetry(const QString& reason, const QString& objectName,
                                 std::function<void()> retry, const QString& title,
                                 const QString& retryName)
{
    setFailure(reason, QStringLiteral("error_outline"), objectName, title,
               retryButton(retryName.isEmpty() ? objectName + QStringLiteral("Retry") : retryName,
                           std::move(retry)));
    setCurrentWidget(m_failure);
}

// `content` must already be a page of this stack.
void LoadingStack::showState(bool loading, QWidget* content)
{
    if (loading) {
        showLoading();
    } else if (m_failure) {
        setCurrentWidget(m_failure);
    } else {
        setCurrentWidget(content);
    }
}
