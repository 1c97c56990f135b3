#pragma once

#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

// A test authority made with openssl, and a certificate for 127.0.0.1 that it signed, in a
// folder the caller owns: ca.pem, server.pem and server.key.
namespace TestCertificates {

// Empty when the files are there; otherwise what openssl said.
QString make(const QString& dir);
// The system's settings with the folder's authority as the only one trusted.
QSslConfiguration trusting(const QString& dir);
// A server's settings that present the folder's certificate and key.
QSslConfiguration serving(const QString& dir);

}  // namespace TestCertificates
