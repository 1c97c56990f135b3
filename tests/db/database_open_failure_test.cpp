/*
 * Checks how a failed opening of the database becomes text for the user. One test feeds result
 * codes and paths straight into `causeOf`, another feeds hand-made errors into `describe`, and the
 * last two spoil or lock the real database file and read the text through `openFailureText`. A
 * recognised cause gives a Turkish sentence, a newline and the path, while an unrecognised one
 * leaves the error's own message as it is. The helper is one shared instance, so it has to be
 * closed before each new attempt to open.
 */
#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/database_open_failure.h"
#include "support/file_modes_bind.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

using Cause = DatabaseOpenFailure::Cause;

// Permissions are set last, once the bytes are in, so a file with content can still end up with a
// mode that forbids writing. An empty array passes too, since 0 bytes written equals a size of 0;
// a failure at any step gives false.
bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           file.setPermissions(mode);
}

const QString kLocked = QStringLiteral("Veritabanı başka bir program tarafından kilitli.");
const QString kNotADatabase = QStringLiteral("Dosya bir Orvanta veritabanı değil ya da bozuk.");
const QString kNoAccess = QStringLiteral("Veritabanı dosyasına erişim izni yok.");

}  // namespace

class DatabaseOpenFailureTest : public TestEnvironment {
protected:
    // The start page's text for the failure of opening the program's database.
    QString openFailureText()
    {
        DatabaseHelper& helper = DatabaseHelper::instance();
        // Drops a connection that may still be open, so that the next call has to open the file as
        // it is now.
        helper.close();
        try {
            helper.database();
        } catch (const AppError& error) {
            return DatabaseOpenFailure::describe(error, helper.dbFilePath());
        }
        // Reached only when nothing was thrown; the null string then fails the caller's comparison
        // as well.
        ADD_FAILURE() << "the database opened";
        return QString();
    }
};

TEST_F(DatabaseOpenFailureTest, CauseFollowsTheResultCode)
{
    const QString folder = homeDir() + QStringLiteral("/kayitlar");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plain = folder + QStringLiteral("/plain.db");
    const QString closed = folder + QStringLiteral("/closed.db");
    const QString closedFolder = homeDir() + QStringLiteral("/kapali");
    ASSERT_TRUE(writeFile(plain, "x", QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(writeFile(closed, "x", {}));
    ASSERT_TRUE(QDir().mkpath(closedFolder));
    // Without the write bit the folder can be entered and listed, but a database that is not there
    // yet cannot be created in it.
    ASSERT_TRUE(QFile::setPermissions(closedFolder, QFile::ReadOwner | QFile::ExeOwner));
    const QString missing = homeDir() + QStringLiteral("/yok/mirvel.db");

    struct Case {
        const char* label;
        int code;
        QString path;
        Cause cause;
    };
    // SQLITE_BUSY_SNAPSHOT is 517, that is 5 + 2 * 256, so its low byte is the plain SQLITE_BUSY
    // (5) and the cause must be the same. SQLITE_CANTOPEN is the one code here whose cause depends
    // on the path: no access for `closed`, other for `plain`.
    const Case cases[] = {
        {"busy", SQLITE_BUSY, plain, Cause::locked},
        {"locked", SQLITE_LOCKED, plain, Cause::locked},
        {"busy, extended", SQLITE_BUSY_SNAPSHOT, plain, Cause::locked},
        {"full", SQLITE_FULL, plain, Cause::diskFull},
        {"not a database", SQLITE_NOTADB, plain, Cause::notADatabase},
        {"corrupt", SQLITE_CORRUPT, plain, Cause::notADatabase},
        {"permission", SQLITE_PERM, plain, Cause::noAccess},
        {"read-only", SQLITE_READONLY, plain, Cause::noAccess},
        {"cannot open an unreadable file", SQLITE_CANTOPEN, closed, Cause::noAccess},
        {"cannot open in a closed folder", SQLITE_CANTOPEN,
         closedFolder + QStringLiteral("/mirvel.db"), Cause::noAccess},
        {"cannot open in a missing folder", SQLITE_CANTOPEN, missing, Cause::other},
        {"cannot open a readable file", SQLITE_CANTOPEN, plain, Cause::other},
        {"disk I/O", SQLITE_IOERR, plain, Cause::other},
        {"misuse", SQLITE_MISUSE, plain, Cause::other},
    };
    const FileModesBind modesBind;
    for (const Case& c : cases) {
        EXPECT_EQ(DatabaseOpenFailure::causeOf(c.code, c.path), c.cause) << c.label;
    }
    QFile::setPermissions(closedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DatabaseOpenFailureTest, OnlyKnownCausesReplaceTheMessage)
{
    const QString path = QStringLiteral("/belgeler/mirvel/mirvel.db");
    EXPECT_EQ(DatabaseOpenFailure::describe(
                  DatabaseError(QStringLiteral("database is locked"), SQLITE_BUSY), path),
              kLocked + QStringLiteral("\n/belgeler/mirvel/mirvel.db"));
    EXPECT_EQ(DatabaseOpenFailure::describe(DatabaseError(QStringLiteral("database or disk is "
                                                                         "full"),
                                                          SQLITE_FULL),
                                            path),
              QStringLiteral("Diskte yer kalmadı.\n/belgeler/mirvel/mirvel.db"));
    // A cause of `other` keeps the message it came with, and the path is not appended.
    EXPECT_EQ(DatabaseOpenFailure::describe(
                  DatabaseError(QStringLiteral("disk I/O error"), SQLITE_IOERR), path),
              QStringLiteral("disk I/O error"));
    // A plain AppError, not a DatabaseError, also comes back word for word.
    EXPECT_EQ(DatabaseOpenFailure::describe(
                  AppError(QStringLiteral("Klasör oluşturulamadı: /belgeler")), path),
              QStringLiteral("Klasör oluşturulamadı: /belgeler"));
    EXPECT_EQ(DatabaseOpenFailure::sentence(Cause::other), QString());
}

TEST_F(DatabaseOpenFailureTest, RealFilesThatCannotBeOpenedAreExplained)
{
    const QString path = DatabaseHelper::instance().dbFilePath();
    struct Case {
        const char* label;
        QByteArray bytes;
        QFile::Permissions mode;
        QString expected;
    };
    const Case cases[] = {
        {"text file", "Bu bir veritabanı değil, yalnızca bir metin dosyası.\n",
         QFile::ReadOwner | QFile::WriteOwner, kNotADatabase},
        {"unreadable file", "", {}, kNoAccess},
        // SQLite opens it read-only; creating the tables then fails.
        {"read-only file", "", QFile::ReadOwner, kNoAccess},
    };
    const FileModesBind modesBind;
    for (const Case& c : cases) {
        // The file of the previous round may have no permissions, and opening it for writing would
        // then fail. It is made writable and removed so that `writeFile` starts from a new one;
        // both results are ignored, as there may be no file yet.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
        ASSERT_TRUE(writeFile(path, c.bytes, c.mode)) << c.label;
        EXPECT_EQ(openFailureText(), c.expected + QLatin1Char('\n') + path) << c.label;
    }
}

TEST_F(DatabaseOpenFailureTest, DatabaseHeldByAnotherProgramIsLocked)
{
    const QString path = DatabaseHelper::instance().dbFilePath();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // The table is committed before BEGIN EXCLUSIVE, so the file is already a real database when
    // the lock is taken. The transaction stays open, which keeps the lock while the helper tries
    // to open the same file.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(openFailureText(), kLocked + QLatin1Char('\n') + path);
    // Closing rolls the open transaction back and releases the lock, so it has to come after the
    // check.
    sqlite3_close(other);
}
