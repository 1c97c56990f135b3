#pragma once

#include <QByteArray>
#include <QString>

// The qpdf command-line tool, so that a fixture is made as another program makes it.
namespace QpdfTool {

// The PDF encrypted with AES-256 (`qpdf --encrypt <user> <owner> 256`). An empty user password
// opens it without asking, as bank statements are: locked only against changes.
QByteArray encrypt(const QByteArray& pdf, const QString& userPassword,
                   const QString& ownerPassword = QStringLiteral("sahip"));

}  // namespace QpdfTool
