/*
 * Restores a new firm's archive over an old firm's program folder, cuts the work short at chosen
 * points, and checks that the folder then holds one firm whole and no working places. The fixture
 * builds the archive in one home and the old firm in a second. The parameterized cases run the
 * restore in a child process that reports on standard output; afterwards the test calls
 * RestoreSwap::recover, as the next start would, before it opens the database. The other tests
 * drive RestoreSwap directly: prepare, write to stagedPath, seal, placeFiles, placeDatabase.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/task_result.h"
#include "db/database_helper.h"
#include "services/backup_service.h"
#include "services/restore/restore_swap.h"
#include "support/build_paths.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"

namespace {

// With the two fixed names in newFiles() the archive holds 32 files, so the kill at "placed:16"
// falls halfway.
constexpr int kNewFiles = 30;

// Every file below the folder with its content, names relative to it, the database and the
// restore's working places aside.
QMap<QString, QByteArray> firmFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden is needed to see dot names. Folders are not listed, so an empty one left behind does
    // not show up in the result.
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        // Cuts the folder and one slash, so the folder must come without a trailing slash:
        // "/p/kisi_1/a.pdf" below "/p" becomes "kisi_1/a.pdf".
        const QString relative = found.next().mid(folder.size() + 1);
        // Both tests match prefixes, so side files whose names begin with the database's name are
        // dropped too, and so is everything inside the working folders.
        if (!relative.startsWith(QLatin1String("mirvel.db")) &&
            !relative.startsWith(QLatin1String(".restore-"))) {
            files.insert(relative, FileFixture::read(folder + QLatin1Char('/') + relative));
        }
    }
    return files;
}

// An old firm on this computer and an archive of a new one made on another, and the two
// states the program folder may be in after a restore: the old firm whole or the new one whole.
class RestoreSwapTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        makeFirm(QStringLiteral("Yeni"), newFiles());
        // The archive lies in a temporary folder of its own, so it outlives the move to the other
        // home. The database is closed before that move so that no open handle to the first home
        // carries over.
        m_archive = valueOf(BackupService::createBackup(m_carried.path()));
        DatabaseHelper::instance().close();

        moveToAnotherHome();
        // Two names also occur in the new firm with other content, and one exists here alone,
        // which shows what a restore does with a file the archive lacks.
        m_oldFiles = {{"kisi_1/a.pdf", "eski-a"},
                      {"kisi_1/yalniz-eski.pdf", "yalnız eskide"},
                      {"araclar/r.pdf", "eski-r"}};
        makeFirm(QStringLiteral("Eski"), m_oldFiles);
        DatabaseHelper::instance().close();
    }

    static QMap<QString, QByteArray> newFiles()
    {
        QMap<QString, QByteArray> files = {{"kisi_1/a.pdf", "yeni-a"}, {"araclar/r.pdf", "yeni-r"}};
        for (int i = 0; i < kNewFiles; ++i) {
            files.insert(QStringLiteral("kisi_2/b_%1.pdf").arg(i),
                         "yeni-b" + QByteArray::number(i));
        }
        return files;
    }

    void makeFirm(const QString& book, const QMap<QString, QByteArray>& files)
    {
        // The book's name marks whose database is in place, as the file contents mark whose files
        // are.
        DatabaseHelper::instance().database().execute(
            QStringLiteral("INSERT INTO cash_books (name, createdAt) VALUES (?, 1)"), {book});
        for (auto file = files.begin(); file != files.end(); ++file) {
            FileFixture::write(program() + QLatin1Char('/') + file.key(), file.value());
        }
    }

    QString program() const { return AppPaths::programDir(); }

    QString bookName()
    {
        // Reopening makes the query read the database file that lies in the folder now, not one
        // opened before the swap. Were both books present, group_concat would join the names and
        // neither firm would match.
        DatabaseHelper::instance().close();
        return DatabaseHelper::instance()
            .database()
            .scalar(QStringLiteral("SELECT group_concat(name) FROM cash_books"))
            .toString();
    }

    bool isOldFirm()
    {
        // The folder kisi_2 belongs to the new firm and needs its own check, because firmFiles
        // would not notice it once it is empty.
        return bookName() == QLatin1String("Eski") && firmFiles(program()) == m_oldFiles &&
               !QFileInfo::exists(program() + QStringLiteral("/kisi_2"));
    }

    bool isNewFirm()
    {
        QMap<QString, QByteArray> expected = newFiles();
        // A restore leaves files that the archive does not have, so the whole new firm is 32
        // archive files plus this old one.
        expected.insert(QStringLiteral("kisi_1/yalniz-eski.pdf"), "yalnız eskide");
        return bookName() == QLatin1String("Yeni") && firmFiles(program()) == expected;
    }

    void expectNoWorkingPlaces()
    {
        for (const char* left : {".restore-yeni", ".restore-eski", ".restore-durum"}) {
            EXPECT_FALSE(QFileInfo::exists(program() + QLatin1Char('/') + QLatin1String(left)))
                << left;
        }
    }

    QTemporaryDir m_carried;
    QString m_archive;
    QMap<QString, QByteArray> m_oldFiles;
};

// Where the restore is killed: at a step (with its count), or at the n-th progress line the
// window would show; and what the next start must find.
enum class Expect { oldFirm, newFirm, either };
// With stopAt empty and atProgressLine 0 nothing kills the child, and it runs to its end. stopAt
// must not be null, since its first character is read.
struct KillCase {
    const char* label;
    const char* stopAt;  // a step of the restore, or empty
    int atProgressLine;  // kill on this progress line (1-based), or 0
    Expect expect;
};

class KilledRestore : public RestoreSwapTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledRestore, TheNextStartFindsTheOldFirmOrTheNewOneWhole)
{
    const KillCase& c = GetParam();
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(BuildPaths::binaryDir() + QStringLiteral("/tests/orvanta_restore_child"),
                {m_archive, QString::fromLatin1(c.stopAt)});
    ASSERT_TRUE(child.waitForStarted());
    int progressLines = 0;
    QByteArray last;
    bool killed = false;
    while (!killed && child.state() != QProcess::NotRunning) {
        // A complete line may already be buffered, and waiting for more data then could last the
        // full 30 seconds. A false return means silence or the child's end, and both leave the
        // loop.
        if (!child.canReadLine() && !child.waitForReadyRead(30000)) {
            break;
        }
        while (child.canReadLine()) {
            last = child.readLine().trimmed();
            if (last.startsWith("PROGRESS")) {
                ++progressLines;
            }
            if (last.startsWith("STOP") ||
                (c.atProgressLine && progressLines == c.atProgressLine)) {
                child.kill();  // SIGKILL: no handler, no clean-up runs
                killed = true;
                break;
            }
        }
    }
    // The child must be gone before recover works on the same folder.
    child.waitForFinished();
    if (c.stopAt[0]) {
        // Proves that the child reached the step instead of ending early. The count is cut off
        // first: "placed:16" is reported as "STOP placed".
        ASSERT_EQ(last, "STOP " + QByteArray(c.stopAt).split(':').first());
    }

    const RestoreSwap::Found found = RestoreSwap::recover(program());
    expectNoWorkingPlaces();
    const bool oldFirm = isOldFirm();
    const bool newFirm = !oldFirm && isNewFirm();
    EXPECT_TRUE(oldFirm || newFirm) << "books: " << bookName().toStdString();
    if (c.expect == Expect::oldFirm) {
        EXPECT_TRUE(oldFirm);
    } else if (c.expect == Expect::newFirm) {
        EXPECT_TRUE(newFirm);
    }
    // The start says what it did: rolled back to the old firm, or finished the new one.
    if (oldFirm && found != RestoreSwap::Found::nothing) {
        // An old firm may also come with Found::nothing, which the condition above lets through.
        EXPECT_EQ(found, RestoreSwap::Found::rolledBack);
    }
    if (newFirm) {
        EXPECT_NE(found, RestoreSwap::Found::rolledBack);
    }
    EXPECT_EQ(RestoreSwap::recoveryMessage(found).has_value(),
              found != RestoreSwap::Found::nothing);
}

// The outcome turns at "done": a kill at "database-in", with the new database already in place,
// still leads back to the old firm. A kill on a progress line is not tied to a step, so those
// cases accept either firm as long as it is whole.
INSTANTIATE_TEST_SUITE_P(
    Points, KilledRestore,
    ::testing::Values(KillCase{"WhileUnpacking", "unpacked:10", 0, Expect::oldFirm},
                      KillCase{"Unpacked", "sealed", 0, Expect::oldFirm},
                      KillCase{"SwapBegun", "swap", 0, Expect::oldFirm},
                      KillCase{"FirstFilePlaced", "placed:1", 0, Expect::oldFirm},
                      KillCase{"HalfTheFilesPlaced", "placed:16", 0, Expect::oldFirm},
                      KillCase{"AllFilesPlaced", "database", 0, Expect::oldFirm},
                      KillCase{"OldDatabaseAside", "database-aside", 0, Expect::oldFirm},
                      KillCase{"NewDatabaseIn", "database-in", 0, Expect::oldFirm},
                      KillCase{"Committed", "done", 0, Expect::newFirm},
                      KillCase{"CleanedUp", "cleaned", 0, Expect::newFirm},
                      KillCase{"AtTheFirstProgress", "", 1, Expect::either},
                      KillCase{"AtTheSecondProgress", "", 2, Expect::either},
                      KillCase{"NotKilled", "", 0, Expect::newFirm}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RestoreSwapTest, ANewDatabaseThatDoesNotOpenPutsTheOldFirmBack)
{
    RestoreSwap swap(program());
    swap.prepare();
    FileFixture::write(swap.stagedPath(QStringLiteral("kisi_1/a.pdf")), "yeni-a");
    FileFixture::write(swap.stagedPath(QStringLiteral("kisi_3/c.pdf")), "yeni-c");
    FileFixture::write(swap.stagedPath(QStringLiteral("mirvel.db")),
                       QByteArray(4096, 'x'));  // no database at all
    // The second list names kisi_3, the one folder among these files that the old firm does not
    // have.
    swap.seal({{QStringLiteral("kisi_1/a.pdf"), QStringLiteral("kisi_3/c.pdf"),
                QStringLiteral("mirvel.db")},
               {QStringLiteral("kisi_3")}});

    EXPECT_EQ(swap.placeFiles(), QStringList());
    // Shows that a new file really had replaced the old one, so the old firm found below is the
    // work of a roll-back.
    EXPECT_EQ(FileFixture::read(program() + QStringLiteral("/kisi_1/a.pdf")), "yeni-a");
    // placeDatabase itself must roll back before it throws: the checks that follow run before any
    // call to recover, which then finds nothing left to do.
    EXPECT_ANY_THROW(swap.placeDatabase(DatabaseHelper::instance()));

    expectNoWorkingPlaces();
    EXPECT_TRUE(isOldFirm());
    EXPECT_EQ(RestoreSwap::recover(program()), RestoreSwap::Found::nothing);
}

TEST_F(RestoreSwapTest, ARollBackCutShortIsTakenUpAgainWithoutLosingAnOldFile)
{
    RestoreSwap swap(program());
    swap.prepare();
    FileFixture::write(swap.stagedPath(QStringLiteral("kisi_1/a.pdf")), "yeni-a");
    FileFixture::write(swap.stagedPath(QStringLiteral("araclar/r.pdf")), "yeni-r");
    swap.seal({{QStringLiteral("kisi_1/a.pdf"), QStringLiteral("araclar/r.pdf")}, {}});
    swap.placeFiles();

    // A roll-back that stopped after putting one old file back: its new file went back into
    // the staging folder first, so the old one is never taken for a new one.
    const QString staged = swap.stagedPath(QStringLiteral("araclar/r.pdf"));
    ASSERT_TRUE(QFile::rename(program() + QStringLiteral("/araclar/r.pdf"), staged));
    ASSERT_TRUE(QFile::rename(program() + QStringLiteral("/.restore-eski/araclar/r.pdf"),
                              program() + QStringLiteral("/araclar/r.pdf")));

    // The folder is mixed now: araclar/r.pdf is old again, while kisi_1/a.pdf is still new with
    // its old copy set aside. Recovery has to take back the second and leave the first alone.
    EXPECT_EQ(RestoreSwap::recover(program()), RestoreSwap::Found::rolledBack);
    expectNoWorkingPlaces();
    EXPECT_TRUE(isOldFirm());
}

}  // namespace
