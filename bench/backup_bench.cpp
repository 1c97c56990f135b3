#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "services/backup_archive_writer.h"
#include "utils/app_paths.h"

// The folder part of a full backup (every file of the program folder, deflated into a ZIP with
// times and permission bits) beside `zip -r` on the same folder in the same run. The target is
// at most 1.2x the tool; wall time is compared, as the tool runs as a child process.
// ORVANTA_BENCH_BACKUP_MB sets the folder's size (300 by default) for a quick run.
namespace {

const char* const kWords[] = {"hakediş", "fatura",   "teklif", "kasa",     "şantiye", "irsaliye",
                              "malzeme", "personel", "izin",   "sözleşme", "tutar",   "tarih"};

// A fixed-seed generator, so every run builds the same folder.
class Lcg {
public:
    quint32 next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_state >> 33);
    }

private:
    quint64 m_state = 20260305;
};

// Documents read like text and compress well; photos are noise and do not.
QByteArray documentBytes(Lcg& random, qsizetype size)
{
    QByteArray bytes("%PDF-1.7\n");
    while (bytes.size() < size) {
        bytes.append(kWords[random.next() % 12]).append(' ');
        bytes.append(QByteArray::number(random.next() % 100000))
            .append(random.next() % 9 ? ' ' : '\n');
    }
    bytes.truncate(size);
    return bytes;
}

QByteArray photoBytes(Lcg& random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i + 4 <= size; i += 4) {
        const quint32 value = random.next();
        memcpy(bytes.data() + i, &value, 4);
    }
    return bytes;
}

struct ProgramFolder {
    QTemporaryDir dir{QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("bench-XXXXXX"))};
    QString folder = dir.filePath(QStringLiteral("mirvel"));
    qint64 bytes = 0;

    ProgramFolder()
    {
        const qint64 target = qEnvironmentVariableIntValue("ORVANTA_BENCH_BACKUP_MB") > 0
                                  ? qEnvironmentVariableIntValue("ORVANTA_BENCH_BACKUP_MB")
                                  : 300;
        Lcg random;
        for (int n = 0; bytes < target * 1024 * 1024; ++n) {
            const bool photo = n % 5 < 2;
            const qsizetype size =
                20 * 1024 + qsizetype(random.next() % (photo ? 1536 : 512)) * 1024;
            const QString sub =
                photo ? QStringLiteral("site_photos") : QStringLiteral("kisi_%1").arg(n % 60);
            const QString name = photo ? QStringLiteral("santiye_%1.jpg").arg(n)
                                       : QStringLiteral("belge_%1.pdf").arg(n);
            QDir().mkpath(QDir(folder).filePath(sub));
            QFile file(QDir(folder).filePath(sub + QLatin1Char('/') + name));
            const QByteArray content =
                photo ? photoBytes(random, size) : documentBytes(random, size);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
                qFatal("the benchmark folder cannot be written");
            }
            bytes += size;
        }
    }

    QString archive(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

const ProgramFolder& programFolder()
{
    static const ProgramFolder folder;
    return folder;
}

void BM_BackupArchive(benchmark::State& state)
{
    const ProgramFolder& folder = programFolder();
    const QString archive = folder.archive("Orvanta_Yedek.zip");
    for (auto _ : state) {
        BackupArchiveWriter::write(archive, nullptr, folder.folder);
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes);
}

void BM_ZipRecursiveProcess(benchmark::State& state)
{
    const ProgramFolder& folder = programFolder();
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString archive = folder.archive("zip_r.zip");
    for (auto _ : state) {
        // zip would update an existing archive in place; each round starts without one.
        QFile::remove(archive);
        QProcess zip;
        zip.setWorkingDirectory(folder.folder);
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral(".")});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
            state.SkipWithError("zip failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes);
}

}  // namespace

BENCHMARK(BM_BackupArchive)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZipRecursiveProcess)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
