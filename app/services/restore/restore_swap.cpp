/*
 * Moves staged files into the program folder by renames that can be undone after a crash.
 * prepare() and seal() build the staging folder and its plan; placeFiles(), placeDatabase(),
 * commit() and cleanUp() then follow in that order, with rollBack() as the way back until
 * commit(). The state file carries the decision: absent means no swap is under way, "swap" means
 * undo, "done" means only clean-up is left. Since all but the folder path lives on disk, another
 * instance, or recover() at the next start, can carry on.
 */
#include "services/restore/restore_swap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "db/database_helper.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"

namespace {

const QString kFilesFolder = QStringLiteral("files");
const QString kPlanName = QStringLiteral("plan");
const QByteArray kSwapping("swap");
const QByteArray kDone("done");
// A plan line is a mark and a path relative to the program folder, such as "f a/b.txt" or "d a".
const QByteArray kFileLine("f ");
const QByteArray kFolderLine("d ");
const QString kStaleCompanions[] = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                    QStringLiteral("-shm")};

std::function<void(const QString&)>& stepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether anything, a dangling link included, is at the path.
bool present(const QString& path)
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

void moveOrThrow(const QString& from, const QString& to)
{
    if (::rename(native(from).constData(), native(to).constData()) != 0) {
        throw AppError(QStringLiteral("Dosya taşınamadı: %1 → %2 (%3)")
                           .arg(from, to, QString::fromLocal8Bit(strerror(errno))));
    }
}

// A rename is lasting once its folder is on the disk.
void syncFolder(const QString& folder)
{
    // Failure is ignored here, as the aside folder need not exist when nothing was replaced.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// One sync for everything written below the folder, in place of one per file.
void syncFileSystem(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        const QString error = QString::fromLocal8Bit(strerror(errno));
        if (fd >= 0) {
            ::close(fd);
        }
        throw AppError(QStringLiteral("Dosyalar diske yazılamadı: %1 (%2)").arg(folder, error));
    }
    ::close(fd);
}

void removeTree(const QString& path)
{
    if (present(path)) {
        QDir(path).removeRecursively();
    }
}

}  // namespace

RestoreSwap::RestoreSwap(QString programDir) : m_programDir(QDir::cleanPath(programDir)) {}

QString RestoreSwap::stagingDir() const
{
    return m_programDir + QLatin1Char('/') + StorageLayout::kRestoreStaging;
}

QString RestoreSwap::asideDir() const
{
    return m_programDir + QLatin1Char('/') + StorageLayout::kRestoreAside;
}

QString RestoreSwap::statePath() const
{
    return m_programDir + QLatin1Char('/') + StorageLayout::kRestoreState;
}

QString RestoreSwap::planPath() const
{
    return stagingDir() + QLatin1Char('/') + kPlanName;
}

QString RestoreSwap::stagedPath(const QString& relative) const
{
    return stagingDir() + QLatin1Char('/') + kFilesFolder + QLatin1Char('/') + relative;
}

QString RestoreSwap::target(const QString& relative) const
{
    return m_programDir + QLatin1Char('/') + relative;
}

QString RestoreSwap::aside(const QString& relative) const
{
    return asideDir() + QLatin1Char('/') + relative;
}

void RestoreSwap::prepare()
{
    // Without a state file, leftover folders belong to no open swap and may be thrown away; with
    // one, the aside folder may hold the only copy of the old files.
    if (present(statePath())) {
        // Only a start may set an interrupted swap right, before the database opens.
        throw AppError(QStringLiteral(
            "Önceki bir geri yükleme yarım kaldı; programı kapatıp yeniden açın, sonra tekrar "
            "deneyin."));
    }
    discard();
    if (!QDir().mkpath(stagingDir() + QLatin1Char('/') + kFilesFolder)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + stagingDir());
    }
}

// Walks the parent folders without following links. For "a/b/c.txt" it looks at a, then a/b, then
// the target, which may be missing, a file or a link, but not a folder. Missing parents pass and
// are not put in `checked`, so they are looked at again once they exist.
bool RestoreSwap::canPlace(const QString& relative, QSet<QString>& checked) const
{
    const QStringList steps = relative.split(QLatin1Char('/'));
    QString path = m_programDir;
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        path += QLatin1Char('/') + steps[i];
        if (checked.contains(path)) {
            continue;
        }
        struct stat info {};
        if (::lstat(native(path).constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return false;  // a link or a file on the way
            }
            checked.insert(path);
        }
    }
    struct stat info {};
    return ::lstat(native(target(relative)).constData(), &info) != 0 || !S_ISDIR(info.st_mode);
}

// The order of both lists matters: placeFiles() makes folders one level at a time, so parents come
// first, and rollBack() walks the lists backwards.
void RestoreSwap::seal(const Plan& plan)
{
    QByteArray text;
    for (const QString& folder : plan.newFolders) {
        text += kFolderLine + folder.toUtf8() + '\n';
    }
    for (const QString& file : plan.files) {
        text += kFileLine + file.toUtf8() + '\n';
    }
    QFile out(planPath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
        !out.flush()) {
        throw AppError(
            QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(planPath(), out.errorString()));
    }
    out.close();
    // Covers the staged files along with the plan. placeFiles() must not start earlier, or a crash
    // could leave renamed files without their contents.
    syncFileSystem(stagingDir());
}

// Only for use while no state file exists, because it deletes the files set aside too.
void RestoreSwap::discard()
{
    removeTree(stagingDir());
    removeTree(asideDir());
}

std::optional<RestoreSwap::Plan> RestoreSwap::readPlan() const
{
    QFile in(planPath());
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Plan plan;
    // Lines with neither mark are skipped, which covers the empty piece after the last line break.
    for (const QByteArray& line : in.readAll().split('\n')) {
        if (line.startsWith(kFileLine)) {
            plan.files.append(QString::fromUtf8(line.mid(kFileLine.size())));
        } else if (line.startsWith(kFolderLine)) {
            plan.newFolders.append(QString::fromUtf8(line.mid(kFolderLine.size())));
        }
    }
    return plan;
}

void RestoreSwap::writeState(const QString& state)
{
    // QSaveFile writes a temporary file and renames it in commit(), so a crash leaves the old
    // state or the new one, never half a word.
    QSaveFile out(statePath());
    const QByteArray bytes = state.toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        throw AppError(
            QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(statePath(), out.errorString()));
    }
    syncFolder(m_programDir);
}

QStringList RestoreSwap::placeFiles(const std::function<void(int, int)>& progress)
{
    const std::optional<Plan> plan = readPlan();
    if (!plan) {
        throw AppError(QStringLiteral("Geri yükleme planı okunamadı: ") + planPath());
    }
    // Must come before the first change to the program folder: recover() takes a missing state as
    // proof that nothing is left to undo.
    writeState(QString::fromLatin1(kSwapping));
    reachStep(QStringLiteral("swap"));
    for (const QString& folder : plan->newFolders) {
        // The result is not checked: if the folder is still missing, the renames into it fail and
        // placeOne() reports those files.
        QDir().mkdir(target(folder));
    }
    QStringList files = plan->files;
    files.removeAll(StorageLayout::kDatabase);
    QStringList notPlaced;
    QSet<QString> checked;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!placeOne(files[i], checked)) {
            notPlaced.append(files[i]);
        }
        if (progress) {
            progress(int(i + 1), int(files.size()));
        }
        reachStep(QStringLiteral("placed"));
    }
    syncFileSystem(m_programDir);
    return notPlaced;
}

// Moves the old file aside, then the new one in. When the second move fails, the old file is moved
// back and the new one stays in staging, which rollBackOne() reads as not placed.
bool RestoreSwap::placeOne(const QString& relative, QSet<QString>& checked)
{
    if (!canPlace(relative, checked)) {
        return false;
    }
    const QString to = target(relative);
    const QString old = aside(relative);
    const bool replaces = present(to);
    if (replaces && (!QDir().mkpath(QFileInfo(old).path()) ||
                     ::rename(native(to).constData(), native(old).constData()) != 0)) {
        return false;
    }
    if (::rename(native(stagedPath(relative)).constData(), native(to).constData()) != 0) {
        if (replaces) {
            ::rename(native(old).constData(), native(to).constData());
        }
        return false;
    }
    return true;
}

// Swaps the database and reopens it through the helper, so that a file that will not open is
// noticed while the old one is still aside. A failure after the close undoes the whole swap, the
// files of placeFiles() included, before the error is passed on.
void RestoreSwap::placeDatabase(DatabaseHelper& helper)
{
    const QString database = StorageLayout::kDatabase;
    helper.close();
    reachStep(QStringLiteral("database"));
    try {
        // The connection closed cleanly, so its journal, if any is left, holds nothing.
        for (const QString& companion : kStaleCompanions) {
            QFile::remove(target(database) + companion);
        }
        if (present(target(database))) {
            if (!QDir().mkpath(asideDir())) {
                throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + asideDir());
            }
            moveOrThrow(target(database), aside(database));
        }
        reachStep(QStringLiteral("database-aside"));
        moveOrThrow(stagedPath(database), target(database));
        reachStep(QStringLiteral("database-in"));
        helper.database();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The new file may be open by now and must be closed before it is moved away.
        helper.close();
        rollBack();
        std::rethrow_exception(failure);
    }
}

void RestoreSwap::commit()
{
    // The database's moves reach the disk before the state that keeps them.
    syncFolder(m_programDir);
    syncFolder(asideDir());
    syncFolder(QFileInfo(stagedPath(StorageLayout::kDatabase)).path());
    // The point of no return: from "done" on, recover() cleans up and no longer undoes.
    writeState(QString::fromLatin1(kDone));
    reachStep(QStringLiteral("done"));
}

void RestoreSwap::cleanUp()
{
    // The state goes last, so that an interrupted clean-up is finished at the next start.
    removeTree(asideDir());
    removeTree(stagingDir());
    QFile::remove(statePath());
    syncFolder(m_programDir);
    reachStep(QStringLiteral("cleaned"));
}

// Works from any point of the swap, since each plan entry is judged by where its files lie, not by
// how far the run got. The database connection must be closed. An error on the way leaves the
// state file in place, so the next start tries again. Folders go in reverse order, a/b before a.
void RestoreSwap::rollBack()
{
    if (const std::optional<Plan> plan = readPlan()) {
        for (qsizetype i = plan->files.size() - 1; i >= 0; --i) {
            rollBackOne(plan->files[i]);
        }
        for (qsizetype i = plan->newFolders.size() - 1; i >= 0; --i) {
            QDir().rmdir(target(plan->newFolders[i]));  // only when it stayed empty
        }
    } else {
        // Without its plan, everything set aside still goes back.
        QStringList old;
        // The names are gathered before any move, because the moves change the tree being walked.
        QDirIterator found(asideDir(), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) {
            old.append(found.next().mid(asideDir().size() + 1));
        }
        for (const QString& relative : old) {
            moveOrThrow(aside(relative), target(relative));
        }
    }
    syncFileSystem(m_programDir);
    // The old firm is whole again. The state goes before the working folders: what they
    // still hold is only new files, which a later start may throw away without a plan.
    QFile::remove(statePath());
    syncFolder(m_programDir);
    removeTree(asideDir());
    removeTree(stagingDir());
}

// Each step leaves a state that this reads right when run again after an interruption: a new
// file goes back into the staging folder (not deleted), then the old one comes back.
void RestoreSwap::rollBackOne(const QString& relative)
{
    const QString placed = target(relative);
    const QString staged = stagedPath(relative);
    // Gone from staging and present at the target means placed. While the new file is still in
    // staging, whatever is at the target is the old one and stays.
    if (!present(staged) && present(placed)) {
        if (relative == StorageLayout::kDatabase) {
            // The journal beside the database is the new one's, never to be replayed into
            // the old file.
            for (const QString& companion : kStaleCompanions) {
                QFile::remove(placed + companion);
            }
        }
        QDir().mkpath(QFileInfo(staged).path());
        moveOrThrow(placed, staged);
    }
    // Also covers a stop between the two renames, when the old file is aside and the target is
    // empty.
    if (present(aside(relative))) {
        moveOrThrow(aside(relative), placed);
    }
}

RestoreSwap::Found RestoreSwap::recover(const QString& programDir)
{
    RestoreSwap swap(programDir);
    QFile state(swap.statePath());
    if (state.open(QIODevice::ReadOnly)) {
        const QByteArray reached = state.readAll().trimmed();
        state.close();
        if (reached == kDone) {
            swap.cleanUp();
            return Found::finished;
        }
        // Any content other than "done" is undone, an empty file included.
        swap.rollBack();
        return Found::rolledBack;
    }
    // Also reached when a rollback was cut off after it removed the state, with only new files
    // left over.
    if (present(swap.stagingDir()) || present(swap.asideDir())) {
        // Nothing is set aside before the state is written: the firm was never touched.
        swap.discard();
        return Found::rolledBack;
    }
    return Found::nothing;
}

std::optional<QString> RestoreSwap::recoveryMessage(Found found)
{
    switch (found) {
    case Found::rolledBack:
        return QStringLiteral(
            "Yarıda kalan bir geri yükleme geri alındı; verileriniz yedekten önceki hâliyle "
            "duruyor.");
    case Found::finished:
        return QStringLiteral("Yarıda kalan bir geri yükleme tamamlandı; yedekteki veriler yüklü.");
    case Found::nothing:
        break;
    }
    return std::nullopt;
}

// An exception from the hook acts like a failure at that step: thrown at "database-aside", it
// makes placeDatabase() roll back.
void RestoreSwap::reachStep(const QString& step)
{
    if (stepHook()) {
        stepHook()(step);
    }
}

void RestoreSwap::setStepHookForTesting(std::function<void(const QString& step)> hook)
{
    stepHook() = std::move(hook);
}
