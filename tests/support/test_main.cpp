#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "services/pdf_page_reader.h"
#include "support/build_paths.h"

// Tests that need fonts or widgets run on the offscreen platform; the core tests need no
// widgets, but the widget tests link the same main, so a full application object is made.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("OrvantaTests"));
    application.setOrganizationName(QStringLiteral("Orvanta"));
    // The page reader this build made, as the program finds its own beside the parts.
    PdfPageReader::setProgram(BuildPaths::dataDir() + QStringLiteral("/parts/pdf-pages"));
    return RUN_ALL_TESTS();
}
