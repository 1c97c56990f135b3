#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "widgets/list_read.h"
#include "widgets/loading_stack.h"
#include "widgets/queued_call.h"

class QHBoxLayout;
class QToolButton;

// The body of a read-only report page: the "Yenile" button (and F5, when asked), a spinner
// until the first read ends, then the page's figures, or the failure's page in their place.
// It reads once the page is in place, on "Yenile" and, when asked, after a write to the tables
// the page shows. One read runs at a time; the button rests meanwhile, and F5 or a write
// meanwhile reads once more after it.
//
//   m_frame = new ReportFrame({.name = QStringLiteral("kpi")}, this);   // "kpiRefresh", "kpiError"
//   body()->addLayout(m_frame->headRow(subtitle));
//   m_frame->setContent(m_scroll);
//   body()->addWidget(m_frame, 1);
//   m_frame->start([this] { return load(); });
//   ...
//   QCoro::Task<> Page::load()
//   {
//       co_await m_frame->read<Figures>([this] { return Operations::figures(); },
//                                       [this](Figures f) { show(f); });
//   }
class ReportFrame : public LoadingStack {
    Q_OBJECT
public:
    struct Options {
        // Names the button "<name>Refresh", its key "<name>RefreshKey" and the failure's page
        // "<name>Error".
        QString name;
        // What a failure after the first read does.
        ListRead::Later later = ListRead::Later::snackOverContent;
        // F5 anywhere in the window while the page is shown; the tip then names it.
        bool refreshKey = false;
        // "Yenile" shows the spinner in the figures' place until the read ends.
        bool spinnerOnRefresh = false;
        // Without "Yenile" the page reads on start and after changes, and its failure's page
        // offers "Tekrar Dene" ("<name>ErrorRetry").
        bool refreshButton = true;
        // Every read shows the spinner in the figures' place, not only the first and "Yenile"'s.
        bool spinnerOnEachRead = false;
    };

    ReportFrame(Options options, QWidget* parent);

    // Null without Options::refreshButton.
    QToolButton* refreshButton() const { return m_refresh; }
    // The module's subtitle strip with "Yenile" at its right, for the top of the page.
    QHBoxLayout* headRow(const QString& subtitle);
    // What a successful read shows.
    void setContent(QWidget* content);
    // The same for a page that may have nothing to show: `figures`, or `empty` in their place,
    // inside `margins`; the page's fill says which by showFigures().
    void setContent(QWidget* figures, QWidget* empty, const QMargins& margins);
    void showFigures(bool any);
    // The first read once the page is in place (a result for a page not yet shown would be
    // dropped), and the one "Yenile" and F5 start.
    void start(std::function<QCoro::Task<>()> load);
    // Reads again after a write to one of `tables` (any, when empty); with `onlyInView`, only
    // while the page is visible: a write made while it was hidden (a page opened over it, the
    // window kept in the tray) is read when it is shown again. While
    // `busy()` says yes, the page's own work is under way and reads after it: a write is left
    // to that read.
    void reloadOnChanges(const QStringList& tables = {}, bool onlyInView = false,
                         std::function<bool()> busy = {});

    // True until a read ends, and again while a later read shows the spinner.
    bool isLoading() const { return m_read->isLoading() || m_respinning; }
    bool isReading() const { return m_reading; }
    // The failure's sentence on the page; empty while there is none.
    const QString& errorText() const { return m_read->errorText(); }

    // Awaits `fetch()` unless a read is running; then the page reads once more after it, as the
    // running read may have begun before what this one was asked for (a write, "Yenile"). If
    // the page is still shown, a failure takes its page (or a snack), or the value goes to
    // `fill` and the figures are shown; loaded() follows either way, once no read is owed. Yields
    // whether it read and the page took the result.
    template <typename T>
    QCoro::Task<bool> read(std::type_identity_t<std::function<QCoro::Task<T>()>> fetch,
                           std::type_identity_t<std::function<void(T)>> fill);

signals:
    // A read ended, well or not, and none asked for meanwhile is left to run.
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool beginRead();
    // Ends a read of a frame still alive; `shown` when its page took the result.
    void finishRead(bool shown);
    void refresh();
    // The spinner in the figures' place until the read ends.
    void respin();

    QString m_name;
    ListRead* m_read;
    QToolButton* m_refresh;
    QWidget* m_content = nullptr;
    QStackedWidget* m_figures = nullptr;
    QWidget* m_empty = nullptr;
    std::function<QCoro::Task<>()> m_load;
    std::function<bool()> m_busy;
    bool m_spinnerOnRefresh;
    bool m_spinnerOnEachRead;
    bool m_respinning = false;
    // The read asked for once the current event is done (the first, a write's, one owed).
    QueuedCall m_loadCall;
    bool m_reading = false;
    // A read was asked for while one ran.
    bool m_readAgain = false;
    // Writes left unread while the page was hidden, and how many the latest read began after.
    quint64 m_unseenChanges = 0;
    quint64 m_readSince = 0;
};

template <typename T>
QCoro::Task<bool> ReportFrame::read(std::type_identity_t<std::function<QCoro::Task<T>()>> fetch,
                                    std::type_identity_t<std::function<void(T)>> fill)
{
    if (!beginRead()) {
        co_return false;
    }
    // A named pointer, not a temporary inside the awaited call.
    const QPointer<QWidget> self(this);
    const bool shown = co_await m_read->run<T>(self, fetch(), std::move(fill));
    if (!self) {
        co_return false;
    }
    finishRead(shown);
    co_return shown;
}
