/*
 * Turns errors into text in two ways and checks both: the sentence shown to the user and the full
 * text that keeps the error's kind. The first tests feed in plain strings and hand-built errors,
 * then a table pairs SQLite result codes with Turkish sentences. The last test provokes real
 * SQLite failures on a file in the test's home folder and follows each one from the throw through
 * friendlyError, fullErrorText and the warning log. Its cases share one path and one foreign
 * connection, so the loop has to reset both between cases.
 */
#include <QFile>

#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/sqlite_database.h"
#include "services/platform_error.h"
#include "support/file_modes_bind.h"
#include "support/test_environment.h"
#include "support/warning_log.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"

namespace {

const QString kNetworkFailed =
    QStringLiteral("Ağ bağlantısı kurulamadı; bağlantı noktasını ve ağ ayarlarını kontrol edin.");

}  // namespace

TEST(FriendlyError, StripsOneKnownPrefix)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // A prefix counts only at the very start and with its colon and blank, and one is taken off
    // per call: "Exception: FormatException: iç içe" keeps the second, "Exception:bitişik" keeps
    // everything. TypeError and HttpException are not stripped, and the latter also shields the
    // "Exception: " behind it. Database and socket texts are replaced whole instead of being cut.
    const Case cases[] = {
        {"Exception: Kasa bulunamadı.", "Kasa bulunamadı."},
        {"FormatException: Dosya okunamadı.", "Dosya okunamadı."},
        {"StateError: Depo ayarlanmadı.", "Depo ayarlanmadı."},
        {"Exception: FormatException: iç içe", "FormatException: iç içe"},
        {"TypeError: alan eksik", "TypeError: alan eksik"},
        {"HttpException: Exception: x", "HttpException: Exception: x"},
        {"Sunucuya ulaşılamadı (503)", "Sunucuya ulaşılamadı (503)"},
        {"Exception:bitişik", "Exception:bitişik"},
        {"PlatformException: Pencere kapatılmış.", "Pencere kapatılmış."},
        // Without the object the result code is unknown: the general sentence.
        {"DatabaseException: database is locked",
         "Veritabanı işlemi tamamlanamadı; yeniden deneyin."},
        {"SocketException: The bound address is already in use",
         "Ağ bağlantısı kurulamadı; bağlantı noktasını ve ağ ayarlarını kontrol edin."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(friendlyError(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST(FriendlyError, UsesTheTextFormOfEachErrorKind)
{
    EXPECT_EQ(friendlyError(AppError(QStringLiteral("Kayıt silinemedi."))),
              QStringLiteral("Kayıt silinemedi."));
    EXPECT_EQ(friendlyError(FormatError(QStringLiteral("Bozuk dosya."))),
              QStringLiteral("Bozuk dosya."));
    EXPECT_EQ(friendlyError(StateError(QStringLiteral("Bağlantı yok."))),
              QStringLiteral("Bağlantı yok."));
    // The kind stays in front here, in line with the plain text "TypeError: alan eksik" above,
    // which also passes through unchanged.
    EXPECT_EQ(friendlyError(RecordTypeError(QStringLiteral("id eksik"))),
              QStringLiteral("TypeError: id eksik"));
    // The English message is dropped; the sentence is the one for the result code given as the
    // second argument.
    EXPECT_EQ(friendlyError(DatabaseError(QStringLiteral("disk I/O error"), 10)),
              QStringLiteral("Diskten okunamadı ya da diske yazılamadı."));
    // Only the message is shown; the error's code string does not appear in the result.
    EXPECT_EQ(friendlyError(PlatformError(QStringLiteral("Yazıcı bulunamadı: HP"),
                                          QStringLiteral("printer_not_found"))),
              QStringLiteral("Yazıcı bulunamadı: HP"));
    // The kind decides: the same class with a socket kind loses its own message to the general
    // network sentence.
    EXPECT_EQ(friendlyError(
                  AppError(QStringLiteral("The address is protected"), ErrorKind::socketException)),
              kNetworkFailed);
    // The what() text of a standard exception goes through the same prefix stripping as a plain
    // string.
    EXPECT_EQ(friendlyError(std::runtime_error("Exception: düz")), QStringLiteral("düz"));

    // Holding the exception in an exception_ptr keeps it alive after its handler has ended, so it
    // can be passed on below.
    std::exception_ptr caught;
    try {
        throw StateError(QStringLiteral("Oturum kapandı."));
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(friendlyError(caught), QStringLiteral("Oturum kapandı."));
    try {
        // An int carries no message at all, so the fixed sentence for unexpected errors has to
        // stand in.
        throw 42;
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(friendlyError(caught), QStringLiteral("Beklenmeyen bir hata oluştu."));
}

TEST(FriendlyErrorTest, TheFullTextKeepsTheKind)
{
    // Runs the thrower and hands back what it threw. The pointer has to be taken inside the
    // handler, since current_exception is null outside one.
    const auto caught = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return std::current_exception();
        }
        // Reached only if nothing was thrown. The type is spelled out because both returns of the
        // lambda must deduce the same one.
        return std::exception_ptr();
    };
    // The full text puts "Exception: " before the message of an AppError, where friendlyError
    // shows the message alone. A runtime_error gets no such prefix.
    EXPECT_EQ(fullErrorText(caught([] { throw AppError(QStringLiteral("Erişim yok (403)")); })),
              QStringLiteral("Exception: Erişim yok (403)"));
    EXPECT_EQ(fullErrorText(caught([] { throw std::runtime_error("disk dolu"); })),
              QStringLiteral("disk dolu"));
    EXPECT_EQ(fullErrorText(caught([] { throw 42; })),
              QStringLiteral("Beklenmeyen bir hata oluştu."));
}

namespace {

const QString kInUse =
    QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
const QString kDiskFull = QStringLiteral("Diskte yer kalmadı; yer açıp yeniden deneyin.");
const QString kNoWriteAccess = QStringLiteral(
    "Veritabanı dosyası açılamıyor ya da dosyaya yazılamıyor; bulunduğu "
    "klasörün izinlerini kontrol edin.");
const QString kDamaged = QStringLiteral(
    "Veritabanı dosyası bozuk görünüyor; Ayarlar'daki \"Geri yükle\" ile bir "
    "yedekten geri yükleyin.");
const QString kDiskIo = QStringLiteral("Diskten okunamadı ya da diske yazılamadı.");
const QString kConflict = QStringLiteral("Bu kayıt, daha önce kaydedilmiş bir kayıtla çakışıyor.");
const QString kDatabaseFailed = QStringLiteral("Veritabanı işlemi tamamlanamadı; yeniden deneyin.");

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, since write returns the number of bytes it took.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A database of one table with one row, closed again.
void makeDatabase(const QString& path)
{
    // The connection is a temporary that dies at the end of this statement, so the callers can
    // change the file's mode or bytes with no handle of ours left open. UNIQUE gives the table an
    // index, which the full-disk and same-key cases depend on.
    SqliteDatabase::open(path)->executeScript(
        QStringLiteral("CREATE TABLE t(x UNIQUE, note TEXT); INSERT INTO t(x) VALUES (1)"));
}

}  // namespace

// Primary codes and their extended forms must give the same sentence, and codes without a cause
// the user can act on share the general one. Each code is tried directly and again inside a
// DatabaseError.
TEST(FriendlyError, EachResultCodeHasItsSentence)
{
    struct Case {
        const char* label;
        int code;
        QString sentence;
    };
    const Case cases[] = {
        {"busy", SQLITE_BUSY, kInUse},
        {"busy snapshot", SQLITE_BUSY_SNAPSHOT, kInUse},
        {"locked", SQLITE_LOCKED, kInUse},
        {"locked shared cache", SQLITE_LOCKED_SHAREDCACHE, kInUse},
        {"full", SQLITE_FULL, kDiskFull},
        {"read-only", SQLITE_READONLY, kNoWriteAccess},
        {"read-only, moved", SQLITE_READONLY_DBMOVED, kNoWriteAccess},
        {"permission", SQLITE_PERM, kNoWriteAccess},
        {"cannot open", SQLITE_CANTOPEN, kNoWriteAccess},
        {"cannot open a folder", SQLITE_CANTOPEN_ISDIR, kNoWriteAccess},
        {"corrupt", SQLITE_CORRUPT, kDamaged},
        {"corrupt index", SQLITE_CORRUPT_INDEX, kDamaged},
        {"not a database", SQLITE_NOTADB, kDamaged},
        {"disk I/O", SQLITE_IOERR, kDiskIo},
        {"disk I/O on write", SQLITE_IOERR_WRITE, kDiskIo},
        {"constraint", SQLITE_CONSTRAINT, kConflict},
        {"unique constraint", SQLITE_CONSTRAINT_UNIQUE, kConflict},
        {"general error", SQLITE_ERROR, kDatabaseFailed},
        {"interrupted", SQLITE_INTERRUPT, kDatabaseFailed},
        {"out of memory", SQLITE_NOMEM, kDatabaseFailed},
        {"misuse", SQLITE_MISUSE, kDatabaseFailed},
        {"schema changed", SQLITE_SCHEMA, kDatabaseFailed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(databaseErrorSentence(c.code), c.sentence) << c.label;
        const QString english = QString::fromUtf8(sqlite3_errstr(c.code));
        // Made anew for each case, so the list compared below holds just the one line that
        // friendlyError logs for this error.
        const WarningLog log;
        EXPECT_EQ(friendlyError(DatabaseError(english, c.code)), c.sentence) << c.label;
        // The English stays where developers read it.
        EXPECT_EQ(
            log.messages(),
            QStringList{QStringLiteral("DatabaseException: %1 (%2)").arg(english).arg(c.code)})
            << c.label;
    }
}

class FriendlyErrorOfSqlite : public TestEnvironment {};

// Failures met on real files through the program's own connection: the user reads the
// sentence of the cause, the developer SQLite's words.
TEST_F(FriendlyErrorOfSqlite, RealFailuresAreToldInTurkish)
{
    const QString path = homeDir() + QStringLiteral("/kayitlar.db");
    struct Case {
        const char* label;
        std::function<void()> fail;  // throws the DatabaseError
        // The low byte of the result code; the error itself may carry an extended code.
        int primaryCode;
        QString sentence;
    };
    // Shared by the lambdas through their reference captures: the busy case opens it, and the loop
    // below closes it.
    sqlite3* other = nullptr;
    const Case cases[] = {
        {"held by a second connection",
         [&] {
             makeDatabase(path);
             ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
             // The transaction is left open on purpose. Its lock has to outlast this lambda's own
             // connection attempt and ends only when the loop closes `other`.
             ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO t(x) VALUES (2);", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             SqliteDatabase::open(path)->execute(QStringLiteral("SELECT x FROM t"));
         },
         SQLITE_BUSY, kInUse},
        {"a read-only file",
         [&] {
             makeDatabase(path);
             // Taken away before the connection is opened, because a handle opened earlier would
             // keep its right to write.
             ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
             // A named object, so it lives until the INSERT below has run and thrown.
             const FileModesBind modesBind;
             SqliteDatabase::open(path)->execute(QStringLiteral("INSERT INTO t(x) VALUES (2)"));
         },
         SQLITE_READONLY, kNoWriteAccess},
        {"a folder that is not there",
         [&] { SqliteDatabase::open(homeDir() + QStringLiteral("/yok/kayitlar.db")); },
         SQLITE_CANTOPEN, kNoWriteAccess},
        {"a file that is no database",
         [&] {
             // SQLite takes an empty file for a new, empty database, so the file needs content
             // that lacks the SQLite header.
             ASSERT_TRUE(writeFile(path, QByteArray("Bu bir veritabanı değil.\n").repeated(200)));
             SqliteDatabase::open(path)->execute(QStringLiteral("SELECT x FROM t"));
         },
         SQLITE_NOTADB, kDamaged},
        {"a damaged table",
         [&] {
             makeDatabase(path);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // The table's first page is the second one: its kind byte becomes no kind.
             const int pageSize = 4096;
             ASSERT_TRUE(file.seek(pageSize));
             ASSERT_EQ(file.write(QByteArray(16, '\x7f')), 16);
             file.close();
             // Asks for `note`, which only the table holds. A query for x could be answered from
             // the index behind UNIQUE and miss the damaged page.
             SqliteDatabase::open(path)->execute(QStringLiteral("SELECT note FROM t"));
         },
         SQLITE_CORRUPT, kDamaged},
        {"a full disk",
         [&] {
             makeDatabase(path);
             // The connection is kept in a variable because the page limit set below belongs to it
             // and is not stored in the file.
             const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
             // No room beyond the pages it has.
             db->executeScript(QStringLiteral("PRAGMA max_page_count = 3"));
             // The three pages are the schema, the table and its index. 64 * 1024 characters would
             // need about sixteen more pages of 4096 bytes, so the insert cannot fit.
             db->execute(QStringLiteral("INSERT INTO t(x, note) VALUES (2, ?)"),
                         {QString(QLatin1Char('x')).repeated(64 * 1024)});
         },
         SQLITE_FULL, kDiskFull},
        {"a second row with the same key",
         [&] {
             makeDatabase(path);
             SqliteDatabase::open(path)->execute(QStringLiteral("INSERT INTO t(x) VALUES (1)"));
         },
         SQLITE_CONSTRAINT, kConflict},
        {"a table that is not there",
         [&] { SqliteDatabase::open(path)->execute(QStringLiteral("SELECT x FROM yok")); },
         SQLITE_ERROR, kDatabaseFailed},
    };
    for (const Case& c : cases) {
        // The read-only case leaves the file without write permission, and Windows refuses to
        // delete such a file. Both results are ignored, as the file need not exist yet.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
        const WarningLog log;
        try {
            // An ASSERT that fails inside the lambda only returns from the lambda, so a setup that
            // went wrong arrives at the ADD_FAILURE below.
            c.fail();
            ADD_FAILURE() << c.label << ": nothing failed";
        } catch (const DatabaseError& error) {
            // Extended codes keep the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE is
            // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
            EXPECT_EQ(error.code() & 0xff, c.primaryCode) << c.label;
            EXPECT_EQ(friendlyError(error), c.sentence) << c.label;
            const std::exception_ptr caught = std::current_exception();
            EXPECT_EQ(friendlyError(caught), c.sentence) << c.label;
            EXPECT_EQ(fullErrorText(caught),
                      QStringLiteral("DatabaseException: ") + error.message())
                << c.label;
            // Fatal, because first() on an empty list is not allowed.
            ASSERT_FALSE(log.messages().isEmpty()) << c.label;
            EXPECT_TRUE(log.messages().first().contains(error.message())) << c.label;
        }
        // Closing rolls back the open transaction and frees the file before the next case removes
        // it.
        if (other) {
            sqlite3_close(other);
            other = nullptr;
        }
    }
}
