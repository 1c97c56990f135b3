#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "services/restore/backup_restorer.h"
#include "services/restore/restored_path_healer.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "../zip_fixture.h"

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

QString archiveIn(const QString& folder, const Entries& entries)
{
    const QString path = QDir(folder).filePath(QStringLiteral("yedek.zip"));
    ZipFixture::write(path, entries);
    return path;
}

class BackupRestorerTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DatabaseHelper::instance().database().execute(
            QStringLiteral("INSERT INTO cash_books (name, createdAt) VALUES ('Mevcut', 1)"));
        m_databaseBefore = FileFixture::read(DatabaseHelper::instance().dbFilePath());
    }

    QString programPath(const QString& relative = {}) const
    {
        return QDir::cleanPath(documentsDir() + QStringLiteral("/mirvel/") + relative);
    }
    QString archive(const Entries& entries) { return archiveIn(m_work.path(), entries); }
    QByteArray soundDatabase() { return ZipFixture::sqliteFile(m_work.path()); }

    // The database file and its rows are as before the failed restore.
    void expectDatabaseUntouched()
    {
        EXPECT_EQ(FileFixture::read(DatabaseHelper::instance().dbFilePath()), m_databaseBefore);
        EXPECT_EQ(DatabaseHelper::instance()
                      .database()
                      .scalar(QStringLiteral("SELECT name FROM cash_books"))
                      .toString(),
                  QStringLiteral("Mevcut"));
        EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("mirvel.db.restoring"))));
    }

    QTemporaryDir m_work;
    QByteArray m_databaseBefore;
};

// An archive that must be refused before anything changes, and the message.
struct RefusedCase {
    const char* label;
    std::function<QString(const QString& work)> make;
    QString message;
};

class RefusedArchive : public BackupRestorerTest,
                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchive, KeepsTheDatabaseAndWritesNothing)
{
    const QString path = GetParam().make(m_work.path());
    try {
        BackupRestorer::restore(path);
        ADD_FAILURE() << "restored";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    expectDatabaseUntouched();
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("yeni.txt"))));
}

QByteArray headerThenGarbage()
{
    QByteArray bytes("SQLite format 3\0", 16);
    for (int i = 0; i < 8192; ++i) {
        bytes.append(char((i * 37) & 0xff));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchive,
    ::testing::Values(
        RefusedCase{"NotAZip",
                    [](const QString& work) {
                        const QString path = QDir(work).filePath(QStringLiteral("metin.zip"));
                        FileFixture::write(path, "bu bir zip değil");
                        return path;
                    },
                    BackupRestorer::kNotAnArchive},
        RefusedCase{"NoDatabase",
                    [](const QString& work) {
                        return archiveIn(work, {{"db/", {}}, {"mirvel/yeni.txt", "x"}});
                    },
                    BackupRestorer::kNoDatabase},
        RefusedCase{"TextAsDatabase",
                    [](const QString& work) {
                        return archiveIn(work,
                                         {{"db/mirvel.db", "merhaba, ben bir metin dosyasıyım"},
                                          {"mirvel/yeni.txt", "x"}});
                    },
                    BackupRestorer::kDamagedDatabase},
        RefusedCase{"HeaderThenGarbage",
                    [](const QString& work) {
                        return archiveIn(work, {{"db/mirvel.db", headerThenGarbage()},
                                                {"mirvel/yeni.txt", "x"}});
                    },
                    BackupRestorer::kDamagedDatabase},
        // Sizes far beyond any disk: refused from the stated sizes, before any entry is read.
        RefusedCase{"LargerThanTheFreeSpace",
                    [](const QString& work) {
                        Entries entries{{"db/mirvel.db", ZipFixture::sqliteFile(work)}};
                        for (int i = 0; i < 4096; ++i) {
                            entries.append({QStringLiteral("mirvel/b/%1.bin").arg(i), "x"});
                        }
                        entries.append({QStringLiteral("mirvel/yeni.txt"), "x"});
                        const QString path = archiveIn(work, entries);
                        ZipFixture::stateSize(path, 0xfffffff0u);
                        return path;
                    },
                    BackupRestorer::kNoSpace}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackupRestorerTest, WritesOnlyBelowTheProgramFolderAndReturnsTheRest)
{
    QTemporaryDir outside;
    QFile::link(outside.path(), programPath(QStringLiteral("bag")));
    const QByteArray database = soundDatabase();
    const QStringList notRestored = BackupRestorer::restore(archive({
        {"db/mirvel.db", database},
        {"mirvel/kisi_3/a.pdf", "%PDF"},
        {"mirvel/../../x.txt", "kaçak"},
        {"mirvel/a/../b.txt", "kaçak"},
        {"baska/y.txt", "kaçak"},
        {"mirvel/bag/z.txt", "bağın ötesi"},
        {"mirvel/mirvel.db-journal", "eski günlük"},
        {"mirvel/mirvel.db", "ikinci kopya"},
    }));

    EXPECT_EQ(notRestored, (QStringList{"mirvel/../../x.txt", "mirvel/a/../b.txt", "baska/y.txt",
                                        "mirvel/bag/z.txt", "mirvel/mirvel.db-journal"}));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("kisi_3/a.pdf"))), QByteArray("%PDF"));
    EXPECT_EQ(FileFixture::read(DatabaseHelper::instance().dbFilePath()), database);
    EXPECT_EQ(DatabaseHelper::instance().database().scalar(QStringLiteral("SELECT x FROM t")),
              QStringLiteral("yedekten"));
    EXPECT_FALSE(QFileInfo::exists(QDir(documentsDir()).filePath(QStringLiteral("../x.txt"))));
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("b.txt"))));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("mirvel.db-journal"))));
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("mirvel.db.restore-oncesi"))));
}

TEST_F(BackupRestorerTest, EntryLongerThanItsStatedSizeIsNotWrittenAndKeepsTheOldFile)
{
    FileFixture::write(programPath(QStringLiteral("araclar/rapor.pdf")), "eski rapor");
    const QString path = archive({{"db/mirvel.db", soundDatabase()},
                                  {"mirvel/araclar/rapor.pdf", QByteArray(1 << 20, 'z')},
                                  {"mirvel/araclar/yeni.pdf", "%PDF"}});
    ZipFixture::stateSize(path, 16, "mirvel/araclar/rapor.pdf");

    EXPECT_EQ(BackupRestorer::restore(path), QStringList{"mirvel/araclar/rapor.pdf"});
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("araclar/rapor.pdf"))),
              QByteArray("eski rapor"));
    EXPECT_EQ(FileFixture::read(programPath(QStringLiteral("araclar/yeni.pdf"))),
              QByteArray("%PDF"));
    EXPECT_EQ(QDir(programPath(QStringLiteral("araclar"))).entryList(QDir::Files).size(), 2);
}

// A stored path, the files present in the program folder, and the path it resolves to
// (empty: left as it is).
struct ResolveCase {
    const char* label;
    const char* stored;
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
    const std::optional<QString> resolved =
        RestoredPathHealer::resolve(QString::fromUtf8(c.stored), programPath());
    if (*c.resolved) {
        EXPECT_EQ(resolved, programPath(QLatin1String(c.resolved)));
    } else {
        EXPECT_EQ(resolved, std::nullopt);
    }
}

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
