/*
 * Offers printing, printer selection and PDF sharing as channel methods, each run against a
 * backend from the separately loaded printing part. Every method is registered through
 * addPrintingMethod, which fetches the backend before the handler starts, so even sharing needs
 * the part, for its page count. Handlers that take a PDF check it first and return the same error
 * for unreadable bytes. Exceptions from the backend are not caught here: NativePlugin::invoke
 * turns them into failure replies.
 */
#include "printing_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "file_reveal.h"
#include "printing_backend.h"
#include "printing_part.h"

namespace {

QByteArray bytesOf(const QVariantMap& arguments)
{
    // A missing argument gives an empty array, which the callers' page count check then refuses.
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
    // The folder has to exist before its permissions can be set; they are set again on each share,
    // so a folder that was already there is narrowed as well.
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Keeps only a plain file name: no folders, nothing that leaves the share folder.
QString safeFileName(const QString& requested)
{
    // For example "../a/rapor:1" is cut to "rapor:1", becomes "rapor_1" and ends as "rapor_1.pdf".
    // A run of forbidden characters turns into a single underscore.
    QString name = QFileInfo(requested).fileName();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]+")), QStringLiteral("_"));
    // fileName() is empty for a path that ends in a slash, and "." and ".." name folders, so these
    // get a default name.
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

PrintingPlugin::PrintingPlugin(QWidget* parent, const QString& partPath)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kPrinting)),
      m_part(std::make_unique<PrintingPart>(partPath))
{
    // The handlers may be called after the window is gone; the QPointer then reads as null and the
    // dialog simply has no parent.
    QPointer<QWidget> owner(parent);
    addPrintingMethod(
        QStringLiteral("listPrinters"), [](PrintingBackend& backend, const QVariantMap&) {
            QVariantList printers;
            for (const PrinterEntry& printer : backend.printers()) {
                printers.append(QVariantMap{{QStringLiteral("name"), printer.name},
                                            {QStringLiteral("description"), printer.description},
                                            {QStringLiteral("location"), printer.location},
                                            {QStringLiteral("isDefault"), printer.isDefault}});
            }
            return OrvantaChannelReply::success(printers);
        });
    addPrintingMethod(
        QStringLiteral("pickPrinter"), [owner](PrintingBackend& backend, const QVariantMap&) {
            const std::optional<PrintTarget> picked = backend.pickPrinter(owner);
            // Cancelling is no error: the reply succeeds without a value, which sets it apart from
            // a chosen printer's map.
            if (!picked) {
                return OrvantaChannelReply::success();
            }
            return OrvantaChannelReply::success(
                QVariantMap{{QStringLiteral("name"), picked->printerName},
                            {QStringLiteral("outputFileName"), picked->outputFileName}});
        });
    addPrintingMethod(
        QStringLiteral("printPdf"), [](PrintingBackend& backend, const QVariantMap& arguments) {
            const QByteArray bytes = bytesOf(arguments);
            if (backend.pageCount(bytes) < 1) {
                return invalidPdf();
            }
            const PrintTarget target{arguments.value(QStringLiteral("printer")).toString(),
                                     arguments.value(QStringLiteral("outputFileName")).toString()};
            // The printer is looked up only when the job goes to one; with an output file its name
            // does not matter. Checking here gives the caller a distinct error code before the job
            // starts.
            if (target.outputFileName.isEmpty() && !backend.hasPrinter(target.printerName)) {
                return OrvantaChannelReply::failure(
                    QStringLiteral("printer_not_found"),
                    QStringLiteral("Yazıcı bulunamadı: %1").arg(target.printerName));
            }
            // Reports failure by throwing, so reaching the next line means that the job was handed
            // over.
            backend.print(bytes, jobName(arguments), target);
            return OrvantaChannelReply::success(true);
        });
    addPrintingMethod(QStringLiteral("layoutPdf"),
                      [owner](PrintingBackend& backend, const QVariantMap& arguments) {
                          const QByteArray bytes = bytesOf(arguments);
                          if (backend.pageCount(bytes) < 1) {
                              return invalidPdf();
                          }
                          // The reply's value is false when the user cancelled the dialog and true
                          // once the job went through.
                          return OrvantaChannelReply::success(
                              backend.printWithDialog(bytes, jobName(arguments), owner));
                      });
    addPrintingMethod(QStringLiteral("sharePdf"), [](PrintingBackend& backend,
                                                     const QVariantMap& arguments) {
        const QByteArray bytes = bytesOf(arguments);
        if (backend.pageCount(bytes) < 1) {
            return invalidPdf();
        }
        // The name is cleaned before it is joined to the folder, so its own separators cannot
        // change the path. A file shared earlier under the same name is overwritten.
        const QString path = shareFolder() + QLatin1Char('/') +
                             safeFileName(arguments.value(QStringLiteral("filename")).toString());
        QFile file(path);
        // A short write counts as a failure too, not only an error result.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            return OrvantaChannelReply::failure(QStringLiteral("write_failed"),
                                                QStringLiteral("PDF kaydedilemedi: %1").arg(path));
        }
        // Closing flushes what QFile still buffers; it has to come before the file is shown, or
        // another program could open it incomplete.
        file.close();
        return FileReveal::revealReply({path}, QString(), path);
    });
}

// Defined here, where PrintingPart is a complete type, as deleting it through the unique_ptr
// requires.
PrintingPlugin::~PrintingPlugin() = default;

void PrintingPlugin::addPrintingMethod(const QString& method, BackendHandler handler)
{
    // Capturing this is sound because the table holding the handler belongs to the same object and
    // ends with it.
    addMethod(method, [this, handler = std::move(handler)](const QVariantMap& arguments) {
        QString error;
        PrintingBackend* backend = m_part->backend(&error);
        // The load is attempted per call, not at registration, so a missing part fails only the
        // printing methods, and a later call can still succeed.
        if (!backend) {
            return notAvailable(QStringLiteral("Yazdırma bileşeni yüklenemedi: %1").arg(error));
        }
        return handler(*backend, arguments);
    });
}
