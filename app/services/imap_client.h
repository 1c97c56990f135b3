#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

#include "utils/app_error.h"

class MailLink;

// A failure of the IMAP client; its message is the Turkish text shown unchanged.
class ImapException : public AppError {
public:
    explicit ImapException(QString message) : AppError(std::move(message)) {}
};

// What SELECT told about the inbox.
struct ImapSelectResult {
    // The UIDVALIDITY the server reported, when it did: a new value means the mailbox was
    // recreated and its UIDs start over.
    std::optional<qint64> uidValidity;
};

// Reads the shared mailbox over IMAP4rev1 with TLS from the first byte (implicit TLS; no plain
// connection, no STARTTLS). Only what the mail intake needs: LOGIN, SELECT INBOX, UID SEARCH,
// UID FETCH BODY.PEEK[] (which leaves the seen flag alone) and LOGOUT; nothing is ever stored,
// moved or deleted. One client per import run: connectToServer, login, selectInbox,
// searchUidsAfter, fetchRawMessage per UID, logout, and close at the end in every case.
class ImapClient : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultPort = 993;
    // How long one wait for the server may last.
    static constexpr int kWaitLimitMs = 20000;

    explicit ImapClient(QString host, int port = kDefaultPort, QObject* parent = nullptr);
    ~ImapClient() override;

    // The TLS settings of the clients made from now on (certificate checks stay on); none
    // restores the system's. Tests trust their own authority here.
    static void setSslConfiguration(const std::optional<QSslConfiguration>& configuration);
    // A shorter wait limit for the clients made from now on; none restores 20 seconds.
    static void setWaitLimitForTesting(std::optional<int> milliseconds);

    QCoro::Task<> connectToServer();
    // A user name or password holding CR, LF or NUL is refused before anything is sent: it
    // would end the command line and start another.
    QCoro::Task<> login(QString username, QString password);
    QCoro::Task<ImapSelectResult> selectInbox();
    // The inbox's UIDs above `lastUid`, ascending, each once.
    QCoro::Task<QList<qint64>> searchUidsAfter(qint64 lastUid);
    // The whole message, or none when the answer carried no body.
    QCoro::Task<std::optional<QByteArray>> fetchRawMessage(qint64 uid);
    // Never fails; sends nothing once the link has broken.
    QCoro::Task<> logout();
    void close();

    // Whether the link can carry no further command: the server closed it, or an answer did
    // not come in time (what arrives later would be read as the next answer).
    bool isBroken() const;

    // "T" and the counter, at least three digits.
    static QString tagFor(int counter);
    // An IMAP quoted string: backslashes doubled, quotes escaped, wrapped in quotes.
    static QByteArray quote(const QString& text);
    // The UIDs of "* SEARCH" lines above `lastUid`, ascending and distinct.
    static QList<qint64> parseSearch(const QStringList& lines, qint64 lastUid);
    static std::optional<qint64> parseUidValidity(const QStringList& lines);

private:
    using LiteralSink = std::function<void(QByteArray)>;

    // Sends one tagged command and collects its answer up to the tagged line; literals go to
    // `onLiteral`. A tagged answer other than OK fails with "IMAP hatası: " and that line.
    QCoro::Task<QStringList> command(QByteArray text, LiteralSink onLiteral = {});

    MailLink* m_link;
    int m_tagCounter = 0;
};
