#pragma once

#include <QByteArray>
#include <QHash>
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
// UID FETCH RFC822.SIZE and BODY.PEEK[] (which leaves the seen flag alone) and LOGOUT; nothing is
// ever stored, moved or deleted. One client per import run: connectToServer, login, selectInbox,
// searchUidsAfter, messageSizes, fetchRawMessages per batch of UIDs, logout, and close at the end
// in every case.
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
    // Called on the thread that reads each answer read aside (the search and the sizes), just
    // before it is read; none stops it.
    static void watchReadsAsideForTesting(std::function<void()> watch);

    QCoro::Task<> connectToServer();
    // A user name or password holding CR, LF or NUL is refused before anything is sent: it
    // would end the command line and start another.
    QCoro::Task<> login(QString username, QString password);
    QCoro::Task<ImapSelectResult> selectInbox();
    // The inbox's UIDs above `lastUid`, ascending, each once.
    QCoro::Task<QList<qint64>> searchUidsAfter(qint64 lastUid);
    // The size in bytes of each of the messages that still exist.
    QCoro::Task<QHash<qint64, qint64>> messageSizes(QList<qint64> uids);
    // The whole messages in one command, each handed to `onMessage` as soon as it has arrived
    // whole; a message the answer carried no body for is not handed over. A failure comes after
    // the messages that arrived before it were handed over.
    using MessageSink = std::function<void(qint64 uid, QByteArray raw)>;
    QCoro::Task<> fetchRawMessages(QList<qint64> uids, MessageSink onMessage);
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
    // The RFC822.SIZE of each UID the untagged FETCH lines name with one.
    static QHash<qint64, qint64> parseSizes(const QStringList& lines);
    static std::optional<qint64> parseUidValidity(const QStringList& lines);
    // The UIDs as an IMAP sequence set, each run of consecutive UIDs as one range ("3:5,9").
    static QByteArray uidSet(const QList<qint64>& uids);
    // The "UID n" of a FETCH answer's line, or none.
    static std::optional<qint64> parseFetchUid(const QString& line);

private:
    // Each line of an answer as it arrives, with the literal it announced (or null).
    using LineSink = std::function<void(const QString& line, QByteArray* literal)>;

    // Sends one tagged command and collects its answer up to the tagged line; each line goes to
    // `onLine` as it arrives. A tagged answer other than OK fails with "IMAP hatası: " and that
    // line.
    QCoro::Task<QStringList> command(QByteArray text, LineSink onLine = {});
    // Sends one tagged command whose answer carries no literal and hands its lines to `read` on
    // a worker: the answer of a large mailbox's search or sizes names every message, and going
    // through it took longer than a frame on the window's thread. The tagged line as in
    // command().
    template <typename T>
    QCoro::Task<T> commandReadAside(QByteArray text, std::function<T(const QStringList&)> read);
    // Fails unless the link can carry a command; sends it with the next tag, which it returns.
    QString send(const QByteArray& text);
    // Fails with "IMAP hatası: " and the tagged line unless it says OK.
    static void requireOk(const QString& tagged, const QString& tag);

    MailLink* m_link;
    int m_tagCounter = 0;
};
