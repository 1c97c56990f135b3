/*
 * Prints the stack of one thread whenever its ticks stop coming. tick() stores the time in an
 * atomic, and a detached watcher compares it with the clock about every 2 ms. Past the threshold
 * the watcher prints scheduler figures and sends SIGUSR2 to the thread, whose handler prints its
 * own backtrace. The watcher is started once per process; stop() only pauses it through
 * g_watching.
 */
#include "stall_stacks.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

std::atomic<qint64> g_lastTickNs{0};
std::atomic<bool> g_started{false};
std::atomic<bool> g_watching{false};

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               SteadyClock::now().time_since_epoch())
        .count();
}

// Runs as a signal handler on the stalled thread, so it writes straight to the descriptor and
// avoids stdio and its locks.
void printStack(int)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    static const char end[] = "--\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, end, sizeof end - 1);
}

QByteArray readProc(const QByteArray& path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Time run and time waited for a processor, in ns.
std::pair<qint64, qint64> schedTimes(const QByteArray& task)
{
    const QList<QByteArray> parts = readProc(task + "/schedstat").split(' ');
    if (parts.size() < 2) {
        return {0, 0};
    }
    return {parts.at(0).toLongLong(), parts.at(1).toLongLong()};
}

char state(const QByteArray& task)
{
    const QByteArray stat = readProc(task + "/stat");
    // The name in parentheses may itself hold spaces or brackets, so the last one is sought: "12
    // (a b) S" gives 'S'.
    const int close = stat.lastIndexOf(')');
    return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
}

void watch(pthread_t window, QByteArray task, qint64 thresholdNs)
{
    std::pair<qint64, qint64> beforeStall = schedTimes(task);
    qint64 lastSample = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const qint64 now = nowNs();
        const qint64 gap = now - g_lastTickNs.load();
        if (!g_watching.load() || gap <= thresholdNs) {
            // Renewed until the threshold is passed, so the printed run and wait times count from
            // about that point, not from the stall's beginning.
            beforeStall = schedTimes(task);
            continue;
        }
        // Checks come every 2 ms, samples at least 8 ms apart.
        if (now - lastSample < 8'000'000) {
            continue;
        }
        lastSample = now;
        const auto [ran, waited] = schedTimes(task);
        std::fprintf(stderr, "== stall %lld ms: state %c, wchan %s, ran %.1f ms, waited %.1f ms\n",
                     gap / 1'000'000, state(task), readProc(task + "/wchan").constData(),
                     double(ran - beforeStall.first) / 1e6,
                     double(waited - beforeStall.second) / 1e6);
        std::fflush(stderr);
        pthread_kill(window, SIGUSR2);
    }
}

}  // namespace

void StallStacks::startIfAsked()
{
    const int thresholdMs = qEnvironmentVariableIntValue("ORVANTA_BENCH_STALL_STACKS");
    if (thresholdMs <= 0) {
        return;
    }
    // Renews the time before watching resumes; an old one would look like a stall.
    tick();
    g_watching.store(true);
    if (g_started.exchange(true)) {
        return;
    }
    // The first backtrace loads the unwinder; not inside a signal handler.
    void* warm[4];
    backtrace(warm, 4);
    struct sigaction action {};
    action.sa_handler = &printStack;
    // Lets interrupted system calls that can be restarted go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &action, nullptr);
    tick();
    // Takes the caller's thread id, which is why the start has to be called on the window's
    // thread.
    const QByteArray task = "/proc/self/task/" + QByteArray::number(qint64(syscall(SYS_gettid)));
    std::thread(watch, pthread_self(), task, qint64(thresholdMs) * 1'000'000).detach();
}

void StallStacks::tick()
{
    g_lastTickNs.store(nowNs(), std::memory_order_relaxed);
}

void StallStacks::stop()
{
    g_watching.store(false);
}
