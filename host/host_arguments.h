#pragma once

#include <QString>
#include <QStringList>

// The program's own command line as the application receives it.
namespace HostArguments {

// Longest argument passed on; a longer one is cut there.
inline constexpr qsizetype kMaxArgumentLength = 32767;

// The arguments after the program name, each read as UTF-8; an argument that is no valid
// UTF-8 becomes an empty text and keeps its position.
QStringList fromArgv(int argc, const char* const* argv);

// One argument as UTF-8; none and invalid bytes give an empty text.
QString utf8Text(const char* text);

}  // namespace HostArguments
