#include "db/database_open_failure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "utils/app_error.h"

namespace {

// Tries the access SQLite asks for, so that the answer matches what SQLite met (also for
// a process whose rights differ from its user's, such as root without its overrides).
bool accessDenied(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    if (errno == EACCES || errno == EPERM) {
        return true;
    }
    if (errno == ENOENT) {
        // The file would be made in its folder: judged by the process's effective rights.
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0 &&
               (errno == EACCES || errno == EPERM);
    }
    return false;
}

}  // namespace

DatabaseOpenFailure::Cause DatabaseOpenFailure::causeOf(int sqliteCode, const QString& path)
{
    // Extended codes carry the primary code in their low byte.
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::locked;
    case SQLITE_FULL:
        return Cause::diskFull;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Cause::notADatabase;
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return Cause::noAccess;
    case SQLITE_CANTOPEN:
        return accessDenied(path) ? Cause::noAccess : Cause::other;
    default:
        return Cause::other;
    }
}

QString DatabaseOpenFailure::sentence(Cause cause)
{
    switch (cause) {
    case Cause::locked:
        return QStringLiteral("Veritabanı başka bir program tarafından kilitli.");
    case Cause::diskFull:
        return QStringLiteral("Diskte yer kalmadı.");
    case Cause::notADatabase:
        return QStringLiteral("Dosya bir Orvanta veritabanı değil ya da bozuk.");
    case Cause::noAccess:
        return QStringLiteral("Veritabanı dosyasına erişim izni yok.");
    case Cause::other:
        break;
    }
    return QString();
}

QString DatabaseOpenFailure::describe(const AppError& error, const QString& path)
{
    const auto* databaseError = dynamic_cast<const DatabaseError*>(&error);
    if (!databaseError) {
        return error.message();
    }
    const QString cause = sentence(causeOf(databaseError->code(), path));
    return cause.isEmpty() ? error.message() : cause + QLatin1Char('\n') + path;
}
