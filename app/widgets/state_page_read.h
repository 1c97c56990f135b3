#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "providers/app_state.h"
#include "widgets/loading_stack.h"

// The read of a page built from the app state's lists: the page reads again after each change of
// the state and each time it is shown again (back from a page over it, where the lists may have
// changed). None starts while the state loads, whose change at the end brings the read; of reads
// that overlap, the newest alone is taken. A failure's sentence takes the page's place.
class StatePageRead : public QObject {
public:
    // `reload` starts the page's read; the failure's page is named `failureName`.
    StatePageRead(AppState& state, QWidget* page, LoadingStack* body, QString failureName,
                  std::function<void()> reload);

    bool isLoading() const { return m_loading; }
    // The failed read's sentence; empty after a read that worked.
    const QString& errorText() const { return m_error; }
    // Ends any read with `page` shown instead, when there is nothing to read.
    void showInstead(QWidget* page);
    // For a page drawn from the state's own lists: while `unread` gives a reason (the state's
    // last load failed and left those lists empty), the reason takes the page's place instead
    // of a read, and "Tekrar Dene" loads the state again.
    void setStateUnread(std::function<std::optional<QString>()> unread)
    {
        m_unread = std::move(unread);
    }

    // Awaits `fetch()` (the spinner shown meanwhile when `spinner`) and, if it is the newest
    // read and the page is still there, hands its value to `fill` and shows `content`, or shows
    // the failure. Yields whether `fill` ran. The two capture `this` alone: GCC 12 freed a
    // list captured by value twice once the read had waited.
    template <typename T>
    QCoro::Task<bool> run(std::type_identity_t<std::function<QCoro::Task<T>()>> fetch,
                          std::type_identity_t<std::function<void(T)>> fill, QWidget* content,
                          bool spinner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a read may start: the spinner while the state loads.
    bool begin(bool spinner);
    // Shows the state's failure when the page's lists were left empty by it; whether it did.
    bool showStateUnread();
    void fail(const std::exception_ptr& failure);
    void show(QWidget* content);

    AppState& m_state;
    LoadingStack* m_body;
    QString m_failureName;
    std::function<void()> m_reload;
    std::function<std::optional<QString>()> m_unread;
    QString m_error;
    int m_generation = 0;
    bool m_loading = true;
    bool m_shownBefore = false;
};

// For a page drawn at once from the state's lists, at each redraw: the spinner while the state
// loads; else, while `unread` gives a reason (the state's last load left the page's lists empty),
// the reason as the failure named `failureName`, whose "Tekrar Dene" loads the state again.
// Whether either took the page's place; the failure is cleared otherwise.
bool stateTakesPage(AppState& state, LoadingStack* body, const std::optional<QString>& unread,
                    const QString& failureName);

template <typename T>
QCoro::Task<bool> StatePageRead::run(std::type_identity_t<std::function<QCoro::Task<T>()>> fetch,
                                     std::type_identity_t<std::function<void(T)>> fill,
                                     QWidget* content, bool spinner)
{
    const int generation = ++m_generation;
    if (!begin(spinner) || showStateUnread()) {
        co_return false;
    }
    const QPointer<QObject> self(this);
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        // A named task, not a temporary inside the awaited expression.
        QCoro::Task<T> task = fetch();
        value.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation) {
        co_return false;
    }
    if (failure) {
        fail(failure);
        co_return false;
    }
    fill(std::move(*value));
    show(content);
    co_return true;
}
