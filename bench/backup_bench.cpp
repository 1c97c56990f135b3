#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoroTask>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "big_firm.h"
#include "db/database_helper.h"
#include "services/backup_service.h"
#include "utils/memory_preference_store.h"

// A full backup and a restore of the big firm with its 57,224 files, each beside the plain tool
// on the same data in the same run: the backup beside `zip -r` of the program folder (target: at
// most 1.3x), the restore onto a computer without the firm beside `unzip` of the same archive
// into an empty folder (target: at most 3x). Wall time is compared, as the tools run as child
// processes. While the program works, a 10 ms timer on its event loop records the longest wait
// between two of its ticks ("loop_gap_ms", target under 100), beside the same watch over an idle
// loop (BM_IdleLoopGap), which shows what a loaded machine adds by itself.
// ORVANTA_BENCH_FILES_DIVISOR thins the files out for a quick run; ORVANTA_BENCH_DIR names the
// folder the firm is written to (a per-user cache folder by default, not a RAM-backed one).
namespace {

// The longest time the event loop went without running its timer while it was watched.
class LoopWatch {
public:
    LoopWatch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    qint64 longestGapMs()
    {
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

QString benchRoot()
{
    QString root = qEnvironmentVariable("ORVANTA_BENCH_DIR");
    if (root.isEmpty()) {
        root = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                   .filePath(QStringLiteral("orvanta-bench"));
    }
    QDir().mkpath(root);
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return root;
}

// Points the program at a home folder, as on another computer or user.
void useHome(const QString& home)
{
    const QByteArray path = home.toUtf8();
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_DOCUMENTS_DIR", path + "/Documents");
    qputenv("XDG_RUNTIME_DIR", path + "/run");
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DatabaseHelper::instance().close();
}

bool runTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// The big firm's database copied into a program folder of its own, with its files, and one
// archive of it made by the program.
class FirmWithFiles {
public:
    FirmWithFiles()
    {
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        const QString source = BigFirm::instance().filePath();
        DatabaseHelper::instance().close();
        useHome(m_home);
        const QString programDir = m_home + QStringLiteral("/Documents/mirvel");
        QDir().mkpath(programDir);
        if (!QFile::copy(source, programDir + QStringLiteral("/mirvel.db"))) {
            qFatal("the big firm cannot be copied");
        }
        const int divisor = qMax(1, qEnvironmentVariableIntValue("ORVANTA_BENCH_FILES_DIVISOR"));
        m_files = BigFirm::writeFiles(DatabaseHelper::instance().database(), programDir, divisor);
        DatabaseHelper::instance().close();
        m_archive = backUp();
        QFile::rename(m_archive, m_dir.filePath(QStringLiteral("firma.zip")));
        m_archive = m_dir.filePath(QStringLiteral("firma.zip"));
    }

    const QString& home() const { return m_home; }
    QString programDir() const { return m_home + QStringLiteral("/Documents/mirvel"); }
    const QString& archive() const { return m_archive; }
    const BigFirm::Files& files() const { return m_files; }
    QString scratch(const QString& name) const { return m_dir.filePath(name); }

    // A full backup by the program, as the settings screen starts it.
    static QString backUp() { return QCoro::waitFor(BackupService::createBackup()); }
    // A restore by the program, as the settings screen starts it.
    static QStringList restore(const QString& archive)
    {
        return QCoro::waitFor(BackupService::restoreBackup(archive));
    }

private:
    QTemporaryDir m_dir{QDir(benchRoot()).filePath(QStringLiteral("firma-XXXXXX"))};
    QString m_home = m_dir.filePath(QStringLiteral("home"));
    BigFirm::Files m_files;
    QString m_archive;
};

FirmWithFiles& firm()
{
    static FirmWithFiles firm;
    return firm;
}

// The tools' mean times in this run, for the ratios beside the program's figures.
double g_zipSeconds = 0;
double g_unzipSeconds = 0;

void setRatio(benchmark::State& state, const char* name, double seconds, double toolSeconds)
{
    if (toolSeconds > 0 && state.iterations() > 0) {
        state.counters[name] = seconds / double(state.iterations()) / toolSeconds;
    }
}

void countFiles(benchmark::State& state)
{
    state.counters["files"] = firm().files().count;
    state.counters["MB"] = double(firm().files().bytes) / (1024 * 1024);
}

void BM_FirmBackup(benchmark::State& state)
{
    FirmWithFiles& data = firm();
    useHome(data.home());
    qint64 gap = 0;
    double total = 0;
    for (auto _ : state) {
        // The running program has its database open when the user asks for a backup.
        DatabaseHelper::instance().database();
        QElapsedTimer clock;
        clock.start();
        LoopWatch watch;
        const QString archive = FirmWithFiles::backUp();
        gap = qMax(gap, watch.longestGapMs());
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        QFile::remove(archive);
    }
    countFiles(state);
    setRatio(state, "x_zip_r", total, g_zipSeconds);
    state.counters["loop_gap_ms"] = double(gap);
}

void BM_FirmZipRecursive(benchmark::State& state)
{
    FirmWithFiles& data = firm();
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString archive = data.scratch(QStringLiteral("zip_r.zip"));
    double total = 0;
    for (auto _ : state) {
        // zip would update an existing archive in place; each round starts without one.
        QFile::remove(archive);
        QElapsedTimer clock;
        clock.start();
        if (!runTool(QStringLiteral("zip"),
                     {QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral(".")},
                     data.programDir())) {
            state.SkipWithError("zip failed");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_zipSeconds = total / double(state.iterations());
    QFile::remove(archive);
    countFiles(state);
}

void BM_FirmRestore(benchmark::State& state)
{
    FirmWithFiles& data = firm();
    qint64 gap = 0;
    double total = 0;
    for (auto _ : state) {
        // Each round restores onto a computer that has never held the firm.
        QTemporaryDir other(data.scratch(QStringLiteral("diger-XXXXXX")));
        useHome(other.path());
        QElapsedTimer clock;
        clock.start();
        LoopWatch watch;
        const QStringList unwritten = FirmWithFiles::restore(data.archive());
        gap = qMax(gap, watch.longestGapMs());
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        if (!unwritten.isEmpty()) {
            state.SkipWithError("entries were not restored");
        }
        DatabaseHelper::instance().close();
    }
    useHome(data.home());
    countFiles(state);
    setRatio(state, "x_unzip", total, g_unzipSeconds);
    state.counters["loop_gap_ms"] = double(gap);
}

void BM_FirmUnzip(benchmark::State& state)
{
    FirmWithFiles& data = firm();
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        QTemporaryDir other(data.scratch(QStringLiteral("unzip-XXXXXX")));
        QElapsedTimer clock;
        clock.start();
        if (!runTool(QStringLiteral("unzip"),
                     {QStringLiteral("-q"), data.archive(), QStringLiteral("-d"), other.path()},
                     other.path())) {
            state.SkipWithError("unzip failed");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_unzipSeconds = total / double(state.iterations());
    countFiles(state);
}

// The same watch over an event loop with nothing to do, for as long as a backup takes: what
// the machine's own load adds to the gaps above.
void BM_IdleLoopGap(benchmark::State& state)
{
    qint64 gap = 0;
    for (auto _ : state) {
        LoopWatch watch;
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(10), &loop, &QEventLoop::quit);
        loop.exec();
        gap = qMax(gap, watch.longestGapMs());
    }
    state.counters["loop_gap_ms"] = double(gap);
}

}  // namespace

BENCHMARK(BM_IdleLoopGap)->Unit(benchmark::kMillisecond)->Iterations(3);
// Each tool runs before the program's work that it is compared with.
BENCHMARK(BM_FirmZipRecursive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirmBackup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirmUnzip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirmRestore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
