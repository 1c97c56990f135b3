#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "widgets/still_shown.h"

class LoadingStack;

// The read of a list page into its LoadingStack: the spinner until the first read ends, then
// the failure's page while the latest read failed, else the page's content. A failed read
// leaves the rows the page had until the page's next read tries again. Owned by the stack.
class ListRead : public QObject {
public:
    // How a failure reads on its page: friendlyError's sentence, or the whole text with its
    // kind in front, as an "Erişilemedi" view shows it.
    enum class Wording { sentence, withKind };
    // What a failure after the first read does: takes the page as the first one's does, or
    // shows friendlyError's sentence as a snack over the page left as it was.
    // snackOverContent: the snack while the page's content is shown; a failure page shown
    // instead is renewed with the latest failure.
    enum class Later { failurePage, snack, snackOverContent };

    // The failure's page shows `icon` over `title` and is named `failureName`.
    ListRead(LoadingStack* body, QString icon, QString failureName,
             Wording wording = Wording::sentence, QString title = QStringLiteral("Erişilemedi"),
             Later later = Later::failurePage);

    bool isLoading() const { return m_loading; }
    // The latest read's failure as its page shows it; empty once a read succeeded.
    const QString& errorText() const { return m_error; }
    // The spinner while loading, else the failure, else `content`.
    void showState(QWidget* content);
    // Words before friendlyError's sentence in a later failure's snack ("Kalemler okunamadı: ").
    void setSnackLead(QString lead) { m_snackLead = std::move(lead); }
    // The failure's page offers "Tekrar Dene", which shows the spinner and calls `retry` (the
    // page's read again), for a page that has no other way to read anew.
    void setRetry(std::function<void()> retry) { m_retry = std::move(retry); }

    // Awaits `read`. If `page` is still in its place then (isStillPlaced), the loading ends and
    // a failure takes its page, or a success clears it and hands its value to `fill`. Yields
    // whether it is, so the caller knows whether to refresh it. A read that ends after a later
    // one has already ended (the office can answer out of order) is dropped as if the page
    // were gone: the later read's rows or failure stand. `fill` is a std::function rather
    // than the caller's lambda: a coroutine frame in a header that kept a lambda's type, which
    // has no linkage, would make GCC warn in every source that reads a list.
    template <typename T>
    QCoro::Task<bool> run(QPointer<QWidget> page, QCoro::Task<T> read,
                          std::type_identity_t<std::function<void(T)>> fill);

private:
    void settle(const std::exception_ptr& failure);
    QWidget* retryButton();

    LoadingStack* m_body;
    QString m_icon;
    QString m_failureName;
    Wording m_wording;
    QString m_title;
    Later m_later;
    QString m_snackLead;
    std::function<void()> m_retry;
    QString m_error;
    bool m_loading = true;
    quint64 m_started = 0;
    quint64 m_settled = 0;
};

template <typename T>
QCoro::Task<bool> ListRead::run(QPointer<QWidget> page, QCoro::Task<T> read,
                                std::type_identity_t<std::function<void(T)>> fill)
{
    const quint64 mine = ++m_started;
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(read));
    } catch (...) {
        failure = std::current_exception();
    }
    // This object goes with the page: nothing of it is touched once the page is gone. A page
    // in a window hidden meanwhile takes its rows, or it would show old ones (or the spinner)
    // when the window comes back.
    if (!isStillPlaced(page) || mine < m_settled) {
        co_return false;
    }
    m_settled = mine;
    settle(failure);
    if (value) {
        fill(std::move(*value));
    }
    co_return true;
}
