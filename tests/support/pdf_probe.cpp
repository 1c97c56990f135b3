/*
 * Writes a PDF to disk once and answers questions about it by running poppler's command-line tools
 * on that file. The constructor saves the bytes and the later calls share only the saved path, so
 * they can come in any order and be repeated. Text, page count and drawing go through runTool(),
 * which turns a tool's failure into a test failure and still returns whatever was printed.
 */
#include "support/pdf_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

PdfProbe::PdfProbe(const QByteArray& pdf, const QString& folder, const QString& name)
    : m_path(QDir(folder).filePath(name))
{
    QFile file(m_path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        // QFile::copy does not overwrite, so a sample kept by an earlier run has to go first.
        QFile::remove(QDir(keep).filePath(name));
        QFile::copy(m_path, QDir(keep).filePath(name));
    }
}

QString PdfProbe::text(int page) const
{
    return readText(page, false);
}

QString PdfProbe::layoutText(int page) const
{
    return readText(page, true);
}

QString PdfProbe::readText(int page, bool layout) const
{
    QStringList arguments;
    if (layout) {
        arguments << QStringLiteral("-layout");
    }
    // Page 3 becomes "-f 3 -l 3", first and last page alike; page 0 adds no range and pdftotext
    // reads the whole file.
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    return runTool(QStringLiteral("pdftotext"), arguments << m_path << QStringLiteral("-"));
}

int PdfProbe::pageCount() const
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {m_path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage PdfProbe::render(int page) const
{
    // For "rapor.pdf" and page 2 the base is "rapor_2". With -singlefile pdftoppm adds only ".png"
    // to it and no page number of its own, so the name below can be known beforehand.
    const QString base = QFileInfo(m_path).dir().filePath(QFileInfo(m_path).completeBaseName() +
                                                          QStringLiteral("_%1").arg(page));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), m_path, base});
    const QString png = base + QStringLiteral(".png");
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        const QString copy = QDir(keep).filePath(QFileInfo(png).fileName());
        QFile::remove(copy);
        QFile::copy(png, copy);
    }
    return QImage(png);
}

int PdfProbe::countPixels(const QImage& image, const QRect& area,
                          const std::function<bool(const QColor&)>& match)
{
    int count = 0;
    // Clipped to the image, so pixelColor() gets only valid positions; an area wholly outside
    // leaves an empty rectangle and the count is 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += match(image.pixelColor(x, y));
        }
    }
    return count;
}

QString PdfProbe::runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << QString::fromUtf8(process.readAllStandardError()).toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
