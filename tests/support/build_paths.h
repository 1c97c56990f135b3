#pragma once

#include <QString>

// Where the tests find the checkout and what the build made, read at run time from the test
// program's own place (<build>/tests/) rather than compiled in, so that a compiled test file
// is the same in every checkout.
namespace BuildPaths {

QString binaryDir();
// The checkout, as the build folder's cache names it.
QString sourceDir();
// The folder beside the program that holds the application library and its parts.
QString dataDir();
QString hostProgram();
QString appLibrary();
// The stand-in application library of the host's tests.
QString hostTestApp();

}  // namespace BuildPaths
