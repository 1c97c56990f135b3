/*
 * Runs openssl in the caller's folder to make a test authority and a server certificate, and turns
 * the files into TLS settings for either end of a connection. make() has to succeed first;
 * trusting() then reads the authority for the client, and serving() reads the certificate and key
 * for the server. Nothing is kept in memory between calls, so the folder is all that links them.
 */
#include "support/test_certificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>

namespace TestCertificates {

namespace {

QString run(const QString& dir, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // The merged output holds what openssl printed on either channel; errorString() adds the
    // reason when it never started or ran out of time.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(process.readAll()) +
               process.errorString();
    }
    return {};
}

}  // namespace

QString make(const QString& dir)
{
    QFile ext(QDir(dir).filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly) ||
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n") < 0) {
        return QStringLiteral("cannot write server.ext");
    }
    ext.close();
    // Each step reads files of the earlier ones: the last signs server.csr with ca.key. The -nodes
    // option leaves the keys unencrypted, so serving() can load server.key without a passphrase.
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
        if (const QString failure = run(dir, step); !failure.isEmpty()) {
            return failure;
        }
    }
    return {};
}

QSslConfiguration trusting(const QString& dir)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(
        QSslCertificate::fromPath(QDir(dir).filePath(QStringLiteral("ca.pem"))));
    return configuration;
}

QSslConfiguration serving(const QString& dir)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(
        QSslCertificate::fromPath(QDir(dir).filePath(QStringLiteral("server.pem"))));
    QFile key(QDir(dir).filePath(QStringLiteral("server.key")));
    if (key.open(QIODevice::ReadOnly)) {
        // The algorithm has to match the rsa:2048 key that make() asks for.
        configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    }
    // A server with this mode asks its clients for no certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

}  // namespace TestCertificates
