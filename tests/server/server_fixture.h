#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "server/server_client.h"
#include "support/test_environment.h"

// The real server on a free port of this machine with a client pointed at it; accounts are
// made with a PIN in the "v2:" form.
class ServerFixture : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    ServerClient& client() { return *m_client; }
    quint16 port() const { return m_port; }

    // Makes the account and yields its id.
    qint64 addUser(const QString& username, const QString& pin, const QString& role,
                   std::optional<qint64> employeeId = std::nullopt,
                   std::optional<QString> department = std::nullopt);
    // Makes an account and logs it in; yields the token.
    QString loginAs(const QString& username, const QString& role,
                    std::optional<qint64> employeeId = std::nullopt,
                    std::optional<QString> department = std::nullopt);
    qint64 addPerson(const QString& name);
    struct Expected {
        QByteArray method;
        QString path;
        int status;
        QString error;  // empty: not compared
    };
    // Sends each request with the token and compares status and error text.
    void expectAnswers(const QString& token, const QList<Expected>& cases);
    // Runs the event loop until the condition holds or ten seconds pass.
    static bool waitFor(const std::function<bool()>& condition);

private:
    std::unique_ptr<ServerClient> m_client;
    quint16 m_port = 0;
};
