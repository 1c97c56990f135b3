#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include "services/dbus_notification_display.h"
#include "support/warning_log.h"

namespace {

// The desktop's notification server as the freedesktop interface describes it.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One entry per Notify call, holding app name, icon, summary, body and timeout in that order.
    // The tests index by position: 2 is the summary, 3 the body.
    QList<QStringList> calls;

public slots:
    // QtDBus finds the slot by its name and argument types, so this parameter list has to keep
    // matching the interface's signature, unused arguments included.
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(replacesId);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        calls.append({appName, icon, summary, body, QString::number(timeout)});
        // The call is already appended here, so the first id is 1; the interface does not allow 0
        // as an id.
        return uint(calls.size());
    }
};

// A server that also says what it can do, as the desktop's servers do.
class CapableNotificationServer : public NotificationServer {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Must be filled before the display is asked to show anything, since GetCapabilities hands out
    // whatever it holds at that moment.
    QStringList capabilities;

public slots:
    QStringList GetCapabilities() { return capabilities; }
};

// Runs the event loop until the condition holds or a generous deadline passes.
template <class Condition>
bool waitFor(Condition condition)
{
    // processEvents returns once nothing is pending or after about 50 ms, so the condition is
    // polled between passes. It may run many times and must have no side effects.
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Asked once more, so that a condition met by the last pass counts even if the deadline ran
    // out during it.
    return condition();
}

// These are keys in Qt's process-wide table of connections, not names on the bus.
// QDBusConnection(kServer) later finds the open connection by its key.
const QString kClient = QStringLiteral("orvanta_notify_client");
const QString kServer = QStringLiteral("orvanta_notify_server");

}  // namespace

// A private message bus of its own, so that the test never reaches the user's desktop.
class DbusNotificationDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here leaves SetUp, and GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(m_dir.isValid());
        // With --nofork the daemon stays this process's child, so kill() reaches it. The unix:dir=
        // address lets the daemon choose the socket's name inside the directory, which is why the
        // real address has to be read from its standard output.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1"),
                     QStringLiteral("--address=unix:dir=") + m_dir.path()});
        ASSERT_TRUE(m_bus.waitForStarted());
        // Waits for a complete line, as the output could arrive in pieces and a partial address
        // would not connect.
        ASSERT_TRUE(waitFor([this] { return m_bus.canReadLine(); }));
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        // Two separate connections make the client and the server distinct peers, so that calls
        // between them travel through the daemon.
        ASSERT_TRUE(QDBusConnection::connectToBus(address, kClient).isConnected());
        ASSERT_TRUE(QDBusConnection::connectToBus(address, kServer).isConnected());
    }
    void TearDown() override
    {
        // connectToBus returns the existing connection when a name is already in use, so without
        // this the next test would be handed a link to the daemon killed below.
        QDBusConnection::disconnectFromBus(kClient);
        QDBusConnection::disconnectFromBus(kServer);
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // Declared before m_bus and so destroyed after it: the socket's directory outlasts the process
    // object.
    QTemporaryDir m_dir;
    QProcess m_bus;
};

TEST_F(DbusNotificationDisplayTest, ShowsTheNotificationThroughTheDesktopsServer)
{
    NotificationServer server;
    QDBusConnection serverBus(kServer);
    // The object is exported before the service name is claimed, so whoever finds the name also
    // finds the object.
    ASSERT_TRUE(serverBus.registerObject(DbusNotificationDisplay::kPath, &server,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(DbusNotificationDisplay::kService));

    DbusNotificationDisplay display(kClient);
    display.show({42, QStringLiteral("expiry_channel"), QStringLiteral("Belge süresi doluyor"),
                  QStringLiteral("Ali Veli — Ehliyet 05.04.2026 tarihinde doluyor."),
                  QDateTime::currentDateTime()});

    ASSERT_TRUE(waitFor([&] { return !server.calls.isEmpty(); }));
    // The icon is empty, and a timeout of -1 leaves the display time to the server.
    EXPECT_EQ(server.calls[0],
              (QStringList{"Orvanta", "", "Belge süresi doluyor",
                           "Ali Veli — Ehliyet 05.04.2026 tarihinde doluyor.", "-1"}));
}

// A name with tags and an ampersand reaches the screen as written: escaped for a server that
// reads the body as markup, as it is for one that does not, and never in the summary.
TEST_F(DbusNotificationDisplayTest, TheBodyShowsAsWrittenWhetherOrNotTheServerReadsMarkup)
{
    const QString name = QStringLiteral("Yıldız <b>Yapı</b> & Ltd");
    struct Case {
        const char* name;
        bool saysWhatItCan;
        QStringList capabilities;
        QString body;
    };
    // In the first case <b> has to arrive as &lt;b&gt; and & as &amp;. The other two expect the
    // name untouched, so a server without GetCapabilities is treated like one that lacks
    // body-markup.
    const Case cases[] = {
        {"a server that reads markup",
         true,
         {"body", "body-markup", "actions"},
         "Yıldız &lt;b&gt;Yapı&lt;/b&gt; &amp; Ltd — Ehliyet"},
        {"a server that shows the body as it is", true, {"body", "actions"}, name + " — Ehliyet"},
        {"a server that does not say", false, {}, name + " — Ehliyet"},
    };
    QDBusConnection serverBus(kServer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapableNotificationServer capable;
        capable.capabilities = c.capabilities;
        NotificationServer silent;
        NotificationServer* server = c.saysWhatItCan ? &capable : &silent;
        ASSERT_TRUE(serverBus.registerObject(DbusNotificationDisplay::kPath, server,
                                             QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverBus.registerService(DbusNotificationDisplay::kService));

        // Built anew for each case, so nothing one display may have learned about a server carries
        // over to the next.
        DbusNotificationDisplay display(kClient);
        display.show({7, QStringLiteral("agenda_channel"), name,
                      name + QStringLiteral(" — Ehliyet"), QDateTime::currentDateTime()});
        ASSERT_TRUE(waitFor([&] { return !server->calls.isEmpty(); }));
        ASSERT_EQ(server->calls.size(), 1);
        EXPECT_EQ(server->calls[0][2], name);
        EXPECT_EQ(server->calls[0][3], c.body);

        // Path and name must be given back before the next pass: registerObject refuses an
        // occupied path, and both server objects are destroyed at the end of this one.
        serverBus.unregisterObject(DbusNotificationDisplay::kPath);
        ASSERT_TRUE(serverBus.unregisterService(DbusNotificationDisplay::kService));
    }
}

TEST_F(DbusNotificationDisplayTest, AMissingServerOrBusLeavesOnlyAWarning)
{
    struct Case {
        const char* name;
        QString connection;
    };
    // The first connection is open but nobody owns the notification service on its bus. The second
    // name was not opened, so QDBusConnection yields a disconnected object.
    const Case cases[] = {
        {"no notification server on the bus", kClient},
        {"no bus at all", QStringLiteral("orvanta_never_connected")},
    };
    for (const Case& c : cases) {
        WarningLog warnings;
        DbusNotificationDisplay display(c.connection);
        EXPECT_NO_THROW(
            display.show({1, QStringLiteral("agenda_channel"), QStringLiteral("Hatırlatma"),
                          QStringLiteral("x"), QDateTime::currentDateTime()}))
            << c.name;
        // Runs the event loop because the failure may only come with a later reply. Only the
        // newest warning is examined, so earlier ones do not disturb the check.
        EXPECT_TRUE(waitFor([&] {
            return !warnings.messages().isEmpty() &&
                   warnings.messages().last().contains(QStringLiteral("Bildirim gösterilemedi"));
        })) << c.name;
    }
}

#include "dbus_notification_display_test.moc"
