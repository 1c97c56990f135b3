/*
 * Exercises settings that are read from memory at once and written to disk behind the caller's
 * back. The store tests point QSettings at a temporary folder, change values through the store,
 * and read the result through a separate QSettings or a second store. The writer test replaces the
 * disk with a callback it can hold still, so it can show that callers go on while a save is stuck.
 * In both, flush or the end of the store is the point after which the saved state may be checked.
 */
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "utils/settings_preference_store.h"
#include "utils/settings_writer.h"

namespace {

// The user's settings file in a folder of the test's own.
class SettingsPreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the user's real settings are
        // not touched.
        ASSERT_TRUE(m_folder.isValid());
        // Applies only to QSettings objects made later, so it has to precede every store and every
        // onDisk().
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }

    static QSettings onDisk()
    {
        return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                QStringLiteral("Orvanta")};
    }

    QTemporaryDir m_folder;
};

TEST_F(SettingsPreferenceStoreTest, AChangeIsReadAtOnceAndReachesTheFileInTheOrderMade)
{
    {
        // The inner scope ends this object, which writes its values out before the store is made
        // and reads the file.
        QSettings earlier = onDisk();
        earlier.setValue(QStringLiteral("kept"), QStringLiteral("önceki"));
        earlier.setValue(QStringLiteral("group/old"), 1);
    }
    SettingsPreferenceStore store;
    EXPECT_EQ(store.getString(QStringLiteral("kept")), QStringLiteral("önceki"));

    store.setInt(QStringLiteral("count"), 1);
    store.setInt(QStringLiteral("count"), 2);
    store.setStringList(QStringLiteral("recents"),
                        {QStringLiteral("kasa"), QStringLiteral("cari")});
    store.setBool(QStringLiteral("group/new"), true);
    // Takes away the whole group: group/old from the file as well as group/new, set a moment ago.
    store.remove(QStringLiteral("group"));
    store.setString(QStringLiteral("gone"), QStringLiteral("x"));
    store.remove(QStringLiteral("gone"));

    // Read from the store's own copy before anything need be on disk.
    EXPECT_EQ(store.getInt(QStringLiteral("count")), 2);
    EXPECT_EQ(store.getStringList(QStringLiteral("recents")),
              QStringList({QStringLiteral("kasa"), QStringLiteral("cari")}));
    EXPECT_FALSE(store.contains(QStringLiteral("group/old")));
    EXPECT_FALSE(store.contains(QStringLiteral("group/new")));
    EXPECT_FALSE(store.contains(QStringLiteral("gone")));

    // Waits for the pending changes, so the fresh QSettings below sees them in the file.
    store.flush();
    QSettings file = onDisk();
    EXPECT_EQ(file.value(QStringLiteral("count")).toInt(), 2);
    EXPECT_EQ(file.value(QStringLiteral("kept")).toString(), QStringLiteral("önceki"));
    EXPECT_EQ(file.value(QStringLiteral("recents")).toStringList(),
              QStringList({QStringLiteral("kasa"), QStringLiteral("cari")}));
    // Just count, kept and recents: neither the group nor "gone" may have come back on disk.
    EXPECT_EQ(file.allKeys().size(), 3) << file.allKeys().join(u' ').toStdString();
}

TEST_F(SettingsPreferenceStoreTest, WhatWaitsIsWrittenWhenTheStoreEnds)
{
    {
        // No flush here: the end of the scope alone has to get all changes written before `next`
        // reads the file.
        SettingsPreferenceStore store;
        for (int i = 0; i < 300; ++i) {
            store.setInt(QStringLiteral("visit"), i);
        }
        store.setBool(QStringLiteral("onboarding_seen"), true);
    }
    const SettingsPreferenceStore next;
    EXPECT_EQ(next.getInt(QStringLiteral("visit")), 299);
    EXPECT_EQ(next.getBool(QStringLiteral("onboarding_seen")), true);
}

TEST(SettingsWriterTest, TheCallerGoesOnWhileTheDiskWaitsAndChangesKeepTheirOrder)
{
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> batches = 0;
    // Plain variables written on the writer's thread. They are read only after flush has returned,
    // and that ordering is what makes the reads sound.
    std::thread::id writerThread;
    QStringList written;
    SettingsWriter writer([&](const QList<SettingsWriter::Change>& changes) {
        writerThread = std::this_thread::get_id();
        // The first save is held, as a disk busy writing back a large file would hold it.
        if (batches++ == 0) {
            entered.set_value();
            released.wait();
        }
        for (const auto& change : changes) {
            written << change.key + QLatin1Char('=') +
                           (change.value ? change.value->toString() : QStringLiteral("-"));
        }
    });

    writer.add({QStringLiteral("a"), QVariant(1)});
    // Once the callback has been entered, a=1 is known to be in the first batch alone, and
    // whatever is added from here on has to wait for the second.
    entered.get_future().wait();
    // Handed over while the first save waits: they do not wait for it.
    for (int i = 2; i <= 5; ++i) {
        writer.add({QStringLiteral("a"), QVariant(i)});
    }
    // A change without a value is a removal, recorded as "-" by the callback.
    writer.add({QStringLiteral("a"), std::nullopt});
    // Runs on its own thread, because flush blocks until the held save is released and that
    // happens further down in this one.
    auto flushed = std::async(std::launch::async, [&] { writer.flush(); });
    // The flush must still be waiting: the first save is held and later changes are pending.
    EXPECT_EQ(flushed.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);

    release.set_value();
    flushed.get();
    EXPECT_NE(writerThread, std::this_thread::get_id());
    EXPECT_EQ(written,
              QStringList({QStringLiteral("a=1"), QStringLiteral("a=2"), QStringLiteral("a=3"),
                           QStringLiteral("a=4"), QStringLiteral("a=5"), QStringLiteral("a=-")}));
    // What came while the first save waited went in one save after it.
    EXPECT_EQ(batches.load(), 2);
}

}  // namespace
