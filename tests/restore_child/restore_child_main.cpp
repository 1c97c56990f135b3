// A restore in a process of its own, for the test that kills it half-way. Restores the archive
// into the program folder under the HOME it was given, as the program does, and prints what it
// reaches: "PROGRESS <done> <total>" as the window would hear it, then "DONE" or "FAILED".
// Given a step of the restore (see RestoreSwap), and optionally after how many times it is
// reached ("placed:5"), it prints "STOP <step>" there and waits for its end.
#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <cstdio>
#include <exception>
#include <memory>

#include <unistd.h>

#include "services/backup_activity.h"
#include "services/backup_service.h"
#include "services/restore/restore_swap.h"
#include "utils/memory_preference_store.h"

namespace {

void say(const QByteArray& line)
{
    std::fputs(QByteArray(line + '\n').constData(), stdout);
    std::fflush(stdout);
}

QCoro::Task<QString> restore(QString archive)
{
    try {
        co_await BackupService::restoreBackup(archive);
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
    const QString stopAt = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString stopStep = stopAt.section(QLatin1Char(':'), 0, 0);
    const int stopCount = qMax(1, stopAt.section(QLatin1Char(':'), 1, 1).toInt());
    int reached = 0;
    RestoreSwap::setStepHookForTesting([&](const QString& step) {
        if (step == stopStep && ++reached == stopCount) {
            say("STOP " + step.toUtf8());
            for (;;) {
                ::pause();
            }
        }
    });
    QObject::connect(
        &BackupActivity::instance(), &BackupActivity::progressed, &application,
        [](int done, int total) {
            say("PROGRESS " + QByteArray::number(done) + ' ' + QByteArray::number(total));
        });
    const QString failure = QCoro::waitFor(restore(QString::fromLocal8Bit(argv[1])));
    say(failure.isEmpty() ? QByteArray("DONE") : "FAILED " + failure.toUtf8());
    return failure.isEmpty() ? 0 : 1;
}
