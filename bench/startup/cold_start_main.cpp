// Cold start to the dashboard drawn: the host's own start (its window, its native plug-ins,
// the application library loaded from the build's data folder and its entry called), then the
// event loop until the dashboard ("Bugün") says it is complete and has been drawn. Prints the
// milliseconds from the process's launch (ORVANTA_LAUNCH_NS, the launcher's wall clock in
// nanoseconds, else the kernel's start time of the process) and quits as the tray's "Çıkış"
// would. bench/cold_start_dashboard.sh runs it on the big firm.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <ctime>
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
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    QTimer::singleShot(30000, &application, [&] {
        std::fprintf(stderr, "the dashboard did not complete\n");
        code = 1;
        QCoreApplication::quit();
    });
    watch.start();
    const int loop = application.exec();
    window.destroyWindow();
    return code != 0 ? code : loop;
}
