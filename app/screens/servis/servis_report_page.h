#pragma once

#include <QMargins>
#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "screens/shell/shell_page.h"
#include "widgets/list_page_body.h"
#include "widgets/queued_call.h"

// A service report page: the spinner until the first read, then its figures or, while they
// are empty, its empty state; a failed read shows its reason in their place. It reads once it
// is in place and again after each committed change to what the reports are drawn from.
class ServisReportPage : public ShellPage {
    Q_OBJECT
public:
    bool isLoading() const { return m_body->isLoading(); }

    virtual QCoro::Task<> load() = 0;

signals:
    void loaded();

protected:
    // The failure's page is named `failureName`; `margins` are those around the figures.
    ServisReportPage(const QString& title, const QMargins& margins, const QString& failureName,
                     QWidget* parent);

    ListPageBody* reportBody() const { return m_body; }
    // The figures, and what shows while there are none; the page is complete then.
    void setResults(QWidget* figures, QWidget* empty);
    void requestLoad() { m_loadCall.request(); }

    // Awaits `reading`; while the page is still shown, hands its value to `fill`, which
    // says whether there is anything to show, then shows the page's state.
    template <typename T>
    QCoro::Task<> read(QCoro::Task<T> reading, std::type_identity_t<std::function<bool(T)>> fill);

private:
    ListPageBody* m_body;
    bool m_anyShown = false;
    QueuedCall m_loadCall{this, [this] { load(); }};
};

template <typename T>
QCoro::Task<> ServisReportPage::read(QCoro::Task<T> reading,
                                     std::type_identity_t<std::function<bool(T)>> fill)
{
    const QPointer<QWidget> self(this);
    const bool shown = co_await m_body->read()->run(
        self, std::move(reading),
        std::function<void(T)>([this, fill](T value) { m_anyShown = fill(std::move(value)); }));
    if (!shown) {
        co_return;
    }
    m_body->showResults(m_anyShown);
    emit loaded();
}
