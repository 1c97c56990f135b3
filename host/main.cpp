#include <QApplication>
#include <QIcon>
#include <QDir>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app_entry.h"
#include "channel_registry.h"
#include "font_config_warmup.h"
#include "host_arguments.h"
#include "host_window.h"
#include "native_plugins.h"

// The application library and the host's parts are in the "data" folder beside the program.
static QString dataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

int main(int argc, char* argv[])
{
    // The application library binds the calls into its parts when they are first made; an
    // environment that asks for every binding at load time would refuse to load it, so the
    // program starts itself again without that request.
    if (const char* bindNow = std::getenv("LD_BIND_NOW"); bindNow && *bindNow) {
        unsetenv("LD_BIND_NOW");
        execv("/proc/self/exe", argv);
    }
    const QStringList arguments = HostArguments::fromArgv(argc, argv);

    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Orvanta"));
    application.setOrganizationName(QStringLiteral("Orvanta"));
    application.setApplicationVersion(QStringLiteral("1.6.0+8"));

    QLibrary library(QDir(dataFolder()).filePath(QStringLiteral("app")));
    // Global: the application's parts, loaded after the first frame, find in it what they use.
    library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    // The window comes first: opening it starts the question for the desktop's light or dark
    // preference, which may first have to start the session bus, beside the work below.
    // The channels outlive the window: its last events may still reach them.
    ChannelRegistry channels;
    HostWindow window;
    if (!window.openWindow(QStringLiteral("Orvanta"), QPoint(10, 10), QSize(1280, 720))) {
        std::fprintf(stderr, "Ana pencere oluşturulamadı.\n");
        return 1;
    }
    // The first text needs the font configuration: read it beside the library's loading. Not
    // earlier: read beside the toolkit's own start, it only slowed that start down.
    const FontConfigWarmup fonts;
    application.setWindowIcon(QIcon(QStringLiteral(":/host/orvanta.png")));
    // Only the window's end (the tray's quit) ends the program; a hidden window does not.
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
        std::fprintf(stderr, "Uygulama başlatılamadı.\n");
        return 1;
    }
    window.setQuitWhenClosed(true);
    const int code = application.exec();
    // The library's objects may still hang on the window: end it before unloading.
    window.destroyWindow();
    return code;
}
