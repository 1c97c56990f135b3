/*
 * Gives each host test a fresh window and registry and a short way to call a channel method by
 * name. SetUp opens the window before registering the plug-ins, which are handed a pointer to it;
 * call() finds the channel through the registry and invokes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "channel_registry.h"
#include "host_window.h"
#include "native_plugins.h"
#include "support/build_paths.h"

// A host window, hidden, with every native plug-in registered as the program does, its
// parts taken from the build's data folder.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<HostWindow>();
        ASSERT_TRUE(
            m_window->openWindow(QStringLiteral("Orvanta"), QPoint(10, 10), QSize(1280, 720)));
        registerNativePlugins(m_registry, m_window.get(), BuildPaths::dataDir());
    }
    // The window goes while the registry and its plug-ins still exist; they are destroyed later,
    // with the fixture's members.
    void TearDown() override { m_window.reset(); }

    OrvantaNativeChannel& channel(const char* name)
    {
        OrvantaNativeChannel* found = m_registry.channel(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    OrvantaChannelReply call(const char* name, const char* method,
                             const QVariantMap& arguments = {})
    {
        return channel(name).invoke(QString::fromLatin1(method), arguments);
    }

    ChannelRegistry m_registry;
    std::unique_ptr<HostWindow> m_window;
};
