/*
 * Applies queued changes on one background thread, in the order they were added. add() queues and
 * wakes the thread, which takes the whole queue as a batch; two running counts, handed over and
 * done, tell flush() when to return.
 */
#include "utils/settings_writer.h"

// The thread may enter run() before this constructor ends, so the members it uses must be declared
// ahead of m_thread.
SettingsWriter::SettingsWriter(Apply apply) : m_apply(std::move(apply)), m_thread([this] { run(); })
{}

SettingsWriter::~SettingsWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SettingsWriter::add(Change change)
{
    {
        std::lock_guard lock(m_mutex);
        m_waiting.append(std::move(change));
        ++m_handedOver;
    }
    m_wake.notify_one();
}

void SettingsWriter::flush()
{
    std::unique_lock lock(m_mutex);
    // Changes added after this point are not waited for.
    const quint64 target = m_handedOver;
    m_written.wait(lock, [&] { return m_done >= target; });
}

void SettingsWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_ending || !m_waiting.isEmpty(); });
        // Waking with nothing queued means the end; changes still waiting are written first.
        if (m_waiting.isEmpty()) {
            return;
        }
        // Everything handed over while the last batch was written goes in one save.
        const QList<Change> batch = std::exchange(m_waiting, {});
        const quint64 upTo = m_handedOver;
        // Unlocked during the save so that add() does not wait for the disk.
        lock.unlock();
        m_apply(batch);
        lock.lock();
        // Not m_handedOver, which may have grown meanwhile: if a fourth change arrives while three
        // are saved, only 3 are done.
        m_done = upTo;
        m_written.notify_all();
    }
}
