// The secure store against a real keyring: a private D-Bus session with its own unlocked
// gnome-keyring, started and ended by the test.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "secure_storage_plugin.h"

namespace {

// Starts a bus and a keyring for each test and points this process at them. The order is fixed:
// the bus first, since its address is known only once it runs, then the keyring on that address,
// then a wait until the keyring answers on the bus.
class KeyringSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // Both daemons get a changed copy of the environment, so the keyring's files go to the
        // temporary home and the user's own keyring is not touched.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());

        m_bus.setProcessEnvironment(environment);
        // `--nofork` keeps the daemon a child of this process, so that TearDown can end it; the
        // address is printed to descriptor 1, standard output, and read below.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_bus.waitForStarted(5000)) << "dbus-daemon";
        QByteArray address;
        QElapsedTimer wait;
        wait.start();
        // The address can arrive in pieces, so output is gathered until the line break shows it is
        // whole, for 5 s at the longest.
        while (!address.contains('\n') && wait.elapsed() < 5000) {
            m_bus.waitForReadyRead(200);
            address += m_bus.readAllStandardOutput();
        }
        address = address.trimmed();
        ASSERT_FALSE(address.isEmpty()) << "no bus address";
        // The keyring library reads the bus address when it first connects.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // The copy was taken before the address was known, and setting the variable for this
        // process does not change it.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));

        m_keyring.setProcessEnvironment(environment);
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                         QStringLiteral("--components=secrets")});
        ASSERT_TRUE(m_keyring.waitForStarted(5000)) << "gnome-keyring-daemon";
        // The password of the new login keyring, read until the end of input.
        m_keyring.write("orvanta-test");
        m_keyring.waitForBytesWritten(5000);
        // Closing the channel is the end of input; without it the daemon would go on waiting for
        // the rest of the password.
        m_keyring.closeWriteChannel();

        // A named connection of its own, used just to watch the bus and closed again after the
        // wait.
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(address),
                                                            QStringLiteral("keyring-test"));
        wait.restart();
        bool ready = false;
        // A started process is not yet a ready one: the secrets name appears on the bus some time
        // later. It is asked for every 100 ms, for up to 10 s.
        while (!ready && wait.elapsed() < 10000) {
            ready = bus.interface()
                        ->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))
                        .value();
            if (!ready) {
                QThread::msleep(100);
            }
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("keyring-test"));
        ASSERT_TRUE(ready) << "the keyring did not come up";
    }

    void TearDown() override
    {
        // The keyring goes before the bus it is connected to. GoogleTest runs TearDown after a
        // failed SetUp too, so either process may never have started.
        for (QProcess* process : {&m_keyring, &m_bus}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                // Each process gets 3 s to end by itself before it is killed, so none outlives the
                // test.
                if (!process->waitForFinished(3000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    static OrvantaChannelReply call(SecureStoragePlugin& store, const char* method,
                                    const QVariantMap& arguments)
    {
        return store.invoke(QString::fromLatin1(method), arguments);
    }

    // Declared before the processes and so destroyed after them: the folder is removed when
    // nothing uses it any more.
    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
};

QVariantMap keyArg(const QString& key)
{
    return {{QStringLiteral("key"), key}};
}

}  // namespace

TEST_F(KeyringSession, StoresReadsAndDeletesSecrets)
{
    SecureStoragePlugin store(QStringLiteral("OrvantaTest"));
    // Spaces at both ends and a Turkish letter show up trimming or a lossy encoding.
    const QString password = QStringLiteral("  şifre ile boşluk  ");
    const OrvantaChannelReply written =
        call(store, "write",
             {{QStringLiteral("key"), QStringLiteral("smtp_password")},
              {QStringLiteral("value"), password}});
    ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();

    // A new store object reads what the keyring kept, unchanged (not trimmed).
    SecureStoragePlugin again(QStringLiteral("OrvantaTest"));
    EXPECT_EQ(call(again, "read", keyArg(QStringLiteral("smtp_password"))).value,
              QVariant(password));
    EXPECT_EQ(call(again, "containsKey", keyArg(QStringLiteral("smtp_password"))).value,
              QVariant(true));

    // Another service name sees nothing of it.
    SecureStoragePlugin other(QStringLiteral("BaskaProgram"));
    // A key that is not there reads as ok with no value, not as an error.
    const OrvantaChannelReply foreign =
        call(other, "read", keyArg(QStringLiteral("smtp_password")));
    EXPECT_TRUE(foreign.ok);
    EXPECT_FALSE(foreign.value.isValid());

    ASSERT_TRUE(call(again, "delete", keyArg(QStringLiteral("smtp_password"))).ok);
    // Deleted through `again` but asked through `store`, so an object that answered from a copy of
    // its own would be caught.
    EXPECT_EQ(call(store, "containsKey", keyArg(QStringLiteral("smtp_password"))).value,
              QVariant(false));
    const OrvantaChannelReply gone = call(store, "read", keyArg(QStringLiteral("smtp_password")));
    EXPECT_TRUE(gone.ok);
    EXPECT_FALSE(gone.value.isValid());
    // Deleting what is not there is no failure.
    EXPECT_TRUE(call(store, "delete", keyArg(QStringLiteral("email_password"))).ok);
    // An empty key is refused as a bad argument, unlike a key that is merely unknown.
    EXPECT_EQ(
        call(store, "write",
             {{QStringLiteral("key"), QString()}, {QStringLiteral("value"), QStringLiteral("x")}})
            .errorCode,
        QStringLiteral("bad_argument"));
}
