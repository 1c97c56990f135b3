#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <string>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/image_readers.h"

namespace {

class ImageReadersTest : public UiTestEnvironment {};

// The image format plugins this Qt has.
QStringList imagePlugins()
{
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                      QStringLiteral("/imageformats"));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.so")}, QDir::Files)) {
        paths.append(folder.filePath(name));
    }
    return paths;
}

// Which of `plugins` the process has mapped, one path after the other.
std::string mapped(const QStringList& plugins)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = QString::fromLocal8Bit(maps.readAll());
    QStringList found;
    for (const QString& plugin : plugins) {
        if (text.contains(plugin)) {
            found.append(plugin);
        }
    }
    return found.join(QLatin1Char(' ')).toStdString();
}

}  // namespace

// Loaded on a thread aside, the plugins are there before a page needs them: the first search
// field with a clear button maps no plugin more on the window's thread.
TEST_F(ImageReadersTest, ThePluginsAreLoadedAsideBeforeTheFirstClearButton)
{
    const QStringList plugins = imagePlugins();
    ASSERT_FALSE(plugins.isEmpty());
    const std::string before = mapped(plugins);
    ASSERT_NE(before, plugins.join(QLatin1Char(' ')).toStdString())
        << "already loaded: the case would prove nothing";

    QPointer<QThread> thread = ImageReaders::loadAside();
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread.data(), QThread::currentThread());
    ASSERT_TRUE(thread->wait());
    const std::string aside = mapped(plugins);
    EXPECT_NE(aside, before);

    QLineEdit search;
    search.setClearButtonEnabled(true);
    search.setText(QStringLiteral("Ali"));
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    EXPECT_EQ(mapped(plugins), aside);
    // The thread is gone once done.
    EXPECT_TRUE(QTest::qWaitFor([&thread] { return thread.isNull(); }));
}
