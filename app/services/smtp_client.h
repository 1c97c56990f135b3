#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class MailLink;

// Sends one short plain-text mail over SMTP with TLS from the first byte (implicit TLS; no
// plain connection, no STARTTLS), logging in with AUTH LOGIN. One client carries one mail:
// connectToServer, login, sendMail, quit, and close at the end in every case. Every step
// waits for the reply code it needs; a refusal fails with SmtpException and its Turkish text.
class SmtpClient : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultPort = 465;
    // How long one wait for the server may last.
    static constexpr int kWaitLimitMs = 20000;

    explicit SmtpClient(QString host, int port = kDefaultPort, QObject* parent = nullptr);
    ~SmtpClient() override;

    // The TLS settings of the clients made from now on (certificate checks stay on); none
    // restores the system's. Tests trust their own authority here.
    static void setSslConfiguration(const std::optional<QSslConfiguration>& configuration);

    QCoro::Task<> connectToServer();
    QCoro::Task<> login(QString username, QString password);
    // Refuses a line break in either address or in the subject before anything is sent.
    QCoro::Task<> sendMail(QString body, QString fromAddress, QString subject, QString toAddress);
    // Never fails.
    QCoro::Task<> quit();
    void close();

    // The message as it goes after DATA: headers, the body with CR LF line breaks and
    // doubled leading dots, and the closing dot line.
    static QByteArray messageText(const QString& body, const QString& fromAddress,
                                  const QString& subject, const QString& toAddress);

private:
    struct Reply {
        int code = 0;
        QStringList lines;
    };

    QCoro::Task<Reply> readResponse();
    // Sends one line and reads its reply; a code other than the expected ones fails.
    QCoro::Task<Reply> command(QByteArray line, int expected, int alsoExpected = -1);
    [[noreturn]] static void refuse(const Reply& reply);

    MailLink* m_link;
};
