#include "printing_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "file_reveal.h"
#include "pdf_page_printer.h"

namespace {

QByteArray bytesOf(const QVariantMap& arguments)
{
    return arguments.value(QStringLiteral("bytes")).toByteArray();
}

QString jobName(const QVariantMap& arguments)
{
    const QString name = arguments.value(QStringLiteral("name")).toString();
    return name.isEmpty() ? QStringLiteral("Orvanta") : name;
}

// Shared PDFs live in a folder only this user can read.
QString shareFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                         QStringLiteral("/paylasim");
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Keeps only a plain file name: no folders, nothing that leaves the share folder.
QString safeFileName(const QString& requested)
{
    QString name = QFileInfo(requested).fileName();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]+")), QStringLiteral("_"));
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) {
        name = QStringLiteral("belge.pdf");
    }
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        name += QStringLiteral(".pdf");
    }
    return name;
}

OrvantaChannelReply invalidPdf()
{
    return OrvantaChannelReply::failure(QStringLiteral("invalid_pdf"),
                                        QStringLiteral("PDF okunamadı."));
}

}  // namespace

PrintingPlugin::PrintingPlugin(QWidget* parent)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kPrinting))
{
    QPointer<QWidget> owner(parent);
    addMethod(QStringLiteral("listPrinters"), [](const QVariantMap&) {
        QVariantList printers;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            printers.append(QVariantMap{{QStringLiteral("name"), info.printerName()},
                                        {QStringLiteral("description"), info.description()},
                                        {QStringLiteral("location"), info.location()},
                                        {QStringLiteral("isDefault"), info.isDefault()}});
        }
        return OrvantaChannelReply::success(printers);
    });
    addMethod(QStringLiteral("pickPrinter"), [owner](const QVariantMap&) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(QStringLiteral("Yazıcı seç"));
        if (dialog.exec() != QDialog::Accepted) {
            return OrvantaChannelReply::success();
        }
        return OrvantaChannelReply::success(
            QVariantMap{{QStringLiteral("name"), printer.printerName()},
                        {QStringLiteral("outputFileName"), printer.outputFileName()}});
    });
    addMethod(QStringLiteral("printPdf"), [](const QVariantMap& arguments) {
        const QByteArray bytes = bytesOf(arguments);
        if (PdfPagePrinter::pageCount(bytes) < 1) {
            return invalidPdf();
        }
        QPrinter printer(QPrinter::HighResolution);
        const QString outputFile = arguments.value(QStringLiteral("outputFileName")).toString();
        if (!outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
        } else {
            const QString name = arguments.value(QStringLiteral("printer")).toString();
            if (QPrinterInfo::printerInfo(name).isNull()) {
                return OrvantaChannelReply::failure(
                    QStringLiteral("printer_not_found"),
                    QStringLiteral("Yazıcı bulunamadı: %1").arg(name));
            }
            printer.setPrinterName(name);
        }
        printer.setDocName(jobName(arguments));
        PdfPagePrinter::print(bytes, printer);
        return OrvantaChannelReply::success(true);
    });
    addMethod(QStringLiteral("layoutPdf"), [owner](const QVariantMap& arguments) {
        const QByteArray bytes = bytesOf(arguments);
        if (PdfPagePrinter::pageCount(bytes) < 1) {
            return invalidPdf();
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName(arguments));
        QPrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(QStringLiteral("Yazdır"));
        if (dialog.exec() != QDialog::Accepted) {
            return OrvantaChannelReply::success(false);
        }
        PdfPagePrinter::print(bytes, printer);
        return OrvantaChannelReply::success(true);
    });
    addMethod(QStringLiteral("sharePdf"), [](const QVariantMap& arguments) {
        const QByteArray bytes = bytesOf(arguments);
        if (PdfPagePrinter::pageCount(bytes) < 1) {
            return invalidPdf();
        }
        const QString path = shareFolder() + QLatin1Char('/') +
                             safeFileName(arguments.value(QStringLiteral("filename")).toString());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            return OrvantaChannelReply::failure(QStringLiteral("write_failed"),
                                                QStringLiteral("PDF kaydedilemedi: %1").arg(path));
        }
        file.close();
        FileReveal::revealAndCopy({path}, QString());
        return OrvantaChannelReply::success(path);
    });
}
