// The built program with the real application library, on a private X server, closed as a
// desktop closes it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "support/build_paths.h"
#include "widgets/after_first_frame.h"
#include "support/x_desktop.h"

namespace {

const QString kTitle = QStringLiteral("Orvanta");

struct StartCase {
    const char* label;
    // Writes the stored settings of the case; `heldPort` is held by another socket.
    std::function<void(QSettings& settings, int heldPort)> store;
    // What the started program must have done in the home folder before it is closed.
    std::function<bool(const QDir& home)> done = {};
};

// A backup archive written at start-up: a ZIP file in the program folder's backups.
bool wroteAutomaticBackup(const QDir& home)
{
    const QDir backups(home.filePath(QStringLiteral("Documents/mirvel/backups")));
    const QStringList archives =
        backups.entryList({QStringLiteral("Orvanta_Oto_*.zip")}, QDir::Files);
    if (archives.isEmpty()) {
        return false;
    }
    QFile archive(backups.filePath(archives.first()));
    return archive.open(QIODevice::ReadOnly) && archive.read(4) == QByteArrayLiteral("PK\x03\x04");
}

}  // namespace

class RealProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_desktop.start()) {
            GTEST_SKIP() << "no X server program on this machine";
        }
        ASSERT_TRUE(m_dir.isValid());
        const QString data = m_dir.filePath(QStringLiteral("data/assets/branding"));
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QFile::copy(BuildPaths::hostProgram(), program()));
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(
            QFile::copy(BuildPaths::appLibrary(), m_dir.filePath(QStringLiteral("data/app.so"))));
        ASSERT_TRUE(
            QFile::copy(BuildPaths::sourceDir() + QStringLiteral("/assets/branding/tray_icon.ico"),
                        data + QStringLiteral("/tray_icon.ico")));
        ASSERT_NO_FATAL_FAILURE(copyFolder(BuildPaths::dataDir() + QStringLiteral("/parts"),
                                           m_dir.filePath(QStringLiteral("data/parts"))));
        for (const char* folder : {"home", "run"}) {
            const QString path = m_dir.filePath(QString::fromLatin1(folder));
            ASSERT_TRUE(QDir().mkpath(path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    void TearDown() override
    {
        for (QProcess* process : {&m_program, &m_tray}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    // Copies a folder with everything under it.
    static void copyFolder(const QString& from, const QString& to)
    {
        ASSERT_TRUE(QDir().mkpath(to));
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
            ASSERT_TRUE(QFile::copy(source, target)) << source.toStdString();
        }
    }

    QString program() const { return m_dir.filePath(QStringLiteral("Orvanta")); }
    QString settingsPath() const
    {
        return m_dir.filePath(QStringLiteral("home/.config/Orvanta/Orvanta.conf"));
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_desktop.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           m_dir.filePath(QStringLiteral("run")));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return environment;
    }
    void startProgram()
    {
        m_program.setProcessEnvironment(environment());
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(program(), {});
        ASSERT_TRUE(m_program.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_desktop.isShown(kTitle); }, 30000))
            << "the window did not show";
    }

    XDesktop m_desktop;
    QTemporaryDir m_dir;
    QProcess m_program;
    QProcess m_tray;
};

TEST_F(RealProgramTest, WithoutATrayClosingTheWindowEndsTheProgramWithCodeZero)
{
    const StartCase cases[] = {
        {"first start", [](QSettings&, int) {}},
        // The port is taken and the tunnel program is absent: the program starts on its local
        // data without waiting for either.
        {"office server on a taken port",
         [](QSettings& settings, int heldPort) {
             settings.setValue(QStringLiteral("network_mode"), QStringLiteral("server"));
             settings.setValue(QStringLiteral("network_port"), heldPort);
             settings.setValue(QStringLiteral("network_tunnel_enabled"), true);
         }},
        // The client's data access is built at start without reaching the office machine,
        // which here does not answer.
        {"client of an office machine that does not answer",
         [](QSettings& settings, int heldPort) {
             settings.setValue(QStringLiteral("network_mode"), QStringLiteral("client"));
             settings.setValue(QStringLiteral("network_server_address"),
                               QStringLiteral("127.0.0.1"));
             settings.setValue(QStringLiteral("network_port"), heldPort);
         }},
        // Never backed up yet: the archive is written right at start.
        {"a due automatic backup",
         [](QSettings& settings, int) {
             settings.setValue(QStringLiteral("auto_backup_enabled"), true);
         },
         &wroteAutomaticBackup},
    };
    for (const StartCase& c : cases) {
        QTcpServer holder;
        ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, 0));
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.clear();
            c.store(settings, holder.serverPort());
        }
        startProgram();
        if (c.done) {
            const QDir home(m_dir.filePath(QStringLiteral("home")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(home); }, 30000)) << c.label;
        }
        ASSERT_TRUE(m_desktop.requestClose(kTitle)) << c.label;
        ASSERT_TRUE(m_program.waitForFinished(15000)) << c.label;
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << c.label;
        EXPECT_EQ(m_program.exitCode(), 0) << c.label;
    }
}

TEST_F(RealProgramTest, WithAPartMissingTheProgramShowsWhyAndClosesInOrder)
{
    // The office server loads its parts before its server starts; without one, nothing that
    // would call into it runs.
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("data/parts/net.so"))));
    const char* const modes[] = {"local", "server"};
    for (const char* mode : modes) {
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.clear();
            settings.setValue(QStringLiteral("network_mode"), QString::fromLatin1(mode));
        }
        startProgram();
        // The start page replaces the root view once the parts have been tried.
        QTest::qWait(AfterFirstFrame::kLatestMs + 500);
        EXPECT_EQ(m_program.state(), QProcess::Running) << mode;
        ASSERT_TRUE(m_desktop.requestClose(kTitle)) << mode;
        ASSERT_TRUE(m_program.waitForFinished(15000)) << mode;
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << mode;
        EXPECT_EQ(m_program.exitCode(), 0) << mode;
    }
}

TEST_F(RealProgramTest, WithATrayClosingOnlyHidesTheWindowAndTheMenuQuits)
{
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (trayer.isEmpty()) {
        GTEST_SKIP() << "no tray host (trayer) on this machine";
    }
    m_tray.setProcessEnvironment(environment());
    m_tray.start(trayer, {});
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_desktop.hasTray(); }, 10000));

    startProgram();
    ASSERT_TRUE(m_desktop.requestClose(kTitle));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_desktop.isShown(kTitle); }, 10000));
    EXPECT_EQ(m_program.state(), QProcess::Running);

    // "Çıkış", the last item of the icon's menu, ends the program in order.
    const QString pointer = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (pointer.isEmpty()) {
        GTEST_SKIP() << "no pointer tool (xdotool) to open the tray menu";
    }
    const auto click = [&](QPoint at, int button) {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(pointer,
                   {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QString::number(button)});
        return tool.waitForFinished() && tool.exitCode() == 0;
    };
    // The icon is the small window embedded in the tray; the menu the one that opens next.
    const auto windowWhere = [&](const std::function<bool(const QRect&)>& matches) {
        for (const QRect& rect : m_desktop.shownWindows(kTitle)) {
            if (matches(rect)) {
                return rect;
            }
        }
        return QRect();
    };
    QRect icon;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            icon = windowWhere([](const QRect& r) { return r.width() >= 8 && r.width() <= 64; });
            return icon.isValid();
        },
        10000));
    // The menu holds two items and a line; the icon's tip, one line high, is no menu.
    QRect menu;
    const auto menuShown = [&] {
        menu = windowWhere(
            [](const QRect& r) { return r.width() > 64 && r.height() >= 40 && r.height() < 300; });
        return menu.isValid();
    };
    // On a busy machine the icon can be shown before it takes clicks, and the menu before its
    // items do: a click that opened nothing, or a quit that ended nothing, is given again.
    bool ended = false;
    for (int attempt = 0; attempt < 4 && !ended; ++attempt) {
        ASSERT_TRUE(click(icon.center(), 3));
        if (!QTest::qWaitFor(menuShown, 5000)) {
            continue;
        }
        ASSERT_TRUE(click(QPoint(menu.center().x(), menu.bottom() - menu.height() / 5), 1));
        ended = m_program.waitForFinished(10000);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}
