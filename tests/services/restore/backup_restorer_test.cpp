/*
 * Runs restores on a program folder with one cash book and one file, then judges them by what lies
 * on disk, what the database holds and which entry names come back. Setup closes the database and
 * takes a snapshot of the folder; a test then builds a zip in a separate work folder and hands it
 * to BackupRestorer::restore. Refused archives must leave the snapshot intact, while accepted ones
 * must replace the database and name what was left out. Other tests call the database check and
 * the path resolver directly, without an archive.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "db/database_helper.h"
#include "services/restore/backup_restorer.h"
#include "services/restore/restore_messages.h"
#include "services/restore/restored_database_check.h"
#include "services/restore/restored_path_healer.h"
#include "support/file_fixture.h"
#include "support/schema_golden.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "../zip_fixture.h"

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

// The file name is fixed, so a second archive made in the same folder takes the path of the first.
QString archiveIn(const QString& folder, const Entries& entries)
{
    const QString path = QDir(folder).filePath(QStringLiteral("yedek.zip"));
    ZipFixture::write(path, entries);
    return path;
}

// Unlike archiveIn, takes items that can state a Unix mode, which the symlink case needs.
QString itemsIn(const QString& folder, const QList<ZipFixture::Item>& items)
{
    const QString path = QDir(folder).filePath(QStringLiteral("yedek.zip"));
    ZipFixture::writeItems(path, items);
    return path;
}

// Every file below the folder with its content, names relative to it.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Without Hidden, leftovers whose names begin with a dot, such as .restore-yeni, would be
    // missed by the comparison.
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        // The 1 drops the slash after the folder: below /d/mirvel, /d/mirvel/kisi_1/x becomes
        // kisi_1/x. The folder must therefore come without a trailing slash.
        files.insert(path.mid(folder.size() + 1), FileFixture::read(path));
    }
    return files;
}

class BackupRestorerTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The name Mevcut marks the current database; databases from an archive carry yedekten
        // instead, so bookName tells which of the two is in place.
        DatabaseHelper::instance().database().execute(
            QStringLiteral("INSERT INTO cash_books (name, createdAt) VALUES ('Mevcut', 1)"));
        FileFixture::write(programPath(QStringLiteral("kisi_1/eski.pdf")), "%PDF-eski");
        // Closed before the snapshot, so that the bytes recorded for the database file are settled
        // and can be compared later.
        DatabaseHelper::instance().close();
        m_before = filesBelow(programPath());
    }

    QString programPath(const QString& relative = {}) const
    {
        // With an empty relative path the joined text ends in a slash; cleanPath removes it, as
        // filesBelow requires.
        return QDir::cleanPath(documentsDir() + QStringLiteral("/mirvel/") + relative);
    }
    QString archive(const Entries& entries) { return archiveIn(m_work.path(), entries); }
    // The marker ends up as the name of the cash book, where bookName finds it after a restore.
    QByteArray programDatabase(const QString& marker = QStringLiteral("yedekten"))
    {
        return ZipFixture::programDatabase(m_work.path(), marker);
    }
    QString bookName() const
    {
        return DatabaseHelper::instance()
            .database()
            .scalar(QStringLiteral("SELECT name FROM cash_books"))
            .toString();
    }

    // Every file of the program folder, the database among them, is as before the restore,
    // and no working folder of the restore is left.
    void expectNothingChanged()
    {
        // Closes a connection the restore may have left open. The files are compared before
        // bookName, which opens the database again.
        DatabaseHelper::instance().close();
        EXPECT_EQ(filesBelow(programPath()), m_before);
        EXPECT_EQ(bookName(), QStringLiteral("Mevcut"));
    }

    // Lies apart from the program folder, so archives and scratch databases never show up in the
    // snapshot.
    QTemporaryDir m_work;
    QMap<QString, QByteArray> m_before;
};

// An archive that must be refused before anything changes, and the message.
struct RefusedCase {
    // Becomes part of the test name, so it must be unique within the suite and hold only
    // characters GoogleTest accepts there.
    const char* label;
    // A function and not a finished path, because the work folder exists only once the fixture of
    // the running test has been built.
    std::function<QString(const QString& work)> make;
    // Kept as an address and read while the test runs, so listing the cases does not depend on the
    // message being constructed already.
    const QString* message;
};

class RefusedArchive : public BackupRestorerTest,
                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchive, KeepsTheFirmAsItWasAndWritesNothing)
{
    // Built outside the try block, so an AppError raised while making the archive cannot pass for
    // a refusal.
    const QString path = GetParam().make(m_work.path());
    try {
        BackupRestorer::restore(path);
        // Records the failure without leaving the test, so the comparison below still runs and
        // shows what the restore changed.
        ADD_FAILURE() << "restored";
    } catch (const AppError& error) {
        // The exact text is compared, so an archive refused for some other reason fails the case.
        // An exception of another type is not caught and fails it too.
        EXPECT_EQ(error.message(), *GetParam().message);
    }
    expectNothingChanged();
}

QByteArray headerThenGarbage()
{
    // The length is given so that the zero byte closing the 16-byte SQLite header is kept; without
    // it the array would end after 15 bytes.
    QByteArray bytes("SQLite format 3\0", 16);
    for (int i = 0; i < 8192; ++i) {
        // A fixed pattern, the same in each run: 0, 37, 74 and so on, wrapping at 256, so that i =
        // 7 gives 259 - 256 = 3.
        bytes.append(char((i * 37) & 0xff));
    }
    return bytes;
}

// The program's own database with statements run on it.
QByteArray programDatabaseWith(const QString& work, const char* statements)
{
    const QByteArray database = ZipFixture::programDatabase(work, QStringLiteral("yedekten"));
    const QString path = QDir(work).filePath(QStringLiteral("ayarlanmis.db"));
    FileFixture::write(path, database);
    auto db = SqliteDatabase::open(path);
    db->executeScript(QString::fromUtf8(statements));
    // Closes the connection before the file is read back, so that the bytes returned contain the
    // changes.
    db.reset();
    return FileFixture::read(path);
}

QString withDatabase(const QString& work, const QByteArray& database)
{
    // The harmless text file is there to be held back: if it reached the program folder, the
    // snapshot comparison would show it.
    return archiveIn(work, {{"db/mirvel.db", database}, {"mirvel/yeni.txt", "x"}});
}

INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchive,
    ::testing::Values(
        RefusedCase{"NotAZip",
                    [](const QString& work) {
                        // The name ends in .zip but the content is plain text, so the ending alone
                        // must not be enough.
                        const QString path = QDir(work).filePath(QStringLiteral("metin.zip"));
                        FileFixture::write(path, "bu bir zip değil");
                        return path;
                    },
                    &RestoreMessages::kNotAnArchive},
        RefusedCase{"NoDatabase",
                    [](const QString& work) {
                        // Holds an entry for the db folder but none for the database in it.
                        return archiveIn(work, {{"db/", {}}, {"mirvel/yeni.txt", "x"}});
                    },
                    &RestoreMessages::kNoDatabase},
        // Looked through one folder only, and only when every entry lies in that folder.
        RefusedCase{"ReZippedTwoFoldersUp",
                    [](const QString& work) {
                        // Here yedek holds only the folder 2026, so going down one level still
                        // finds no db/mirvel.db.
                        return archiveIn(
                            work, {{"yedek/2026/db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"yedek/2026/mirvel/yeni.txt", "x"}});
                    },
                    &RestoreMessages::kNoDatabase},
        RefusedCase{"ReZippedBesideAnotherFolder",
                    [](const QString& work) {
                        // The entry under baska lies outside yedek, so yedek does not count as the
                        // backup's own top folder, although a database lies in it.
                        return archiveIn(
                            work, {{"yedek/db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"yedek/mirvel/yeni.txt", "x"},
                                   {"baska/not.txt", "x"}});
                    },
                    &RestoreMessages::kNoDatabase},
        RefusedCase{"ReZippedWithAPathOutOfTheFolder",
                    [](const QString& work) {
                        // The last name begins with yedek/ like the others but resolves to
                        // ../kacak.txt. The message must be the one for an escaping entry, not the
                        // one for a missing database.
                        return archiveIn(
                            work, {{"yedek/db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"yedek/mirvel/yeni.txt", "x"},
                                   {"yedek/../../kacak.txt", "kaçak"}});
                    },
                    &RestoreMessages::kEscapingEntry},
        RefusedCase{"ReZippedTextAsDatabase",
                    [](const QString& work) {
                        // The message about a damaged database shows that the folder yedek was
                        // accepted and its database looked at.
                        return archiveIn(work, {{"yedek/db/mirvel.db", "bir metin"},
                                                {"yedek/mirvel/yeni.txt", "x"}});
                    },
                    &RestoreMessages::kDamagedDatabase},
        RefusedCase{"TextAsDatabase",
                    [](const QString& work) {
                        return withDatabase(work, "merhaba, ben bir metin dosyasıyım");
                    },
                    &RestoreMessages::kDamagedDatabase},
        RefusedCase{"HeaderThenGarbage",
                    [](const QString& work) { return withDatabase(work, headerThenGarbage()); },
                    &RestoreMessages::kDamagedDatabase},
        // A sound SQLite file that says it is at the current version but holds no table.
        RefusedCase{"NoTables",
                    [](const QString& work) {
                        // The number is tied to the schema version. When that grows, this value,
                        // the 62 in NewerProgram and the end of the OlderLayout range have to move
                        // along.
                        return withDatabase(
                            work, ZipFixture::sqliteFile(work, "PRAGMA user_version = 61;"));
                    },
                    &RestoreMessages::kForeignDatabase},
        RefusedCase{"AnotherProgramsDatabase",
                    [](const QString& work) {
                        return withDatabase(work,
                                            ZipFixture::sqliteFile(
                                                work,
                                                "CREATE TABLE notes (id INTEGER, body TEXT);"
                                                "INSERT INTO notes VALUES (1, 'başka program');"));
                    },
                    &RestoreMessages::kForeignDatabase},
        RefusedCase{"AnotherProgramsDatabaseWithAVersion",
                    [](const QString& work) {
                        // Two table names match the program's and version 5 is one that older
                        // backups can have, yet the columns differ. Neither names nor version may
                        // be enough to accept a file.
                        return withDatabase(work, ZipFixture::sqliteFile(
                                                      work,
                                                      "CREATE TABLE employees (id INTEGER, x TEXT);"
                                                      "CREATE TABLE documents (id INTEGER);"
                                                      "PRAGMA user_version = 5;"));
                    },
                    &RestoreMessages::kForeignDatabase},
        RefusedCase{"AColumnMissing",
                    [](const QString& work) {
                        // Everything else is the program's own, so a single absent column has to
                        // be noticed.
                        return withDatabase(
                            work, programDatabaseWith(
                                      work, "ALTER TABLE documents DROP COLUMN filePath;"));
                    },
                    &RestoreMessages::kForeignDatabase},
        RefusedCase{"NewerProgram",
                    [](const QString& work) {
                        // One above the current 61, the smallest version that must count as newer.
                        return withDatabase(work,
                                            programDatabaseWith(work, "PRAGMA user_version = 62;"));
                    },
                    &RestoreMessages::kNewerDatabase},
        // Would empty the persons at the program's next write of a cash entry.
        RefusedCase{"Trigger",
                    [](const QString& work) {
                        return withDatabase(
                            work, programDatabaseWith(
                                      work,
                                      "CREATE TRIGGER temizle AFTER INSERT ON cash_entries "
                                      "BEGIN DELETE FROM employees; END;"));
                    },
                    &RestoreMessages::kForeignSchemaObjects},
        // The name of the program's own trigger, but another body.
        RefusedCase{"OwnTriggerNameOtherBody",
                    [](const QString& work) {
                        // The drop has to come first, since SQLite does not allow two triggers of
                        // one name.
                        return withDatabase(
                            work, programDatabaseWith(
                                      work,
                                      "DROP TRIGGER stok_bakiyeleri_insert; "
                                      "CREATE TRIGGER stok_bakiyeleri_insert AFTER INSERT ON "
                                      "stok_hareketleri BEGIN DELETE FROM employees; END;"));
                    },
                    &RestoreMessages::kForeignSchemaObjects},
        RefusedCase{"KeptBalancesMissing",
                    [](const QString& work) {
                        // The file states the current version, so no upgrade would create the
                        // table. A version 60 backup is treated otherwise: its balances are worked
                        // out from the movements, as a later test shows.
                        return withDatabase(
                            work, programDatabaseWith(work, "DROP TABLE stok_bakiyeleri;"));
                    },
                    &RestoreMessages::kForeignDatabase},
        RefusedCase{"View",
                    [](const QString& work) {
                        // All tables and columns are intact; the additional view alone is reason
                        // to refuse.
                        return withDatabase(
                            work, programDatabaseWith(
                                      work, "CREATE VIEW kisiler AS SELECT * FROM employees;"));
                    },
                    &RestoreMessages::kForeignSchemaObjects},
        // Entries that share their data: a few kilobytes that would unpack a hundredfold.
        RefusedCase{"OverlappingEntries",
                    [](const QString& work) {
                        // 1 << 20 zero bytes are 1 MiB and pack very small, so a hundredfold means
                        // about 100 MiB out of a tiny archive.
                        const QString path = archiveIn(
                            work, {{"db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"mirvel/bomba0000.bin", QByteArray(1 << 20, '\0')}});
                        ZipFixture::overlap(path, "mirvel/bomba0000.bin", 100);
                        return path;
                    },
                    &RestoreMessages::kOverlappingEntries},
        RefusedCase{"SymlinkEntry",
                    [](const QString& work) {
                        // A zip stores a symlink as an entry whose data is the target and whose
                        // mode says S_IFLNK. Unpacked as such, bag.pdf would point to /etc/passwd.
                        // The entries with nullopt state no mode.
                        return itemsIn(
                            work, {{"db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten")),
                                    std::nullopt},
                                   {"mirvel/yeni.txt", "x", std::nullopt},
                                   {"mirvel/kisi_1/bag.pdf", "/etc/passwd", S_IFLNK | 0777}});
                    },
                    &RestoreMessages::kLinkEntry},
        RefusedCase{"PathLeavesTheFolder",
                    [](const QString& work) {
                        // Begins with the allowed folder but resolves to ../kacak.txt, so checking
                        // only how a name starts would let it through.
                        return archiveIn(
                            work, {{"db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"mirvel/yeni.txt", "x"},
                                   {"mirvel/../../kacak.txt", "kaçak"}});
                    },
                    &RestoreMessages::kEscapingEntry},
        RefusedCase{"AbsolutePath",
                    [](const QString& work) {
                        return archiveIn(
                            work, {{"db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"/tmp/kacak.txt", "kaçak"}});
                    },
                    &RestoreMessages::kEscapingEntry},
        // Sizes far beyond any disk: refused from the stated sizes, before any entry is read.
        RefusedCase{"LargerThanTheFreeSpace",
                    [](const QString& work) {
                        Entries entries{{"db/mirvel.db", ZipFixture::programDatabase(
                                                             work, QStringLiteral("yedekten"))}};
                        // 4096 entries at 4294967280 stated bytes come to nearly 16 TiB, while
                        // each really holds a single byte.
                        for (int i = 0; i < 4096; ++i) {
                            entries.append({QStringLiteral("mirvel/b/%1.bin").arg(i), "x"});
                        }
                        const QString path = archiveIn(work, entries);
                        ZipFixture::stateSize(path, 0xfffffff0u);
                        return path;
                    },
                    &RestoreMessages::kNoSpace},
        // Fits on the disk, but no honest archive of this size unpacks into 2 GB.
        RefusedCase{"ExpandsFarBeyondItsSize",
                    [](const QString& work) {
                        const QString path = archiveIn(
                            work, {{"db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"mirvel/buyuk.bin", "x"}});
                        // 0x7fffffff is 2147483647 bytes, one short of 2 GiB, stated for an entry
                        // that holds one byte.
                        ZipFixture::stateSize(path, 0x7fffffffu, "mirvel/buyuk.bin");
                        return path;
                    },
                    &RestoreMessages::kTooLarge},
        // One entry that unpacks longer than it says: the whole restore stops, nothing kept.
        RefusedCase{"EntryLongerThanItSays",
                    [](const QString& work) {
                        const QString path = archiveIn(
                            work, {{"db/mirvel.db",
                                    ZipFixture::programDatabase(work, QStringLiteral("yedekten"))},
                                   {"mirvel/araclar/yeni.pdf", "%PDF"},
                                   {"mirvel/araclar/rapor.pdf", QByteArray(1 << 20, 'z')}});
                        // States 16 bytes for data of 1048576. This shows only during unpacking,
                        // when yeni.pdf, which comes earlier in the archive, may already be
                        // written, so the case also covers clearing up half-done work.
                        ZipFixture::stateSize(path, 16, "mirvel/araclar/rapor.pdf");
                        return path;
                    },
                    &RestoreMessages::kTooLarge}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackupRestorerTest, PutsBackOnlyTheProgramFolderAndNamesWhatItLeftOut)
{
    QTemporaryDir outside;
    // A link in the program folder that leads out of it. Unpacking mirvel/bag/z.txt through it
    // would write into the outside folder, which has to be empty at the end.
    ASSERT_TRUE(QFile::link(outside.path(), programPath(QStringLiteral("bag"))));
    // Puts a folder with content where the archive has a file of the same name. The file cannot
    // take that place without destroying the content, so it has to be left out and named.
    FileFixture::write(programPath(QStringLiteral("klasor/bir_klasor.pdf/x")), "yer tutan");
    const QByteArray database = programDatabase();
    const QStringList notRestored = BackupRestorer::restore(archive({
        {"db/mirvel.db", database},
        {"mirvel/kisi_3/a.pdf", "%PDF"},
        {"mirvel/kisi_1/eski.pdf", "%PDF-yeni"},
        {"baska/y.txt", "kaçak"},
        {"mirvel/bag/z.txt", "bağın ötesi"},
        {"mirvel/klasor/bir_klasor.pdf", "klasörün yerine"},
        {"mirvel/mirvel.db-journal", "eski günlük"},
        {"mirvel/.restore-yeni/files/x", "iç dosya"},
        {"mirvel/mirvel.db", "ikinci kopya"},
    }));

    // The order is that of the archive, and the comparison depends on it. The second copy,
    // mirvel/mirvel.db, is not put back but is not named either.
    EXPECT_EQ(notRestored,
              (QStringList{"baska/y.txt", "mirvel/bag/z.txt", "mirvel/klasor/bir_klasor.pdf",
                           "mirvel/mirvel.db-journal", "mirvel/.restore-yeni/files/x"}));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_3/a.pdf"))), QByteArray("%PDF"));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_1/eski.pdf"))),
              QByteArray("%PDF-yeni"));
    // Shows that the database came from db/mirvel.db and that the text in mirvel/mirvel.db did not
    // overwrite it.
    EXPECT_EQ(bookName(), QStringLiteral("yedekten"));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    // None of these may outlast a successful restore. A leftover journal matters most: SQLite
    // could take it for the new database's own and roll old pages back into it.
    for (const char* left : {"mirvel.db-journal", ".restore-yeni", ".restore-eski",
                             ".restore-durum", "mirvel.db.restore-oncesi"}) {
        EXPECT_FALSE(QFileInfo::exists(programPath(QLatin1String(left)))) << left;
    }
}

// A backup unpacked and zipped again as its folder ("compress the folder"), with or without
// the folders' own entries, goes back as the backup itself; what it leaves out is named as the
// archive names it.
struct FolderCase {
    const char* label;
    // Put in front of each entry name as it stands, so it must end in a slash, or be empty for a
    // backup as the program writes it.
    const char* top;
    bool folderEntries;
};

class ReZippedBackup : public BackupRestorerTest,
                       public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ReZippedBackup, IsFoundOneFolderDown)
{
    const QString top = QString::fromUtf8(GetParam().top);
    Entries entries;
    // With an empty top there is no top folder to list, and the first entry would have no name at
    // all.
    if (GetParam().folderEntries && !top.isEmpty()) {
        entries = {
            {top, {}}, {top + "db/", {}}, {top + "mirvel/", {}}, {top + "mirvel/kisi_3/", {}}};
    }
    entries += Entries{{top + "db/mirvel.db", programDatabase()},
                       {top + "mirvel/kisi_3/a.pdf", "%PDF-3"},
                       {top + "mirvel/kisi_1/eski.pdf", "%PDF-yeni"},
                       {top + "baska/y.txt", "dışarıda"}};

    const QStringList notRestored = BackupRestorer::restore(archive(entries));

    // The name keeps its prefix, for example yedek_2026/baska/y.txt, so the user can find it in
    // the archive at hand.
    EXPECT_EQ(notRestored, QStringList{top + "baska/y.txt"});
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_3/a.pdf"))), QByteArray("%PDF-3"));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_1/eski.pdf"))),
              QByteArray("%PDF-yeni"));
    if (!top.isEmpty()) {
        // The top folder is only a wrapper and must not be created. For the top mirvel/ this looks
        // for a folder mirvel inside the program folder mirvel.
        EXPECT_FALSE(QFileInfo::exists(programPath(top)));
    }
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("baska"))));
    EXPECT_EQ(bookName(), QStringLiteral("yedekten"));
}

// AsWritten is the plain backup to compare the others with. In the case named mirvel, the entry
// mirvel/db/mirvel.db could be mistaken for an ordinary file of the program folder, so the layout
// cannot be told from the first name part alone.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReZippedBackup,
    ::testing::Values(FolderCase{"AsWritten", "", false},
                      FolderCase{"OneFolderUp", "Orvanta_Yedek_2026-03-05T14-07-09/", true},
                      FolderCase{"OneFolderUpWithoutFolderEntries", "yedek_2026/", false},
                      // The top folder may bear the program folder's name.
                      FolderCase{"OneFolderUpNamedMirvel", "mirvel/", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackupRestorerTest, RestoredFilesGetTheProgramsUsualModeAndKeepTheirTime)
{
    // The mask can be read only by setting it, so a value is set for a moment and the old one put
    // back at once. It applies to the whole process.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // One file asks for setuid, setgid and full rights for everyone, the other for its owner's
    // rights alone. Neither mode may be carried over.
    ZipFixture::writeItems(QDir(m_work.path()).filePath(QStringLiteral("yedek.zip")),
                           QList<ZipFixture::Item>{
                               {"db/mirvel.db", programDatabase(), std::nullopt},
                               {"mirvel/araclar/calisir.sh", "#!/bin/sh", S_IFREG | 06777},
                               {"mirvel/araclar/gizli.pdf", "%PDF", S_IFREG | 0600},
                           });
    BackupRestorer::restore(QDir(m_work.path()).filePath(QStringLiteral("yedek.zip")));

    for (const char* name : {"araclar/calisir.sh", "araclar/gizli.pdf"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(programPath(QLatin1String(name))).constData(), &info),
                  0);
        // With a mask of 022 the expected mode is 0644. Comparing under 07777 takes in the setuid
        // and setgid bits, which 0777 would miss.
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << name;
        EXPECT_TRUE(S_ISREG(info.st_mode));
    }
}

TEST_F(BackupRestorerTest, AnEntryThatCannotBeReadIsNamedAndTheRestGoesBack)
{
    const QString path = QDir(m_work.path()).filePath(QStringLiteral("yedek.zip"));
    // The item with true as its fourth value must have its text lying readable in the zip, or the
    // replacement below would find nothing to change.
    ZipFixture::writeItems(
        path, QList<ZipFixture::Item>{
                  {"db/mirvel.db", programDatabase(), std::nullopt},
                  {"mirvel/kisi_1/bozuk.pdf", "%PDF-bu-satir-bozulacak", std::nullopt, true},
                  {"mirvel/kisi_1/saglam.pdf", "%PDF-saglam"},
              });
    QByteArray bytes = FileFixture::read(path);
    // Both texts are 18 bytes long, so offsets and sizes in the archive stay valid and just the
    // content no longer fits its checksum.
    bytes.replace("bu-satir-bozulacak", "bu-satir-BOZULDU!!");
    FileFixture::write(path, bytes);

    // A damaged entry costs only itself, whereas one longer than it states, as in
    // EntryLongerThanItSays, stops the whole restore.
    EXPECT_EQ(BackupRestorer::restore(path), QStringList{"mirvel/kisi_1/bozuk.pdf"});
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("kisi_1/bozuk.pdf"))));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_1/saglam.pdf"))),
              QByteArray("%PDF-saglam"));
    EXPECT_EQ(bookName(), QStringLiteral("yedekten"));
}

// A file as the program of each earlier schema version left it passes the check.
class OlderLayout : public BackupRestorerTest, public ::testing::WithParamInterface<int> {};

TEST_P(OlderLayout, PassesTheCheck)
{
    const QString path = m_work.filePath(QStringLiteral("eski.db"));
    {
        // The inner block closes the connection before the check opens the same file.
        auto db = SqliteDatabase::open(path);
        SchemaGolden::writeLayoutOfVersion(*db, GetParam());
    }
    EXPECT_NO_THROW(RestoredDatabaseCheck::check(path));
}

// Range leaves out its end, so versions 1 to 60 run; 61 is the current one.
INSTANTIATE_TEST_SUITE_P(Versions, OlderLayout, ::testing::Range(1, 61));

TEST_F(BackupRestorerTest, AnArchiveOfTheFirstLayoutIsUpgradedBeforeItTakesThePlace)
{
    const QString path = m_work.filePath(QStringLiteral("eski.db"));
    {
        auto db = SqliteDatabase::open(path);
        SchemaGolden::writeLayoutOfVersion(*db, 1);
        // Three rows, so the count after the restore tells whether the upgrade kept the data.
        SchemaGolden::fillRows(*db, 3);
    }
    BackupRestorer::restore(archive({{"db/mirvel.db", FileFixture::read(path)}}));

    SqliteDatabase& db = DatabaseHelper::instance().database();
    EXPECT_EQ(db.userVersion(), DatabaseHelper::kSchemaVersion);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM employees")).toInt(), 3);
    // The book Mevcut from the setup is gone: the database is replaced as a whole and not merged
    // with the current one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_books")).toInt(), 0);
}

// A backup from before the balances were kept gets them from its movements.
TEST_F(BackupRestorerTest, AnArchiveWithMovementsGetsTheirKeptBalances)
{
    const QString path = m_work.filePath(QStringLiteral("eski.db"));
    {
        auto db = SqliteDatabase::open(path);
        SchemaGolden::writeLayoutOfVersion(*db, 60);
        // The movements refer to the materials as 1 and 2, which relies on ids being given in
        // insert order from 1. Kind 0 adds to the stock and kind 1 takes from it.
        db->executeScript(QStringLiteral(
            "INSERT INTO stok_malzemeleri (name, criticalLevel, createdAt) VALUES "
            "('Kum', 10, 1), ('Çakıl', 2, 1);"
            "INSERT INTO stok_hareketleri (malzemeId, ts, tur, miktar, createdAt) VALUES "
            "(1, 1, 0, 12, 1), (1, 2, 1, 4.5, 1), (2, 1, 0, 3, 1);"));
    }
    BackupRestorer::restore(archive({{"db/mirvel.db", FileFixture::read(path)}}));

    // Material 1 has 12 - 4.5 = 7.5 and material 2 has its single movement of 3.
    EXPECT_EQ(DatabaseHelper::instance().stock().stokBakiyeleri(),
              (QMap<qint64, double>{{1, 7.5}, {2, 3.0}}));
    // 7.5 is below the critical level 10, while 3 is above 2, so one material counts.
    EXPECT_EQ(DatabaseHelper::instance().stock().countBelowCriticalLevel(), 1);
}

// A stored path, the files present in the program folder, and the path it resolves to
// (empty: left as it is).
struct ResolveCase {
    const char* label;
    const char* stored;
    // Relative to the program folder; empty means that no file is created for the case.
    const char* present;
    const char* resolved;
};

class ResolveRestoredPath : public BackupRestorerTest,
                            public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveRestoredPath, TakesOnlyExistingFilesInsideTheProgramFolder)
{
    const ResolveCase& c = GetParam();
    if (*c.present) {
        FileFixture::write(programPath(QLatin1String(c.present)), {});
    }
    // Called directly, without a restore: the resolver needs only the stored text and the folder
    // whose files it may match.
    const std::optional<QString> resolved =
        RestoredPathHealer::resolve(QString::fromUtf8(c.stored), programPath());
    if (*c.resolved) {
        EXPECT_EQ(resolved, programPath(QLatin1String(c.resolved)));
    } else {
        // No value, as opposed to an empty path, is what tells the caller that nothing was found.
        EXPECT_EQ(resolved, std::nullopt);
    }
}

// What follows the mirvel folder in the stored path is looked up in the present program folder, so
// C:\Users\eski\Documents\mirvel\kisi_3\a.pdf gives kisi_3/a.pdf, backslashes turned into slashes.
// In NoProgramFolder the file exists, but the stored path has no mirvel part to start from. In
// FolderNotFile, creating a.pdf also creates kisi_3, which exists but is a folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveRestoredPath,
    ::testing::Values(
        ResolveCase{"WindowsPath", "C:\\Users\\eski\\Documents\\mirvel\\kisi_3\\a.pdf",
                    "kisi_3/a.pdf", "kisi_3/a.pdf"},
        ResolveCase{"OtherUserFolder", "/home/eski/Documents/mirvel/receipts/fis_1.jpg",
                    "receipts/fis_1.jpg", "receipts/fis_1.jpg"},
        ResolveCase{"MissingFile", "C:\\Users\\eski\\Documents\\mirvel\\kisi_3\\a.pdf", "", ""},
        ResolveCase{"NoProgramFolder", "C:\\Belgeler\\kisi_3\\a.pdf", "kisi_3/a.pdf", ""},
        ResolveCase{"Empty", "", "", ""},
        ResolveCase{"EscapesTheFolder", "x/mirvel/../../etc/passwd", "", ""},
        ResolveCase{"FolderNotFile", "C:\\mirvel\\kisi_3", "kisi_3/a.pdf", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
