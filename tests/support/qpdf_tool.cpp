/*
 * Encrypts by a round trip through a temporary folder: the plain bytes are written there, qpdf
 * makes a second, locked file from them, and that file is read before the folder goes away with
 * its object.
 */
#include "support/qpdf_tool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/file_fixture.h"
#include "support/pdf_probe.h"

namespace QpdfTool {

QByteArray encrypt(const QByteArray& pdf, const QString& userPassword, const QString& ownerPassword)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("acik.pdf"));
    const QString locked = dir.filePath(QStringLiteral("kilitli.pdf"));
    FileFixture::write(plain, pdf);
    PdfProbe::runTool(QStringLiteral("qpdf"),
                      {QStringLiteral("--encrypt"), userPassword, ownerPassword,
                       QStringLiteral("256"), QStringLiteral("--"), plain, locked});
    return FileFixture::read(locked);
}

}  // namespace QpdfTool
