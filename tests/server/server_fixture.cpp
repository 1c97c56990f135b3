/*
 * Runs the single OrvoServer instance anew for each test on port 0, which lets the system choose a
 * free port, and points a ServerClient at the port it reads back. Accounts and persons are
 * inserted directly through DatabaseHelper, so preparing data needs no login.
 */
#include "server/server_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "db/database_helper.h"
#include "models/employee.h"
#include "server/orvo_server.h"

void ServerFixture::SetUp()
{
    TestEnvironment::SetUp();
    OrvoServer::instance().start(0);
    m_port = OrvoServer::instance().port().value_or(0);
    // A server without a port reads as 0 and ends SetUp before a client exists; gtest then skips
    // the test body.
    ASSERT_NE(m_port, 0);
    m_client = std::make_unique<ServerClient>(m_port);
}

void ServerFixture::TearDown()
{
    // The client and its kept connections go while the server still runs.
    m_client.reset();
    OrvoServer::instance().stop();
    TestEnvironment::TearDown();
}

qint64 ServerFixture::addUser(const QString& username, const QString& pin, const QString& role,
                              std::optional<qint64> employeeId, std::optional<QString> department)
{
    AppUser user(username, AppUser::hashPinSecure(username, pin), role, employeeId, department);
    return DatabaseHelper::instance().activity().insertUser(user).id.value_or(0);
}

QString ServerFixture::loginAs(const QString& username, const QString& role,
                               std::optional<qint64> employeeId, std::optional<QString> department)
{
    addUser(username, QStringLiteral("1234"), role, employeeId, department);
    return client().login(username, QStringLiteral("1234"));
}

qint64 ServerFixture::addPerson(const QString& name)
{
    return DatabaseHelper::instance()
        .persons()
        .insertEmployee(Employee(name, QStringLiteral("calisan")))
        .id.value_or(0);
}

bool ServerFixture::waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more, so a condition that came true in the last round of events counts even when
    // the deadline passed meanwhile.
    return condition();
}

void ServerFixture::expectAnswers(const QString& token, const QList<Expected>& cases)
{
    for (const Expected& c : cases) {
        const auto result = client().call(c.method, c.path, token);
        EXPECT_EQ(result.status, c.status) << c.method.constData() << " " << c.path.toStdString();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(result.error(), c.error) << c.path.toStdString();
        }
    }
}
