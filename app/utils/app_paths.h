#pragma once

#include <QString>

// The known folders of the program.
namespace AppPaths {

// The user's documents folder; the home folder's "Documents" where the platform names none.
QString documentsDir();

// The program folder "mirvel" under the documents folder, created with its parents.
// Throws AppError when it cannot be created.
QString programDir();

// A private per-user folder for temporary files (mode 0700), created on demand.
QString privateTempDir();

}  // namespace AppPaths
