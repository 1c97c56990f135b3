#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include "services/pdf_page_reader.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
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
