#include <QApplication>

#include <QDir>

#include <benchmark/benchmark.h>

#include "services/pdf_page_reader.h"

#include "theme/app_theme.h"
#include "theme/image_readers.h"
#include "utils/heap_return.h"

int main(int argc, char** argv)
{
    // Views are measured without a display, in the program's own theme; QT_QPA_PLATFORM=xcb
    // shows them on an X server instead, for pictures of the screen.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the program's start sets it.
    HeapReturn::mapLargeBlocks();
    QApplication application(argc, argv);
    AppTheme::apply(application, AppTheme::light());
    // As the program does after its first frame.
    ImageReaders::loadAside();
    // The page reader of this build, beside its parts one folder up.
    PdfPageReader::setProgram(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../data/parts/pdf-pages")));
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
