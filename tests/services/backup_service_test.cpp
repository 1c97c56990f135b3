/*
 * Runs the backup service on a temporary home with a real database and real files, then checks the
 * archives entry by entry and restores them into another home. Automatic backups are driven by a
 * clock the tests set, so due dates, archive names and pruning can be predicted. Backups and
 * restores are asynchronous and share one busy state, which is tested by starting a second one
 * while the first is waiting. The remaining tests cover the mirror folders and the choice of a
 * cloud folder from environment variables.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoroTask>

#include "data/task_result.h"
#include "db/database_helper.h"
#include "services/backup_activity.h"
#include "services/backup_service.h"
#include "utils/memory_preference_store.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "zip_fixture.h"

namespace {

// The 64-bit literal carries over to the products built on it: 30 days are 2,592,000,000 ms, more
// than a 32-bit int holds.
constexpr qint64 kHourMs = 60LL * 60 * 1000;
constexpr qint64 kDayMs = 24 * kHourMs;
// 2021-01-01 00:00 UTC, a fixed modification time for the fixture files.
constexpr std::time_t kFixtureTime = 1609459200;
// 2026-01-01 00:00 UTC, "now" of the automatic backup tests.
constexpr qint64 kNow = 1767225600000;

// A file with the fixture's fixed modification time.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // The content goes first, because writing would set the modification time to the present
    // again.
    FileFixture::write(path, bytes);
    QFile touched(path);
    // ReadWrite opens the file without emptying it, and setting the time needs an open file.
    // ASSERT works only in functions returning void, and a failure here leaves this helper, not
    // the calling test.
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::fromSecsSinceEpoch(kFixtureTime),
                        QFileDevice::FileModificationTime);
}

// Keeps the archive's order, so comparing the result checks the order of the entries as well as
// their names.
QStringList names(const QList<ZipFixture::Entry>& entries)
{
    QStringList result;
    for (const ZipFixture::Entry& entry : entries) {
        result.append(entry.name);
    }
    return result;
}

class BackupServiceTest : public TestEnvironment {
protected:
    QString programPath(const QString& relative = {}) const
    {
        // `cleanPath` drops the trailing slash, so an empty argument gives the program folder
        // itself.
        return QDir::cleanPath(documentsDir() + QStringLiteral("/mirvel/") + relative);
    }

    // The same time every call, so archive names follow the clock the test sets.
    void setNow(qint64 ms)
    {
        // The value is captured by copy, as the clock is read long after this call has returned.
        Clock::setSourceForTesting([ms] { return ms; });
    }

    // A database with two cash books and documents whose paths were written elsewhere, and
    // the files they point at.
    void makeFixture()
    {
        SqliteDatabase& db = DatabaseHelper::instance().database();
        // The paths are Windows paths of another machine, with backslashes and a foreign prefix
        // before `mirvel`. Document 1 has a file, document 2 has none, and document 3 climbs out
        // of the folder with `..`, so only the first can be mended. Photo lists hold one path a
        // line, joined by `char(10)`. The book ids 4 and 7 leave gaps, so renumbering during a
        // restore would show.
        db.executeScript(QStringLiteral(
            "INSERT INTO cash_books (id, name, createdAt) VALUES (4, 'Merkez', 10), "
            "(7, 'Şantiye', 20);"
            "INSERT INTO documents (id, title, filePath, createdAt) VALUES "
            "(1, 'Var', 'C:\\Users\\eski\\Documents\\mirvel\\kisi_3\\a.pdf', 1), "
            "(2, 'Yok', 'C:\\Users\\eski\\Documents\\mirvel\\kisi_3\\yok.pdf', 2), "
            "(3, 'Dışarı', 'x/mirvel/../../etc/passwd', 3);"
            "INSERT INTO receipts (id, bookId, photoPath, capturedAt) VALUES "
            "(1, 4, 'D:\\eski\\mirvel\\receipts\\fis_1.jpg', 5);"
            "INSERT INTO site_reports (id, date, photos, createdAt) VALUES (1, 1, "
            "'C:\\u\\mirvel\\site_photos\\santiye_1.jpg' || char(10) || "
            "'C:\\u\\mirvel\\site_photos\\kayip.jpg', 1);"
            "INSERT INTO employees (id, fullName, createdAt, photoPath) VALUES (1, 'Ayşe', 1, "
            "'C:\\u\\mirvel\\person_photos\\kisi_5.jpg');"
            "INSERT INTO cash_entries (id, bookId, ts, photoPath) VALUES (1, 4, 1, "
            "'C:\\u\\mirvel\\receipts\\fis_2.jpg');"
            "INSERT INTO servis_talepleri (id, customerId, photos, imzaPath, "
            "olusturmaTs, createdAt) VALUES (1, 1, "
            "'C:\\u\\mirvel\\servis_photos\\servis_6.jpg' || char(10) || "
            "'C:\\u\\mirvel\\servis_photos\\servis_7.jpg', "
            "'C:\\u\\mirvel\\servis_imzalar\\imza_8.png', 1, 1);"));
        // Files are written only for paths that should be mended; `yok.pdf` and `kayip.jpg` are
        // left out on purpose.
        writeFile(programPath(QStringLiteral("kisi_3/a.pdf")), "%PDF-a");
        writeFile(programPath(QStringLiteral("receipts/fis_1.jpg")), "jpeg");
        writeFile(programPath(QStringLiteral("site_photos/santiye_1.jpg")), "şantiye");
        for (const char* photo :
             {"person_photos/kisi_5.jpg", "receipts/fis_2.jpg", "servis_photos/servis_6.jpg",
              "servis_photos/servis_7.jpg", "servis_imzalar/imza_8.png"}) {
            // Each photo contains its own path, so no two of them have the same content.
            writeFile(programPath(QLatin1String(photo)), photo);
        }
        writeFile(programPath(QStringLiteral("araclar/rapor.pdf")), "%PDF-rapor");
        // These permissions are 0640, which the archive test looks for in the entry's mode.
        QFile::setPermissions(programPath(QStringLiteral("araclar/rapor.pdf")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // An empty folder gets an entry in the archive but is not made again by a restore.
        QDir().mkpath(programPath(QStringLiteral("bos")));
    }

    int archivesIn(const QString& folder) const
    {
        return int(QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files).size());
    }
};

TEST_F(BackupServiceTest, ArchiveHoldsTheDatabaseCopyAndTheFolderWithoutLinksOrBackups)
{
    makeFixture();
    // The journal and the older archive below lie inside the program folder but must not appear in
    // the new archive.
    writeFile(programPath(QStringLiteral("mirvel.db-journal")), "eski günlük");
    writeFile(programPath(QStringLiteral("backups/Orvanta_Oto_2025-01-01T00-00-00.zip")), "zip");
    QTemporaryDir outside;
    writeFile(outside.filePath(QStringLiteral("gizli.txt")), "dışarıda");
    // One link leads to a folder and one to a file, both outside the program folder. Following
    // either would bring foreign files into the backup.
    QFile::link(outside.path(), programPath(QStringLiteral("disari")));
    QFile::link(outside.filePath(QStringLiteral("gizli.txt")),
                programPath(QStringLiteral("k.txt")));

    const QString path = valueOf(BackupService::createBackup());

    // Kept where it lasts, not in the session's runtime folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), BackupService::backupsDir());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_Yedek_")));
    const QList<ZipFixture::Entry> entries = ZipFixture::read(path);
    // The database comes first, then the folder in sorted order with directories ending in a
    // slash. The journal, the `backups` folder and both links are missing from the list, and the
    // database appears only once, under `db/`.
    EXPECT_EQ(names(entries),
              (QStringList{"db/mirvel.db", "mirvel/araclar/", "mirvel/araclar/rapor.pdf",
                           "mirvel/bos/", "mirvel/kisi_3/", "mirvel/kisi_3/a.pdf",
                           "mirvel/person_photos/", "mirvel/person_photos/kisi_5.jpg",
                           "mirvel/receipts/", "mirvel/receipts/fis_1.jpg",
                           "mirvel/receipts/fis_2.jpg", "mirvel/servis_imzalar/",
                           "mirvel/servis_imzalar/imza_8.png", "mirvel/servis_photos/",
                           "mirvel/servis_photos/servis_6.jpg", "mirvel/servis_photos/servis_7.jpg",
                           "mirvel/site_photos/", "mirvel/site_photos/santiye_1.jpg"}));
    // The fixed indices here and below rest on the order just compared: 0 is the database and 2 is
    // the report.
    const ZipFixture::Entry& report = entries[2];
    EXPECT_EQ(report.content, QByteArray("%PDF-rapor"));
    EXPECT_EQ(report.modified, kFixtureTime);
    EXPECT_EQ(report.mode, std::optional<unsigned>(0640));
    EXPECT_TRUE(PreferenceStore::instance().getInt(BackupService::kLastBackupKey).has_value());

    // The database entry is a whole database with the rows.
    QTemporaryDir check;
    // Written out as a file of its own, so opening it shows that the entry works without the live
    // database or its journal.
    const QString copy = check.filePath(QStringLiteral("kopya.db"));
    writeFile(copy, entries[0].content);
    auto db = SqliteDatabase::open(copy);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM cash_books")).toInt(), 2);
}

TEST_F(BackupServiceTest, RestoreOnAnotherMachineBringsRowsAndFilesBackAndHealsEveryPath)
{
    makeFixture();
    const QString books = QStringLiteral("SELECT * FROM cash_books ORDER BY id");
    // Read before the backup, to be compared with the rows after the restore, ids included.
    const QList<RecordMap> booksBefore = DatabaseHelper::instance().database().rows(books);
    const QString archive = valueOf(BackupService::createBackup());
    QTemporaryDir carried;
    // The archive is copied outside the home, as the restore runs in a different home from the one
    // it was made in.
    const QString moved = carried.filePath(QStringLiteral("tasinan.zip"));
    ASSERT_TRUE(QFile::copy(archive, moved));

    moveToAnotherHome();
    ASSERT_NE(programPath(), QString());
    EXPECT_EQ(valueOf(BackupService::restoreBackup(moved)), QStringList());

    // Fetched only after the restore, so that the queries go to the database of the new home.
    SqliteDatabase& db = DatabaseHelper::instance().database();
    EXPECT_EQ(db.rows(books), booksBefore);
    const auto stored = [&](const QString& sql) { return db.scalar(sql).toString(); };
    // The part after `mirvel` is kept, its backslashes become slashes, and the new program folder
    // goes in front: `...\mirvel\kisi_3\a.pdf` ends up as `kisi_3/a.pdf` below that folder.
    EXPECT_EQ(stored(QStringLiteral("SELECT filePath FROM documents WHERE id = 1")),
              programPath(QStringLiteral("kisi_3/a.pdf")));
    // No such file came back, so the old text stays as it was instead of pointing at nothing in
    // the new home.
    EXPECT_EQ(stored(QStringLiteral("SELECT filePath FROM documents WHERE id = 2")),
              QStringLiteral("C:\\Users\\eski\\Documents\\mirvel\\kisi_3\\yok.pdf"));
    // A path that leaves the program folder through `..` is not rewritten.
    EXPECT_EQ(stored(QStringLiteral("SELECT filePath FROM documents WHERE id = 3")),
              QStringLiteral("x/mirvel/../../etc/passwd"));
    EXPECT_EQ(stored(QStringLiteral("SELECT photoPath FROM receipts WHERE id = 1")),
              programPath(QStringLiteral("receipts/fis_1.jpg")));
    // Lists are mended line by line: the first photo exists and is changed, the missing second one
    // keeps its old path in its place.
    EXPECT_EQ(stored(QStringLiteral("SELECT photos FROM site_reports WHERE id = 1")),
              programPath(QStringLiteral("site_photos/santiye_1.jpg")) +
                  QStringLiteral("\nC:\\u\\mirvel\\site_photos\\kayip.jpg"));
    // Persons' photos, cash entries' photos, service photos and signatures too.
    EXPECT_EQ(stored(QStringLiteral("SELECT photoPath FROM employees WHERE id = 1")),
              programPath(QStringLiteral("person_photos/kisi_5.jpg")));
    EXPECT_EQ(stored(QStringLiteral("SELECT photoPath FROM cash_entries WHERE id = 1")),
              programPath(QStringLiteral("receipts/fis_2.jpg")));
    EXPECT_EQ(stored(QStringLiteral("SELECT photos FROM servis_talepleri WHERE id = 1")),
              programPath(QStringLiteral("servis_photos/servis_6.jpg")) + QLatin1Char('\n') +
                  programPath(QStringLiteral("servis_photos/servis_7.jpg")));
    EXPECT_EQ(stored(QStringLiteral("SELECT imzaPath FROM servis_talepleri WHERE id = 1")),
              programPath(QStringLiteral("servis_imzalar/imza_8.png")));

    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_3/a.pdf"))), QByteArray("%PDF-a"));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("site_photos/santiye_1.jpg"))),
              QByteArray("şantiye"));
    const QFileInfo report(programPath(QStringLiteral("araclar/rapor.pdf")));
    EXPECT_EQ(FileFixture::read(report.filePath()), QByteArray("%PDF-rapor"));
    // The file's own modification time survives the trip and is not replaced by the time of the
    // restore.
    EXPECT_EQ(report.lastModified().toSecsSinceEpoch(), kFixtureTime);
    // Directory entries are passed over, so an empty folder is not made again.
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("bos"))));
    // These are the restore's working names inside the program folder; none may remain after it
    // succeeds.
    for (const char* left : {".restore-yeni", ".restore-eski", ".restore-durum"}) {
        EXPECT_FALSE(QFileInfo::exists(programPath(QLatin1String(left)))) << left;
    }
}

// The age of the last automatic backup (none: never made), and whether one is made now.
struct DueCase {
    // Used as the test name's suffix, so letters and digits only.
    const char* label;
    bool enabled;
    std::optional<qint64> lastAgoMs;
    bool made;
};

// Combines the backup fixture with a parameter, so each age runs in an environment of its own.
class AutoBackupDue : public BackupServiceTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(AutoBackupDue, BacksUpOnlyWhenSwitchedOnAndSevenWholeDaysHavePassed)
{
    const DueCase& c = GetParam();
    const qint64 now = kNow;
    setNow(now);
    BackupService::setAutoEnabled(c.enabled);
    // Without a value the key is left unset, which is different from a stored zero.
    if (c.lastAgoMs) {
        preferences().setInt(BackupService::kLastAutoBackupKey, now - *c.lastAgoMs);
    }
    // The returned reference is not needed; the call makes sure a database is there to be copied.
    DatabaseHelper::instance().database();

    valueOf(BackupService::autoBackupIfDue());

    EXPECT_EQ(BackupService::listBackups().size(), c.made ? 1 : 0);
    const std::optional<qint64> last = preferences().getInt(BackupService::kLastAutoBackupKey);
    // Holds both ways: a backup made stores exactly the set time, and one not made leaves the
    // older value or none.
    EXPECT_EQ(last == now, c.made);
    // An automatic backup also counts as the last backup in general.
    EXPECT_EQ(preferences().getInt(BackupService::kLastBackupKey) == now, c.made);
}

// `Zero` goes back by the whole of `kNow`, so the stored time is 0 and a backup is due. Six days
// and 23 hours are 167 hours, one short of the 168 needed, while exactly seven days are enough.
INSTANTIATE_TEST_SUITE_P(
    Ages, AutoBackupDue,
    ::testing::Values(DueCase{"Never", true, std::nullopt, true}, DueCase{"Zero", true, kNow, true},
                      DueCase{"SixDays23Hours", true, 6 * kDayMs + 23 * kHourMs, false},
                      DueCase{"SevenDays", true, 7 * kDayMs, true},
                      DueCase{"SwitchedOff", false, 30 * kDayMs, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackupServiceTest, AutomaticBackupsKeepTheNewestFourHereAndInTheMirrorFolders)
{
    QTemporaryDir cloud;
    const QString mirror = cloud.filePath(QStringLiteral("Orvanta Yedekler"));
    // A plain file where a folder is expected. It is added before the working mirror, so the test
    // also shows that a destination that fails does not hold up the next one.
    const QString blocked = cloud.filePath(QStringLiteral("dosya"));
    writeFile(blocked, "bir klasör değil");
    // The user's own archives in the mirror folder are never counted or deleted.
    writeFile(QDir(mirror).filePath(QStringLiteral("tatil.zip")), "kullanıcının");
    // Carries the prefix of manual archives and the oldest date, so pruning by age alone would
    // delete it first.
    writeFile(QDir(mirror).filePath(QStringLiteral("Orvanta_Yedek_2020-01-01T00-00-00.zip")), "el");
    BackupService::addCustomDestination(blocked);
    BackupService::addCustomDestination(mirror);
    BackupService::setAutoEnabled(true);
    DatabaseHelper::instance().database();

    QStringList made;
    // The steps are exactly seven days, so each round is due and five archives are made, one more
    // than are kept.
    for (int week = 0; week < 5; ++week) {
        setNow(kNow + week * 7 * kDayMs);
        valueOf(BackupService::autoBackupIfDue());
        // Built from the same unmoving clock, so the stamp equals the one in the name of the
        // archive just made.
        made.append(BackupService::kAutoPrefix + BackupService::stamp() + QStringLiteral(".zip"));
    }

    QStringList kept;
    for (const QFileInfo& archive : BackupService::listBackups()) {
        kept.append(archive.fileName());
    }
    // The listing is newest first. `made[0]`, the oldest, is the one pruned.
    const QStringList newestFour = {made[4], made[3], made[2], made[1]};
    EXPECT_EQ(kept, newestFour);
    QStringList expected =
        newestFour + QStringList{QStringLiteral("tatil.zip"),
                                 QStringLiteral("Orvanta_Yedek_2020-01-01T00-00-00.zip")};
    // The folder is listed by name, so the expected names have to be sorted too.
    expected.sort();
    EXPECT_EQ(QDir(mirror).entryList(QDir::Files, QDir::Name), expected);
    // The mirror holds a byte-for-byte copy of the local archive.
    EXPECT_EQ(FileFixture::read(QDir(mirror).filePath(made[4])),
              FileFixture::read(QDir(BackupService::backupsDir()).filePath(made[4])));
}

TEST_F(BackupServiceTest, ManualBackupsStayWhenTheAutomaticOnesArePruned)
{
    BackupService::setAutoEnabled(true);
    DatabaseHelper::instance().database();
    // A day before the first automatic backup, which makes the manual archive the oldest in the
    // folder.
    setNow(kNow - kDayMs);
    const QString manual = valueOf(BackupService::createBackup());
    for (int week = 0; week < 5; ++week) {
        setNow(kNow + week * 7 * kDayMs);
        valueOf(BackupService::autoBackupIfDue());
    }
    EXPECT_TRUE(QFileInfo::exists(manual));
    // Four automatic archives are kept beside the manual one, which does not use up one of their
    // places.
    EXPECT_EQ(archivesIn(BackupService::backupsDir()), 5);
}

TEST_F(BackupServiceTest, TheTimeIsStoredOnlyForAnArchiveThatWasWrittenAndReadBack)
{
    DatabaseHelper::instance().database();
    QTemporaryDir work;
    // A file where the folder should be: nothing can be written there.
    const QString blocked = work.filePath(QStringLiteral("dosya"));
    writeFile(blocked, "bir klasör değil");
    // The target lies below a plain file, so the folder cannot be created and the backup fails
    // before writing.
    EXPECT_TRUE(failureOf(BackupService::createBackup(blocked + QStringLiteral("/alt")))
                    .startsWith(QStringLiteral("Klasör oluşturulamadı")));
    EXPECT_FALSE(preferences().getInt(BackupService::kLastBackupKey).has_value());
    // A failure has to release the busy state as well, or no later backup could start.
    EXPECT_FALSE(BackupActivity::instance().isRunning());

    const QString path = valueOf(BackupService::createBackup(work.path()));
    EXPECT_EQ(QFileInfo(path).absolutePath(), work.path());
    EXPECT_TRUE(preferences().getInt(BackupService::kLastBackupKey).has_value());
}

TEST_F(BackupServiceTest, OneBackupOrRestoreRunsAtATime)
{
    makeFixture();
    const QString archive = valueOf(BackupService::createBackup());
    BackupService::setAutoEnabled(true);

    // Started and waiting for its worker: every other start is refused meanwhile.
    QCoro::Task<QString> running = BackupService::createBackup();
    ASSERT_TRUE(BackupActivity::instance().isRunning());
    EXPECT_EQ(failureOf(BackupService::createBackup()), BackupActivity::kBusy);
    EXPECT_EQ(failureOf(BackupService::restoreBackup(archive)), BackupActivity::kBusy);
    // The automatic backup gives way without an error, and as no time is stored it stays due for a
    // later try.
    valueOf(BackupService::autoBackupIfDue());
    EXPECT_FALSE(preferences().getInt(BackupService::kLastAutoBackupKey).has_value());

    // Waits for the first backup, which the refused starts have not disturbed. Only then can the
    // restore below begin.
    EXPECT_TRUE(QFileInfo::exists(valueOf(std::move(running))));
    EXPECT_FALSE(BackupActivity::instance().isRunning());
    EXPECT_EQ(valueOf(BackupService::restoreBackup(archive)), QStringList());
}

// The window's event loop turns while a backup and a restore work, and hears how many files
// are done, up to all of them.
TEST_F(BackupServiceTest, TheEventLoopTurnsAndCountsTheFilesWhileTheWorkRuns)
{
    DatabaseHelper::instance().database();
    // 300 files of 64 KiB make about 19 MB, enough work for the event loop to turn several times
    // meanwhile.
    constexpr int kFiles = 300;
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < kFiles; ++i) {
        for (qsizetype b = 0; b < noise.size(); ++b) {
            // A repeatable pattern that depends on both position and file number, so the contents
            // differ from file to file without random numbers.
            noise[b] = char((b * 7919 + i * 104729) >> 3);
        }
        // `i % 7` spreads the files over the folders `kisi_0` to `kisi_6`, the seven counted
        // below.
        FileFixture::write(programPath(QStringLiteral("kisi_%1/belge_%2.pdf").arg(i % 7).arg(i)),
                           noise);
    }
    // Heard on this thread, as a screen hears it.
    QList<QList<QVariant>> progress;
    QObject screen;
    // With `screen` as context the lambda runs on this thread even when the signal is sent from
    // another. `screen` is declared after `progress`, so it is destroyed first and ends the
    // connection while the list still exists.
    QObject::connect(&BackupActivity::instance(), &BackupActivity::progressed, &screen,
                     [&](int done, int total) {
                         progress.append({done, total});
                     });
    int turns = 0;
    QTimer ticker;
    // A timer with interval 0 fires whenever the event loop has nothing else to do, so its count
    // shows whether the loop kept turning.
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start();

    const QString archive = valueOf(BackupService::createBackup());
    EXPECT_GT(turns, 1);
    // Has to stop the test, since `last()` must not be called on an empty list.
    ASSERT_FALSE(progress.isEmpty());
    // The database, 7 folders and the files.
    EXPECT_EQ(progress.last(), (QList<QVariant>{1 + 7 + kFiles, 1 + 7 + kFiles}));

    // Both are reset so that the restore is judged by its own turns and reports.
    turns = 0;
    progress.clear();
    EXPECT_EQ(valueOf(BackupService::restoreBackup(archive)), QStringList());
    EXPECT_GT(turns, 1);
    ASSERT_FALSE(progress.isEmpty());
    // A restore counts just the 300 files, without the database and folders that brought the
    // backup's total to 308.
    EXPECT_EQ(progress.last(), (QList<QVariant>{kFiles, kFiles}));
    // The thousands are grouped with dots, as is usual in Turkish.
    EXPECT_EQ(BackupActivity::progressText(1234, 57224), QStringLiteral("1.234 / 57.224 dosya"));
}

TEST_F(BackupServiceTest, MirrorFoldersAreStoredOnceInTheOrderAdded)
{
    BackupService::addCustomDestination(QStringLiteral("/yedek/a"));
    BackupService::addCustomDestination(QStringLiteral("/yedek/b"));
    // Adding a known folder again neither repeats it nor moves it to the end.
    BackupService::addCustomDestination(QStringLiteral("/yedek/a"));
    EXPECT_EQ(BackupService::customDestinations(),
              (QStringList{QStringLiteral("/yedek/a"), QStringLiteral("/yedek/b")}));
    BackupService::removeCustomDestination(QStringLiteral("/yedek/a"));
    // Removing a folder that was never added changes nothing.
    BackupService::removeCustomDestination(QStringLiteral("/yedek/yok"));
    // Read from the preferences themselves, to show that the removal was stored.
    EXPECT_EQ(preferences().getStringList(BackupService::kCustomDestinationsKey),
              QStringList{QStringLiteral("/yedek/b")});
}

TEST_F(BackupServiceTest, DaysSinceLastBackupAreWholeDaysAndNoneBeforeTheFirst)
{
    setNow(kNow);
    EXPECT_EQ(BackupService::daysSinceLastBackup(), std::nullopt);
    // Three days and 23 hours count as 3, since a day that has begun is not rounded up.
    preferences().setInt(BackupService::kLastBackupKey, kNow - 3 * kDayMs - 23 * kHourMs);
    EXPECT_EQ(BackupService::daysSinceLastBackup(), 3);
}

TEST_F(BackupServiceTest, StampIsTheLocalTimeWithDashes)
{
    // Built from local time and turned into milliseconds, so the expected text is the same in
    // every time zone. Single digits are padded and the 123 milliseconds are dropped.
    setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123)).toMSecsSinceEpoch());
    EXPECT_EQ(BackupService::stamp(), QStringLiteral("2026-03-05T14-07-09"));
}

// Which cloud variables name existing folders, and which folder is proposed.
struct CloudCase {
    // Becomes the suffix of the test's name.
    const char* label;
    QStringList existing;  // of OneDrive, OneDriveConsumer, OneDriveCommercial, profile
    const char* chosen;    // empty: none
};

// Adds the clean-up of the environment variables, which each of these tests sets.
class CloudFolder : public BackupServiceTest, public ::testing::WithParamInterface<CloudCase> {
protected:
    void TearDown() override
    {
        // Environment variables belong to the whole process and would otherwise reach the tests
        // that follow.
        for (const char* name : kVariables) {
            qunsetenv(name);
        }
        BackupServiceTest::TearDown();
    }
    static constexpr const char* kVariables[] = {"OneDrive", "OneDriveConsumer",
                                                 "OneDriveCommercial", "USERPROFILE"};
};

TEST_P(CloudFolder, FirstExistingCandidateWins)
{
    QTemporaryDir root;
    for (const char* name : kVariables) {
        const QString folder = root.filePath(QLatin1String(name));
        // Each variable is set in every case, whether or not its folder exists, so the choice has
        // to depend on the folder and not on the variable being present.
        qputenv(name, folder.toUtf8());
        if (GetParam().existing.contains(QLatin1String(name))) {
            // The profile variable names a user's home, so there it is the `OneDrive` folder
            // inside it that has to exist.
            QDir().mkpath(QLatin1String(name) == QLatin1String("USERPROFILE")
                              ? QDir(folder).filePath(QStringLiteral("OneDrive"))
                              : folder);
        }
    }
    const QString chosen = QString::fromUtf8(GetParam().chosen);
    if (chosen.isEmpty()) {
        EXPECT_EQ(BackupService::oneDriveBackupsPath(), std::nullopt);
    } else {
        // The proposed path is a subfolder that the test has not created; only the cloud folder
        // above it needs to exist.
        EXPECT_EQ(BackupService::oneDriveBackupsPath(),
                  root.filePath(chosen + QStringLiteral("/Orvanta Yedekler")));
    }
}

// Where two candidates exist, the earlier one wins: `OneDrive` before the consumer folder, and the
// commercial folder before the profile's.
INSTANTIATE_TEST_SUITE_P(
    Candidates, CloudFolder,
    ::testing::Values(
        CloudCase{"None", {}, ""},
        CloudCase{"OneDriveFirst", {"OneDrive", "OneDriveConsumer"}, "OneDrive"},
        CloudCase{"Commercial", {"OneDriveCommercial", "USERPROFILE"}, "OneDriveCommercial"},
        CloudCase{"Profile", {"USERPROFILE"}, "USERPROFILE/OneDrive"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
