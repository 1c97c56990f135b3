/*
 * Makes a certificate authority and a server certificate with the openssl command, then runs a
 * Python script as a child process that is given them, a port and a mail folder. The child's
 * standard output tells when it is ready, and the numbered files in the mail folder are read
 * afresh on each call of mails() and recipients(). Everything lies in one temporary folder, so
 * start() must succeed before the other methods have anything to read.
 */
#include "support/smtp_test_server.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QTcpServer>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

SmtpTestServer::~SmtpTestServer()
{
    // The child must be gone before the members are destroyed: a QProcess should not go while its
    // program runs, and m_dir then removes the folder. Closing standard input leaves it ten
    // seconds to end by itself before it is killed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

QString SmtpTestServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The wait also fails for a program that could not start; it has printed nothing then, so
    // errorString() carries the reason.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()) +
               process.errorString();
    }
    return {};
}

QString SmtpTestServer::start(const QString& script)
{
    if (!m_dir.isValid()) {
        return QStringLiteral("no temporary folder");
    }
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(m_dir.path()).mkdir(QStringLiteral("mail"));
    QFile ext(m_dir.filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly) ||
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n") < 0) {
        return QStringLiteral("cannot write server.ext");
    }
    // Closing writes the buffered text out, so that openssl finds it in the file.
    ext.close();
    const QString openssl = QStringLiteral("openssl");
    // The order matters: the authority comes first, then the server's key and request, then the
    // signature that needs both. The address is given as subjectAltName in the last step, as that
    // is what a client compares with 127.0.0.1.
    const QList<QStringList> steps{
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
         "-days", "2", "-subj", "/CN=Orvanta Test CA", "-addext",
         "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
         "-subj", "/CN=127.0.0.1"},
        {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
    };
    for (const QStringList& step : steps) {
        if (const QString failure = run(openssl, step); !failure.isEmpty()) {
            return failure;
        }
    }
    m_port = deadPort();
    m_process.setWorkingDirectory(m_dir.path());
    // Errors go to the test's own output, which leaves standard output for the ready word alone.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter: aiosmtpd is its package, whatever python comes first on PATH.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {script, QString::number(m_port), m_dir.filePath(QStringLiteral("server.pem")),
                     m_dir.filePath(QStringLiteral("server.key")),
                     m_dir.filePath(QStringLiteral("mail")), kUser, kPassword, kRefusedRecipient});
    QByteArray output;
    // The output is gathered because the word may come in two reads, such as "rea" and "dy".
    while (!output.contains("ready")) {
        if (!m_process.waitForReadyRead(30000)) {
            return QStringLiteral("aiosmtpd did not start: ") + m_process.errorString();
        }
        output += m_process.readAllStandardOutput();
    }
    return {};
}

QSslConfiguration SmtpTestServer::trustingConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(
        QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("ca.pem"))));
    return configuration;
}

QList<QByteArray> SmtpTestServer::mails() const
{
    QList<QByteArray> result;
    // The first number without a file ends the list: with 1.eml and 2.eml there, 3.eml fails to
    // open and two mails are returned.
    for (int n = 1;; ++n) {
        QFile file(m_dir.filePath(QStringLiteral("mail/%1.eml").arg(n)));
        if (!file.open(QIODevice::ReadOnly)) {
            return result;
        }
        result.append(file.readAll());
    }
}

QList<QString> SmtpTestServer::recipients() const
{
    QList<QString> result;
    // Counting by the mails keeps both lists in step; a missing .rcpt file gives an empty entry
    // instead of shifting the later ones.
    for (int n = 1; n <= mails().size(); ++n) {
        result.append(readAll(m_dir.filePath(QStringLiteral("mail/%1.rcpt").arg(n))));
    }
    return result;
}

int SmtpTestServer::deadPort()
{
    QTcpServer probe;
    // Without a port number the system picks a free one, and the probe lets go of it on return.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
