// The host program run as the user runs it, with a stand-in application library that
// records what it was given.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/build_paths.h"

namespace {

// What one run left behind. The defaults describe a run that did not end: exit code -1 and an
// empty record, so a timeout cannot pass for success.
struct HostRun {
    int exitCode = -1;
    bool finished = false;
    QJsonObject record;
};

// Sets up a private copy of the program in a temporary folder, with an empty data folder beside
// it, so each test decides whether an application library is there. run() starts an executable in
// a prepared environment, waits for its end and reads back the JSON record.
class HostProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QFile::copy(BuildPaths::hostProgram(), program()));
        // The owner's rights are set outright, so starting the copy does not depend on the mode of
        // the built file.
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString program() const { return m_dir.filePath(QStringLiteral("Orvanta")); }
    QString recordPath() const { return m_dir.filePath(QStringLiteral("record.json")); }

    // Kept out of SetUp because one test first needs a run without the library. QFile::copy does
    // not overwrite, so a second call in the same test would fail.
    void installApp()
    {
        ASSERT_TRUE(
            QFile::copy(BuildPaths::hostTestApp(), m_dir.filePath(QStringLiteral("data/app.so"))));
    }

    // Mode, scale and record path travel in the environment, not on the command line, so the
    // arguments under test reach the program exactly as given.
    HostRun run(const QString& executable, const QStringList& arguments,
                const QString& mode = QStringLiteral("record"),
                const QString& scale = QStringLiteral("1"))
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        environment.insert(QStringLiteral("ORVANTA_TEST_RECORD"), recordPath());
        environment.insert(QStringLiteral("ORVANTA_TEST_MODE"), mode);
        // The child does not inherit the address of the session bus, which would tie its result to
        // the desktop of the machine running the tests.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(executable, arguments);
        HostRun result;
        // A program stuck in its event loop would otherwise hold up the whole suite. After kill()
        // the second wait collects the process before QProcess is destroyed, and the record is
        // left unread.
        result.finished = process.waitForFinished(30000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        // The exit code means nothing after a crash, so a crash becomes -1 and cannot be taken for
        // the 0 or 1 that the tests expect.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        QFile file(recordPath());
        // A missing file or unreadable JSON leaves the record empty, which tests read as no
        // application code having run.
        if (file.open(QIODevice::ReadOnly)) {
            result.record = QJsonDocument::fromJson(file.readAll()).object();
        }
        return result;
    }

    QTemporaryDir m_dir;
};

// A missing key or a value that is no array gives an empty list. The case without arguments
// therefore relies on the apiVersion check to show that a record was written at all.
QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        list.append(item.toString());
    }
    return list;
}

struct ArgumentCase {
    const char* label;
    bool throughShell;
    QStringList given;     // as QProcess passes them, or as one shell command line
    QStringList expected;  // what the application receives
};

}  // namespace

TEST_F(HostProgramTest, PassesTheArgumentsAfterTheProgramNameInOrder)
{
    installApp();
    const QList<ArgumentCase> cases = {
        {"none", false, {}, {}},
        {"in order",
         false,
         {QStringLiteral("bir"), QStringLiteral("iki"), QStringLiteral("üç")},
         {QStringLiteral("bir"), QStringLiteral("iki"), QStringLiteral("üç")}},
        {"quoted with blanks",
         true,
         {QStringLiteral("\"Şantiye raporu.pdf\" --tam 'iki  boşluk'")},
         {QStringLiteral("Şantiye raporu.pdf"), QStringLiteral("--tam"),
          QStringLiteral("iki  boşluk")}},
        {"empty argument keeps its place",
         false,
         {QStringLiteral("a"), QString(), QStringLiteral("c")},
         {QStringLiteral("a"), QString(), QStringLiteral("c")}},
    };
    for (const ArgumentCase& c : cases) {
        // Without this, a run that writes nothing would be judged by the record of the case
        // before.
        QFile::remove(recordPath());
        // The word after the script becomes $0 in sh -c, so the program's path needs no quoting of
        // its own. The third case runs exec "$0" "Şantiye raporu.pdf" --tam 'iki  boşluk', which
        // the shell splits into three arguments. exec replaces the shell, so the exit code is the
        // program's.
        const HostRun result =
            c.throughShell
                ? run(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" ") + c.given.join(QLatin1Char(' ')), program()})
                : run(program(), c.given);
        ASSERT_TRUE(result.finished) << c.label;
        EXPECT_EQ(result.exitCode, 0) << c.label;
        EXPECT_EQ(texts(result.record.value(QStringLiteral("arguments"))), c.expected) << c.label;
        EXPECT_EQ(result.record.value(QStringLiteral("apiVersion")).toInt(), 2) << c.label;
    }
}

TEST_F(HostProgramTest, OpensTheWindowHiddenAtItsPlaceScaledByTheScreen)
{
    installApp();
    struct ScaleCase {
        const char* scale;
        double ratio;
        int pixelWidth;
        int pixelHeight;
    };
    // The logical size stays 1280 by 720 in both cases; at 1.5 it becomes 1280 × 1.5 = 1920 by 720
    // × 1.5 = 1080 pixels.
    const QList<ScaleCase> cases = {{"1", 1.0, 1280, 720}, {"1.5", 1.5, 1920, 1080}};
    for (const ScaleCase& c : cases) {
        QFile::remove(recordPath());
        const HostRun result =
            run(program(), {}, QStringLiteral("record"), QString::fromLatin1(c.scale));
        ASSERT_TRUE(result.finished) << c.scale;
        EXPECT_EQ(result.exitCode, 0) << c.scale;
        // Origin and size are logical; the screen's scale turns them into pixels.
        EXPECT_EQ(result.record.value(QStringLiteral("geometry")).toArray(),
                  (QJsonArray{10, 10, 1280, 720}))
            << c.scale;
        EXPECT_DOUBLE_EQ(result.record.value(QStringLiteral("devicePixelRatio")).toDouble(),
                         c.ratio)
            << c.scale;
        EXPECT_EQ(result.record.value(QStringLiteral("pixelSize")).toArray(),
                  (QJsonArray{c.pixelWidth, c.pixelHeight}))
            << c.scale;
        EXPECT_FALSE(result.record.value(QStringLiteral("visibleAtEntry")).toBool()) << c.scale;
        EXPECT_TRUE(result.record.value(QStringLiteral("visible")).toBool()) << c.scale;
        EXPECT_TRUE(result.record.value(QStringLiteral("hasIcon")).toBool()) << c.scale;
    }
}

TEST_F(HostProgramTest, RegistersTheNativeChannelsInTheirOrder)
{
    installApp();
    const HostRun result = run(program(), {});
    ASSERT_TRUE(result.finished);
    // Lists compare by position, so a new channel has to be entered here at the place where it is
    // registered.
    const QStringList expected = {
        QStringLiteral("file_drop"),      QStringLiteral("file_selector"),
        QStringLiteral("secure_storage"), QStringLiteral("timezone"),
        QStringLiteral("location"),       QStringLiteral("local_auth"),
        QStringLiteral("permissions"),    QStringLiteral("printing"),
        QStringLiteral("screen"),         QStringLiteral("share"),
        QStringLiteral("speech_to_text"), QStringLiteral("tray"),
        QStringLiteral("url_launcher"),   QStringLiteral("window_manager")};
    EXPECT_EQ(texts(result.record.value(QStringLiteral("channels"))), expected);
}

TEST_F(HostProgramTest, EndsWithCodeOneWhenTheApplicationCannotStart)
{
    // No library in the data folder.
    const HostRun missing = run(program(), {});
    ASSERT_TRUE(missing.finished);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.record.isEmpty());

    // A library whose entry refuses to start.
    installApp();
    // The earlier run left no record, as just checked, so there is nothing to remove first.
    const HostRun refused = run(program(), {}, QStringLiteral("fail"));
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.exitCode, 1);
    // A record exists this time, so the library was loaded and ran; the code 1 comes from its
    // refusal and not from a failed load.
    EXPECT_FALSE(refused.record.isEmpty());
}

TEST_F(HostProgramTest, ClosingIsTheApplicationsToDecide)
{
    installApp();
    // Prevented: the close is only reported, the window stays, the program goes on until
    // the application ends the window itself.
    const HostRun prevented = run(program(), {}, QStringLiteral("preventClose"));
    ASSERT_TRUE(prevented.finished);
    EXPECT_EQ(prevented.exitCode, 0);
    EXPECT_EQ(prevented.record.value(QStringLiteral("closeRequests")).toInt(), 1);
    EXPECT_TRUE(prevented.record.value(QStringLiteral("visibleAfterClose")).toBool());
    EXPECT_TRUE(prevented.record.value(QStringLiteral("runningAfterClose")).toBool());

    // Allowed: the close ends the program at once, with code 0.
    QFile::remove(recordPath());
    const HostRun allowed = run(program(), {}, QStringLiteral("allowClose"));
    ASSERT_TRUE(allowed.finished);
    EXPECT_EQ(allowed.exitCode, 0);
    // Tested with contains(), because a missing key would also read as 0 or false.
    EXPECT_FALSE(allowed.record.contains(QStringLiteral("closeRequests")));
    EXPECT_FALSE(allowed.record.contains(QStringLiteral("runningAfterClose")));
}
