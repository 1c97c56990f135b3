#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A real IMAP server on 127.0.0.1 for the mail intake tests: Dovecot started by the test as a
// process of its own with its own configuration (no system service), TLS from the first byte
// with a certificate of a test authority, one account in a passwd file and its maildir, all in
// a private temporary folder. Run as root, its processes take Dovecot's own system users, as
// Dovecot refuses to serve mail as root; otherwise they run as the current user.
class DovecotTestServer {
public:
    static inline const QString kUser = QStringLiteral("belge@firma.test");
    // A quote, a backslash, a space and a Turkish letter: the client's quoting must hold.
    static inline const QString kPassword = QStringLiteral("gizli \"şifre\"\\ 1");

    DovecotTestServer() = default;
    ~DovecotTestServer();
    DovecotTestServer(const DovecotTestServer&) = delete;
    DovecotTestServer& operator=(const DovecotTestServer&) = delete;

    // Empty when the server listens; otherwise what stopped it.
    QString start();
    int port() const { return m_port; }
    QSslConfiguration trustingConfiguration() const;

    // Puts a message into the inbox; empty on success, else doveadm's complaint.
    QString deliver(const QByteArray& message);
    // Puts `count` messages into the inbox at once, `message(i)` the i-th, written straight
    // into its folder (one doveadm call each would take minutes at tens of thousands), then
    // has Dovecot number and index them in that order; empty on success.
    QString fillInbox(int count, const std::function<QByteArray(int)>& message);
    // The flags of every message of the inbox, by ascending UID.
    QStringList flags();
    // Deletes the inbox with its messages and makes it anew with another UIDVALIDITY, as a
    // mail provider does when a mailbox is recreated: its UIDs start at 1 again.
    QString recreateInbox();
    // What Dovecot wrote to its log, for a failure message.
    QString log() const;

private:
    QString doveadm(const QStringList& arguments, const QByteArray& input = {},
                    QByteArray* output = nullptr);
    QString configPath() const;

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_root = false;
};
