#include "services/pdf_page_run.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PdfPageRun {

namespace {

// A running reader: its process and this side of the socket that is its standard input and
// output.
struct Reader {
    pid_t pid = -1;
    int socket = -1;
    QString program;
    qint64 memory = 0;
    int served = 0;
};

// Readers kept between files: a few, each for a number of files, so that what poppler leaves
// behind does not add up.
constexpr size_t kMostKept = 2;
constexpr int kMostServed = 100;
constexpr int kExecFailed = 127;

QMutex g_keptLock;
std::vector<Reader> g_kept;

std::optional<Reader> start(const QString& program, qint64 memory)
{
    const QByteArray path = QFile::encodeName(program);
    if (::access(path.constData(), X_OK) != 0) {
        return std::nullopt;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return std::nullopt;
    }
    // poppler says what it finds wrong in a file on its error stream; nobody reads it.
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const rlimit limit{rlim_t(memory), rlim_t(memory)};
    char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what may run between fork and exec in a program with threads.
        ::setrlimit(RLIMIT_AS, &limit);
        ::dup2(ends[1], STDIN_FILENO);
        ::dup2(ends[1], STDOUT_FILENO);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        ::execv(path.constData(), arguments);
        ::_exit(kExecFailed);
    }
    ::close(ends[1]);
    if (nowhere >= 0) {
        ::close(nowhere);
    }
    if (pid < 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    return Reader{pid, ends[0], program, memory, 0};
}

// Ends the reader's process and gives how it ended. One that closed its end is given a moment
// to end by itself, so that its own way of ending is told.
int end(Reader& reader, bool closedItsEnd = false)
{
    ::close(reader.socket);
    int status = 0;
    for (int waited = 0; closedItsEnd && waited < 200; ++waited) {
        if (::waitpid(reader.pid, &status, WNOHANG) == reader.pid) {
            return status;
        }
        ::usleep(10'000);
    }
    ::kill(reader.pid, SIGKILL);
    while (::waitpid(reader.pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A kept reader for the program and bound, or a new one.
std::optional<Reader> take(const QString& program, qint64 memory, bool* fresh)
{
    {
        const QMutexLocker locker(&g_keptLock);
        const auto found = std::find_if(g_kept.begin(), g_kept.end(), [&](const Reader& kept) {
            return kept.program == program && kept.memory == memory;
        });
        if (found != g_kept.end()) {
            const Reader reader = *found;
            g_kept.erase(found);
            *fresh = false;
            return reader;
        }
    }
    *fresh = true;
    return start(program, memory);
}

void keepOrEnd(Reader reader)
{
    ++reader.served;
    if (reader.served < kMostServed) {
        const QMutexLocker locker(&g_keptLock);
        if (g_kept.size() < kMostKept) {
            g_kept.push_back(reader);
            return;
        }
    }
    end(reader);
}

QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, sizeof bytes);
}

struct Frame {
    char kind = 0;
    QByteArray payload;
};

// Takes the whole frames off the front of `buffer`.
QList<Frame> takeFrames(QByteArray& buffer)
{
    QList<Frame> frames;
    qsizetype at = 0;
    while (buffer.size() - at >= kHeaderSize) {
        const auto* header = reinterpret_cast<const uchar*>(buffer.constData() + at);
        const qsizetype length = qsizetype(quint32(header[1]) << 24 | quint32(header[2]) << 16 |
                                           quint32(header[3]) << 8 | quint32(header[4]));
        if (buffer.size() - at - kHeaderSize < length) {
            break;
        }
        frames.append({char(header[0]), buffer.mid(at + kHeaderSize, length)});
        at += kHeaderSize + length;
    }
    buffer.remove(0, at);
    return frames;
}

enum class Step { Answered, Ended, PastBound };

struct Attempt {
    Step step = Step::Answered;
    Result result;
    // Whether the reader said anything before it ended.
    bool heard = false;
};

// One request to the reader and its answer, until its last frame, its end or a bound.
Attempt ask(Reader& reader, char mode, int dpi, const QByteArray& pdf, const Bounds& bounds,
            const std::function<void(QByteArray)>& onPage)
{
    Attempt attempt;
    const QDeadlineTimer fileDeadline(bounds.file);
    QDeadlineTimer pageDeadline(bounds.page);
    // Milliseconds left before a bound is passed; 0 when one is.
    const auto remaining = [&] {
        return int(std::max<qint64>(
            0, std::min(pageDeadline.remainingTime(), fileDeadline.remainingTime())));
    };
    const auto wait = [&](short events) {
        const int left = remaining();
        if (left == 0) {
            return false;
        }
        pollfd watched{reader.socket, events, 0};
        return ::poll(&watched, 1, left) >= 0 || errno == EINTR;
    };

    const QByteArray request = mode + bigEndian(quint32(dpi)) + bigEndian(quint32(pdf.size()));
    for (const QByteArray* part : {&request, &pdf}) {
        qsizetype sent = 0;
        while (sent < part->size()) {
            const ssize_t written = ::send(reader.socket, part->constData() + sent,
                                           size_t(part->size() - sent), MSG_NOSIGNAL);
            if (written > 0) {
                sent += written;
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                attempt.step = Step::Ended;
                return attempt;
            } else if (!wait(POLLOUT)) {
                attempt.step = Step::PastBound;
                return attempt;
            }
        }
    }

    QByteArray buffer;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::recv(reader.socket, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            attempt.step = Step::Ended;
            return attempt;
        }
        if (got > 0) {
            attempt.heard = true;
            buffer.append(chunk, got);
            for (Frame& frame : takeFrames(buffer)) {
                switch (frame.kind) {
                case kDone:
                    return attempt;
                case kLocked:
                    attempt.result.outcome = Outcome::Locked;
                    return attempt;
                case kDamaged:
                    attempt.result.outcome = Outcome::Damaged;
                    return attempt;
                case kPageFailed:
                    attempt.result.outcome = Outcome::PageFailed;
                    attempt.result.failedPage = frame.payload.toInt();
                    return attempt;
                case kPageCount:
                    pageDeadline.setRemainingTime(bounds.page);
                    break;
                default:
                    if (frame.kind == mode) {
                        pageDeadline.setRemainingTime(bounds.page);
                        ++attempt.result.pages;
                        onPage(std::move(frame.payload));
                    }
                    break;
                }
            }
            continue;
        }
        if (!wait(POLLIN)) {
            attempt.step = Step::PastBound;
            return attempt;
        }
    }
}

}  // namespace

Result run(const QString& program, char mode, int dpi, const QByteArray& pdf, const Bounds& bounds,
           const std::function<void(QByteArray)>& onPage)
{
    for (;;) {
        bool fresh = true;
        std::optional<Reader> reader = take(program, bounds.memory, &fresh);
        if (!reader) {
            return {Outcome::NotStarted, 0, 0};
        }
        const Attempt attempt = ask(*reader, mode, dpi, pdf, bounds, onPage);
        switch (attempt.step) {
        case Step::Answered:
            keepOrEnd(*reader);
            return attempt.result;
        case Step::PastBound:
            end(*reader);
            return {Outcome::TooHeavy, attempt.result.pages, 0};
        case Step::Ended:
            break;
        }
        const int status = end(*reader, true);
        // A kept reader that ended while it waited is not this file's doing: a new one reads it.
        if (!fresh && !attempt.heard) {
            continue;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == kExecFailed) {
            return {Outcome::NotStarted, 0, 0};
        }
        // Out of memory poppler aborts, or the system kills it: past the bound. Any other end
        // is a file poppler could not read.
        const bool starved =
            WIFSIGNALED(status) && (WTERMSIG(status) == SIGABRT || WTERMSIG(status) == SIGKILL);
        return {starved ? Outcome::TooHeavy : Outcome::Damaged, attempt.result.pages, 0};
    }
}

}  // namespace PdfPageRun
