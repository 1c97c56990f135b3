#include "support/pipe_gate.h"

#include <QFile>

#include <chrono>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Long beside anything the tests wait for: only a window held on the pipe reaches it.
constexpr auto kLastResort = std::chrono::seconds(30);
}  // namespace

PipeGate::PipeGate(QString path, QByteArray bytes)
    : m_path(std::move(path)), m_bytes(std::move(bytes))
{
    QFile::remove(m_path);
    m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
    if (m_made) {
        m_feeder = std::thread([this] { feed(); });
    }
}

PipeGate::~PipeGate()
{
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_feeder.joinable()) {
        m_feeder.join();
    }
    QFile::remove(m_path);
}

void PipeGate::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_wake.notify_all();
}

void PipeGate::feed()
{
    const auto lastResort = std::chrono::steady_clock::now() + kLastResort;
    std::unique_lock lock(m_mutex);
    // Without a reader yet, opening to write fails at once: try again until one comes. Opened,
    // the reader waits for the bytes until the test lets them through.
    int fd = -1;
    while (true) {
        fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0 || errno != ENXIO || m_stopping ||
            std::chrono::steady_clock::now() > lastResort + kLastResort) {
            break;
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(2), [this] { return m_stopping; });
    }
    if (fd < 0) {
        return;
    }
    m_readerWaiting = true;
    m_wake.wait_until(lock, lastResort, [this] { return m_released; });
    lock.unlock();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    qsizetype written = 0;
    while (written < m_bytes.size()) {
        const ssize_t step =
            ::write(fd, m_bytes.constData() + written, size_t(m_bytes.size() - written));
        if (step <= 0) {
            break;
        }
        written += step;
    }
    // Told before the reader sees the end, so a reader done is a delivery told.
    m_delivered = written == m_bytes.size();
    ::close(fd);
}
