#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMainWindow>

#include <cstdio>

#include "app_entry.h"

// Finds the application library in the "data" folder beside the program.
static QString appLibraryPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app"));
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Orvanta"));
    application.setOrganizationName(QStringLiteral("Orvanta"));

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }

    QLibrary library(appLibraryPath());
    auto entry = reinterpret_cast<OrvantaEntryFunction>(library.resolve(kOrvantaEntrySymbol));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvanta"));
    window.setGeometry(10, 10, 1280, 720);

    OrvantaHostContext context;
    context.apiVersion = kOrvantaHostApiVersion;
    context.window = &window;
    context.arguments = arguments;
    if (entry(&context) != 0) {
        return 1;
    }
    window.show();
    return application.exec();
}
