#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

// A real SMTP server on 127.0.0.1 for the mail tests: aiosmtpd with TLS from the first byte
// and AUTH LOGIN, its certificate signed by a test authority made with openssl at start in a
// private temporary folder. Mails it accepts are kept as files there.
class SmtpTestServer {
public:
    static inline const QString kUser = QStringLiteral("servis@firma.test");
    static inline const QString kPassword = QStringLiteral("gizli şifre");
    static inline const QString kRefusedRecipient = QStringLiteral("yok@musteri.test");

    SmtpTestServer() = default;
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // Empty when the server listens; otherwise what stopped it. `script` is
    // tests/support/smtp_test_server.py.
    QString start(const QString& script);
    int port() const { return m_port; }
    // The system's settings with the test authority as the only one trusted.
    QSslConfiguration trustingConfiguration() const;
    // The accepted mails as received, oldest first, with their recipients.
    QList<QByteArray> mails() const;
    QList<QString> recipients() const;
    // A port on 127.0.0.1 where nothing listens.
    static int deadPort();

private:
    QString run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
