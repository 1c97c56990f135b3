#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Puts preference changes on disk from a thread of its own, in the order they were made. Writing
// the settings file waits for the disk (its save syncs the file), which must never hold the
// window: the window hands each change over and goes on at once.
class SettingsWriter {
public:
    // One change: a value to store, or none to remove the key.
    struct Change {
        QString key;
        std::optional<QVariant> value;
    };
    // Puts a batch of changes on disk; called on the writer's thread only.
    using Apply = std::function<void(const QList<Change>&)>;

    explicit SettingsWriter(Apply apply);
    // Writes what is still waiting, then ends the thread.
    ~SettingsWriter();

    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void add(Change change);
    // Returns once every change handed over so far is on disk.
    void flush();

private:
    void run();

    Apply m_apply;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    QList<Change> m_waiting;
    quint64 m_handedOver = 0;
    quint64 m_done = 0;
    bool m_ending = false;
    std::thread m_thread;
};
