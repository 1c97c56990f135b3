/*
 * Writes certificates, a passwd file and a configuration into a temporary folder, runs Dovecot
 * from them in the foreground and polls its port until it accepts a connection. start() must
 * succeed before anything else is used, since the doveadm calls read the configuration it writes
 * and fillInbox() depends on the user it chose. Mail and mailbox changes then go through
 * doveadm(), apart from the bulk writes and the deletion done directly in the maildir. Failures
 * come back as text, with an empty string for success.
 */
#include "support/dovecot_test_server.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "support/test_certificates.h"

namespace {

const QString kDovecot = QStringLiteral("/usr/sbin/dovecot");
const QString kDoveadm = QStringLiteral("/usr/bin/doveadm");

QString userName()
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    id.waitForFinished();
    return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
}

QString groupName()
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-gn")});
    id.waitForFinished();
    return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
}

// Listening without a port number lets the kernel pick one; the probe gives it up again on return,
// so that Dovecot can bind it.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// SIGTERM comes first so that Dovecot can stop its own child processes; it is killed only after
// ten seconds. The body runs before the members are destroyed, so the server has ended by the time
// m_dir removes the folder it works in.
DovecotTestServer::~DovecotTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

QString DovecotTestServer::configPath() const
{
    return m_dir.filePath(QStringLiteral("dovecot.conf"));
}

// Gives an empty string when there is no log to open, so it can be appended to any failure
// message.
QString DovecotTestServer::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("dovecot.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString DovecotTestServer::start()
{
    if (!QFile::exists(kDovecot) || !QFile::exists(kDoveadm)) {
        return QStringLiteral("Dovecot is not installed (scripts/install-deps.sh: dovecot-imapd)");
    }
    if (!m_dir.isValid()) {
        return QStringLiteral("no temporary folder");
    }
    const QString dir = m_dir.path();
    if (const QString failure = TestCertificates::make(dir); !failure.isEmpty()) {
        return failure;
    }
    // Kept in a member because fillInbox() later has to hand over its own files as well.
    m_root = geteuid() == 0;
    // Dovecot's login and mail processes never run as root: under root they take its own
    // unprivileged users, which then own the folder (still mode 0700).
    const QString mailUser = m_root ? QStringLiteral("dovecot") : userName();
    const QString mailGroup = m_root ? QStringLiteral("dovecot") : groupName();
    const QString loginUser = m_root ? QStringLiteral("dovenull") : mailUser;
    // Only the parent is made here; the account's home below it is left to Dovecot or fillInbox(),
    // which is why the mail user must own this folder.
    QDir(dir).mkpath(QStringLiteral("mail"));
    // The four colons close the password and leave uid, gid and gecos empty, so the home folder
    // lands in its own field; the userdb below supplies the ids. A colon in the password would
    // shift every field after it.
    const QByteArray passwd = kUser.toUtf8() + ":{PLAIN}" + kPassword.toUtf8() +
                              "::::" + QDir(dir).filePath(QStringLiteral("mail/home")).toUtf8() +
                              "::\n";
    if (!writeFile(QDir(dir).filePath(QStringLiteral("passwd")), passwd)) {
        return QStringLiteral("cannot write passwd");
    }
    m_port = freePort();
    // Port 0 switches the plain IMAP listener off, leaving only the TLS one. The first_valid ids
    // are lowered because Dovecot's default minimum of 500 would refuse a system account. The
    // arguments are filled in by one arg() call, so a percent sign in the folder's path is not
    // taken for a placeholder.
    const QString config = QStringLiteral(R"(base_dir = %1/run
state_dir = %1/state
log_path = %1/dovecot.log
protocols = imap
listen = 127.0.0.1
default_login_user = %2
default_internal_user = %3
default_internal_group = %4
first_valid_uid = 1
first_valid_gid = 1
ssl = required
ssl_cert = <%1/server.pem
ssl_key = <%1/server.key
disable_plaintext_auth = no
auth_mechanisms = plain login
mail_location = maildir:~/Maildir
passdb {
  driver = passwd-file
  args = scheme=PLAIN %1/passwd
}
userdb {
  driver = static
  args = uid=%3 gid=%4 home=%1/mail/home
}
service imap-login {
  inet_listener imap {
    port = 0
  }
  inet_listener imaps {
    port = %5
    ssl = yes
  }
}
)")
                               .arg(dir, loginUser, mailUser, mailGroup, QString::number(m_port));
    if (!writeFile(configPath(), config.toUtf8())) {
        return QStringLiteral("cannot write dovecot.conf");
    }
    // This has to follow the writes above, which leave the files owned by root.
    if (m_root) {
        QProcess chown;
        chown.start(QStringLiteral("chown"),
                    {mailUser + u':' + mailGroup, dir, QDir(dir).filePath(QStringLiteral("mail")),
                     QDir(dir).filePath(QStringLiteral("passwd"))});
        if (!chown.waitForFinished() || chown.exitCode() != 0) {
            return QStringLiteral("chown failed: ") +
                   QString::fromLocal8Bit(chown.readAllStandardError());
        }
    }
    // Its output goes to its log; and it ends with the test process, however that ends.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec, where only async-signal-safe calls are allowed.
    // Linux ties this signal to the thread that started the child, so that thread must outlive the
    // server.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -F keeps Dovecot in the foreground; otherwise it would detach, and m_process would no longer
    // stand for the server.
    m_process.start(kDovecot, {QStringLiteral("-F"), QStringLiteral("-c"), configPath()});
    if (!m_process.waitForStarted()) {
        return QStringLiteral("dovecot did not start: ") + m_process.errorString();
    }
    // A refused connection costs about 50 ms a round and an unanswered one up to 150, so 200
    // rounds allow roughly 10 to 30 seconds.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (m_process.state() == QProcess::NotRunning) {
            return QStringLiteral("dovecot stopped: ") + log();
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (probe.waitForConnected(100)) {
            return {};
        }
        QThread::msleep(50);
    }
    return QStringLiteral("dovecot does not listen: ") + log();
}

QSslConfiguration DovecotTestServer::trustingConfiguration() const
{
    return TestCertificates::trusting(m_dir.path());
}

// Runs one doveadm command against this server's configuration and waits up to 30 seconds.
// `output` is written only on success, so a caller's buffer stays as it was after a failure.
QString DovecotTestServer::doveadm(const QStringList& arguments, const QByteArray& input,
                                   QByteArray* output)
{
    QProcess process;
    process.start(kDoveadm, QStringList{QStringLiteral("-c"), configPath()} + arguments);
    process.write(input);
    // A command that reads its message from standard input, such as save, waits for the end of
    // input before it finishes.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("doveadm ") + arguments.join(u' ') + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError());
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    return {};
}

QString DovecotTestServer::deliver(const QByteArray& message)
{
    return doveadm({QStringLiteral("save"), QStringLiteral("-u"), kUser}, message);
}

QString DovecotTestServer::fillInbox(int count, const std::function<QByteArray(int)>& message)
{
    const QString home = m_dir.filePath(QStringLiteral("mail/home"));
    const QDir maildir(QDir(home).filePath(QStringLiteral("Maildir")));
    // These three subfolders are what makes a folder a maildir; mkpath() also succeeds when they
    // are already there.
    for (const char* sub : {"new", "cur", "tmp"}) {
        if (!QDir().mkpath(maildir.filePath(QString::fromLatin1(sub)))) {
            return QStringLiteral("cannot make the maildir");
        }
    }
    // Dovecot numbers new files in the order of their names.
    for (int i = 0; i < count; ++i) {
        // Message 3 becomes "new/1700000003.M000003P1.bench". The padding to six digits and the
        // rising seconds keep the order of names equal to the order of `i`.
        const QString name = QStringLiteral("new/%1.M%2P1.bench")
                                 .arg(1700000000 + i)
                                 .arg(i, 6, 10, QLatin1Char('0'));
        if (!writeFile(maildir.filePath(name), message(i))) {
            return QStringLiteral("cannot write ") + name;
        }
    }
    // Files written by root would be closed to the mail process, which has to move them from new
    // to cur.
    if (m_root) {
        QProcess chown;
        chown.start(QStringLiteral("chown"),
                    {QStringLiteral("-R"), QStringLiteral("dovecot:dovecot"), home});
        if (!chown.waitForFinished() || chown.exitCode() != 0) {
            return QStringLiteral("chown failed: ") +
                   QString::fromLocal8Bit(chown.readAllStandardError());
        }
    }
    return doveadm({QStringLiteral("index"), QStringLiteral("-u"), kUser, QStringLiteral("INBOX")});
}

// A failed fetch gives a list holding only the complaint, so a comparison with the expected flags
// shows the reason. A message without flags still adds an empty string, which keeps positions in
// step with the messages.
QStringList DovecotTestServer::flags()
{
    QByteArray output;
    const QString failure =
        doveadm({QStringLiteral("fetch"), QStringLiteral("-u"), kUser, QStringLiteral("flags"),
                 QStringLiteral("mailbox"), QStringLiteral("INBOX"), QStringLiteral("all")},
                {}, &output);
    if (!failure.isEmpty()) {
        return {failure};
    }
    QStringList result;
    for (const QString& line : QString::fromUtf8(output).split(u'\n')) {
        if (line.startsWith(QStringLiteral("flags:"))) {
            // Six characters are the length of "flags:", so "flags: \Seen" leaves "\Seen".
            result.append(line.mid(6).trimmed());
        }
    }
    return result;
}

QString DovecotTestServer::recreateInbox()
{
    // The old value has to be read first, because it is lost with the maildir removed below.
    QByteArray output;
    if (const QString failure =
            doveadm({QStringLiteral("mailbox"), QStringLiteral("status"), QStringLiteral("-u"),
                     kUser, QStringLiteral("uidvalidity"), QStringLiteral("INBOX")},
                    {}, &output);
        !failure.isEmpty()) {
        return failure;
    }
    static const QRegularExpression number(QStringLiteral("uidvalidity=(\\d+)"));
    const qint64 old = number.match(QString::fromUtf8(output)).captured(1).toLongLong();
    QDir(m_dir.filePath(QStringLiteral("mail/home/Maildir"))).removeRecursively();
    // An empty message list keeps the new inbox in place until mail arrives.
    if (const QString failure = doveadm({QStringLiteral("mailbox"), QStringLiteral("create"),
                                         QStringLiteral("-u"), kUser, QStringLiteral("INBOX")});
        !failure.isEmpty() && !failure.contains(QStringLiteral("exists"))) {
        return failure;
    }
    // An old value of 1700000000 becomes 1700001000. Setting it explicitly guarantees a change
    // even if the new inbox was given the old number.
    return doveadm({QStringLiteral("mailbox"), QStringLiteral("update"), QStringLiteral("-u"),
                    kUser, QStringLiteral("--uid-validity"), QString::number(old + 1000),
                    QStringLiteral("INBOX")});
}
