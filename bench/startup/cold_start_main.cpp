// Cold start to the dashboard drawn: the host's own start (its window, its native plug-ins,
// the application library loaded from the build's data folder and its entry called), then the
// event loop until the dashboard ("Bugün") says it is complete and has been drawn. Prints the
// milliseconds from the process's launch (ORVANTA_LAUNCH_NS, the launcher's wall clock in
// nanoseconds, else the kernel's start time of the process) and quits as the tray's "Çıkış"
// would. bench/cold_start_dashboard.sh runs it on the big firm.
//
// With ORVANTA_COLD_START_TOUR=1 it goes on from the complete dashboard: it clicks every
// destination of the sidebar in turn, as a user would, waits for each page to finish loading,
// and prints the resident memory after each page and after the last one
// (bench/every_destination_memory.sh), and beside each page the longest stall of the window's
// loop from the click until the page has settled. ORVANTA_COLD_START_TOUR=2 clicks every
// destination a second time after the first round (bench/every_destination_stalls.sh).
//
// With ORVANTA_COLD_START_PICTURE=<file.png> it saves the complete dashboard as drawn; on a tour,
// ORVANTA_TOUR_PICTURES=<folder> keeps each page as drawn there, named by its destination.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QListView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#include "app_entry.h"
#include "channel_registry.h"
#include "font_config_warmup.h"
#include "host_arguments.h"
#include "host_window.h"
#include "native_plugins.h"

namespace {

double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The monotonic clock, which an outside probe of the window (bench/startup/ping_probe.cpp)
// shares.
double monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double bootMs()
{
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds since the process was launched.
double sinceLaunchMs()
{
    if (const QByteArray launched = qgetenv("ORVANTA_LAUNCH_NS"); !launched.isEmpty()) {
        return wallMs() - launched.toDouble() / 1e6;
    }
    // Field 22 of /proc/self/stat: the start in clock ticks after boot.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    return bootMs() - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

QString dataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data"));
}

// The dashboard's own word; a library from before it had one counts the page complete once
// no spinner of it shows.
bool dashboardComplete(const QWidget* dashboard)
{
    const QVariant complete = dashboard->property("complete");
    if (complete.isValid()) {
        return complete.toBool();
    }
    const QList<QWidget*> parts = dashboard->findChildren<QWidget*>();
    return dashboard->findChild<QWidget*>(QStringLiteral("dashboardBody")) &&
           std::none_of(parts.begin(), parts.end(), [](const QWidget* part) {
               return part->inherits("BusySpinner") && part->isVisible();
           });
}

// The page shown is still reading: a spinner of it shows, or the dashboard is not complete.
bool pageBusy(const QWidget* page)
{
    if (const QVariant complete = page->property("complete");
        complete.isValid() && !complete.toBool()) {
        return true;
    }
    const QList<QWidget*> parts = page->findChildren<QWidget*>();
    return std::any_of(parts.begin(), parts.end(), [](const QWidget* part) {
        return part->inherits("BusySpinner") && part->isVisible();
    });
}

// A line of /proc/self/status in megabytes: "VmRSS", or its parts "RssAnon" (the heaps) and
// "RssFile" (the mapped libraries and files).
double statusMb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray head = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(head)) {
            return line.mid(head.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

double residentMb()
{
    return statusMb(QByteArrayLiteral("VmRSS"));
}

// What the allocator holds: in use by the program, and freed but kept for later.
QString heapText()
{
    const struct mallinfo2 info = mallinfo2();
    return QStringLiteral("heap in use %1 MB, freed but kept %2 MB")
        .arg(double(info.uordblks + info.hblkhd) / 1048576.0, 0, 'f', 1)
        .arg(double(info.fordblks) / 1048576.0, 0, 'f', 1);
}

// Clicks the sidebar's destinations one after the other, each once its former one has loaded
// and settled, `rounds` times over, then calls `done` with the resident memory after the last
// one. The tour's own 5 ms tick tells the stalls: the longest gap between two ticks from a
// page's click until it has settled is that page's longest stall.
class DestinationTour : public QObject {
public:
    // A page that has not loaded by then is left with a word on stderr.
    static constexpr int kPageCapMs = 15000;
    // Rows may still come in batches after the spinners go, and a page left is deleted later.
    static constexpr int kSettleMs = 300;
    // After the last page: the idle loop's own work (a page's models let go) has its turn.
    static constexpr int kLastSettleMs = 2000;

    DestinationTour(QWidget* window, int rounds, std::function<void(bool ok)> done)
        : m_done(std::move(done))
    {
        m_list = window->findChild<QListView*>(QStringLiteral("sidebarList"));
        m_stack = window->findChild<QStackedWidget*>(QStringLiteral("innerStack"));
        if (m_list) {
            const QHash<int, QByteArray> roles = m_list->model()->roleNames();
            m_idRole = roles.key(QByteArrayLiteral("id"), -1);
            for (int row = 0; row < m_list->model()->rowCount(); ++row) {
                const QString id = m_list->model()->index(row, 0).data(m_idRole).toString();
                if (!id.isEmpty() && !m_ids.contains(id)) {
                    m_ids.append(id);
                }
            }
            m_perRound = m_ids.size();
            const QStringList once = m_ids;
            for (int round = 1; round < rounds; ++round) {
                m_ids += once;
            }
        }
        m_tick.setInterval(5);
        connect(&m_tick, &QTimer::timeout, this, &DestinationTour::step);
    }

    bool canStart() const { return m_list && m_stack && m_idRole >= 0 && !m_ids.isEmpty(); }
    void start()
    {
        m_clock.start();
        m_sinceTick.start();
        m_tick.start();
    }
    double highestMb() const { return m_highestMb; }
    qsizetype visited() const { return m_next; }

private:
    enum class Phase { Click, Loading, Settling };

    void step()
    {
        const qint64 gap = m_sinceTick.restart();
        if (m_phase != Phase::Click) {
            m_stallMs = std::max(m_stallMs, gap);
        }
        switch (m_phase) {
        case Phase::Click:
            if (m_next >= m_ids.size()) {
                m_tick.stop();
                QTimer::singleShot(kLastSettleMs, this, [this] { m_done(true); });
                return;
            }
            if (!click(m_ids.at(m_next))) {
                std::fprintf(stderr, "no sidebar row for %s\n", qPrintable(m_ids.at(m_next)));
                m_tick.stop();
                m_done(false);
                return;
            }
            m_phase = Phase::Loading;
            m_stallMs = 0;
            m_clickedAt = monotonicMs();
            m_clock.restart();
            break;
        case Phase::Loading:
            if (m_stack->currentWidget() && pageBusy(m_stack->currentWidget()) &&
                m_clock.elapsed() < kPageCapMs) {
                return;
            }
            if (m_clock.elapsed() >= kPageCapMs) {
                std::fprintf(stderr, "%s did not finish loading\n", qPrintable(m_ids.at(m_next)));
            }
            m_loadedMs = m_clock.elapsed();
            m_phase = Phase::Settling;
            m_clock.restart();
            break;
        case Phase::Settling:
            if (m_clock.elapsed() < kSettleMs) {
                return;
            }
            m_highestMb = std::max(m_highestMb, residentMb());
            // ORVANTA_TOUR_PICTURES=<folder>: each page as drawn, for a look at the big firm.
            if (const QString pictures = qEnvironmentVariable("ORVANTA_TOUR_PICTURES");
                !pictures.isEmpty()) {
                m_list->window()->grab().save(
                    QDir(pictures).filePath(m_ids.at(m_next) + QStringLiteral(".png")));
            }
            std::printf(
                "page %s (visit %lld): loaded in %lld ms, longest stall %lld ms, "
                "rss %.1f MB (anon %.1f, file %.1f), clicked at %.1f, settled at %.1f\n",
                qPrintable(m_ids.at(m_next)),
                static_cast<long long>(1 + m_next / std::max<qsizetype>(m_perRound, 1)),
                static_cast<long long>(m_loadedMs), static_cast<long long>(m_stallMs), residentMb(),
                statusMb("RssAnon"), statusMb("RssFile"), m_clickedAt, monotonicMs());
            std::fflush(stdout);
            ++m_next;
            m_phase = Phase::Click;
            break;
        }
    }

    // Presses and releases the left button on the destination's row, as the mouse would. The
    // group of the destination is the last row with its id: favourites and recents come first.
    bool click(const QString& id)
    {
        const QAbstractItemModel* model = m_list->model();
        QModelIndex target;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(m_idRole).toString() == id) {
                target = index;
            }
        }
        if (!target.isValid()) {
            return false;
        }
        m_list->scrollTo(target);
        const QPointF at = m_list->visualRect(target).center();
        QWidget* viewport = m_list->viewport();
        const QPointF global = viewport->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        return true;
    }

    std::function<void(bool)> m_done;
    QListView* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    int m_idRole = -1;
    QStringList m_ids;
    qsizetype m_perRound = 0;
    qsizetype m_next = 0;
    Phase m_phase = Phase::Click;
    QTimer m_tick;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceTick;
    qint64 m_stallMs = 0;
    qint64 m_loadedMs = 0;
    double m_clickedAt = 0;
    double m_highestMb = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = HostArguments::fromArgv(argc, argv);
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Orvanta"));
    application.setOrganizationName(QStringLiteral("Orvanta"));

    QLibrary library(QDir(dataFolder()).filePath(QStringLiteral("app")));
    library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    ChannelRegistry channels;
    HostWindow window;
    if (!window.openWindow(QStringLiteral("Orvanta"), QPoint(10, 10), QSize(1280, 720))) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    const FontConfigWarmup fonts;
    application.setQuitOnLastWindowClosed(false);
    auto entry = reinterpret_cast<OrvantaEntryFunction>(library.resolve(kOrvantaEntrySymbol));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return 1;
    }
    registerNativePlugins(channels, &window, dataFolder());
    OrvantaHostContext context;
    context.apiVersion = kOrvantaHostApiVersion;
    context.window = &window;
    context.arguments = arguments;
    context.channels = &channels;
    context.firstFrameReady = [&window] { window.showFirstFrame(); };
    if (entry(&context) != 0) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    window.setQuitWhenClosed(true);

    // The dashboard is looked for by its name: this program shares no class with the library.
    int code = 0;
    const int tourRounds = qEnvironmentVariableIntValue("ORVANTA_COLD_START_TOUR");
    const bool touring = tourRounds >= 1;
    std::unique_ptr<DestinationTour> tour;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, &application, [&] {
        QWidget* dashboard = window.findChild<QWidget*>(QStringLiteral("dashboardScreen"));
        if (!dashboard || !dashboard->isVisible() || !dashboardComplete(dashboard)) {
            return;
        }
        watch.stop();
        // Drawn as the window shows it, then timed.
        window.repaint();
        std::printf("%.0f\n", sinceLaunchMs());
        if (touring) {
            std::printf("dashboard complete at %.1f\n", monotonicMs());
        }
        std::fflush(stdout);
        if (!touring) {
            // The picture waits for the page's fade-in to end, after the time is taken.
            const QString picture = qEnvironmentVariable("ORVANTA_COLD_START_PICTURE");
            QTimer::singleShot(picture.isEmpty() ? 0 : 600, &application, [&window, picture] {
                if (!picture.isEmpty()) {
                    window.grab().save(picture);
                }
                QCoreApplication::quit();
            });
            return;
        }
        deadline.stop();
        const double dashboardMb = residentMb();
        tour = std::make_unique<DestinationTour>(&window, tourRounds, [&, dashboardMb](bool ok) {
            if (ok) {
                std::printf(
                    "every destination: %lld pages, rss %.1f MB (anon %.1f, file %.1f), "
                    "highest %.1f MB, at the dashboard %.1f MB\n",
                    static_cast<long long>(tour->visited()), residentMb(), statusMb("RssAnon"),
                    statusMb("RssFile"), std::max(tour->highestMb(), residentMb()), dashboardMb);
                std::printf("%s\n", qPrintable(heapText()));
                // Beside it what the heap holds once its freed pages are handed back.
                QElapsedTimer trimming;
                trimming.start();
                malloc_trim(0);
                std::printf("held after a trim: rss %.1f MB (anon %.1f); the trim took %.1f ms\n",
                            residentMb(), statusMb("RssAnon"),
                            double(trimming.nsecsElapsed()) / 1e6);
            }
            code = ok ? 0 : 1;
            QCoreApplication::quit();
        });
        if (!tour->canStart()) {
            std::fprintf(stderr, "no sidebar to click\n");
            code = 1;
            QCoreApplication::quit();
            return;
        }
        tour->start();
    });
    QObject::connect(&deadline, &QTimer::timeout, &application, [&] {
        std::fprintf(stderr, "the dashboard did not complete\n");
        code = 1;
        QCoreApplication::quit();
    });
    deadline.start(30000);
    watch.start();
    const int loop = application.exec();
    tour.reset();
    window.destroyWindow();
    return code != 0 ? code : loop;
}
