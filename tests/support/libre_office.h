#pragma once

#include <QString>

// LibreOffice's converter, run headless with a profile of its own: for tests that open the
// program's files as a user's spreadsheet would, or read workbooks such a spreadsheet made.
namespace LibreOffice {

// The soffice program; empty when LibreOffice is not installed.
QString program();

// Converts `file` into `format` (such as "xlsx") in the same folder, reading it with the
// import filter `inFilter` when one is given, and gives the new file's path. A conversion
// that fails or does not finish fails the test and gives an empty path.
QString convert(const QString& file, const QString& format, const QString& inFilter = {});

}  // namespace LibreOffice
