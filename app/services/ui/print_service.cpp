/*
 * Sends PDF bytes to the host over one method channel, each request as a named call with a map of
 * arguments. Direct printing first settles a target, through the list dialog or the host's picker,
 * and then adds the document to the same map. The layout and share requests are single calls whose
 * answer is converted to the caller's type.
 */
#include "services/ui/print_service.h"

#include "services/native_channel.h"
#include "services/ui/printer_choice_dialog.h"

namespace {

NativeChannel printing()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kPrinting));
}

}  // namespace

bool PrintService::directPrint(QWidget* context, const QByteArray& pdfBytes)
{
    const NativeChannel channel = printing();
    const QVariantList printers = channel.call(QStringLiteral("listPrinters")).toList();
    QVariantMap target;
    if (!printers.isEmpty()) {
        PrinterChoiceDialog dialog(printers, context);
        // Accepting without a current row leaves the name empty; that counts as a cancel too,
        // since the job would have no printer to go to.
        if (dialog.exec() != QDialog::Accepted || dialog.chosenPrinter().isEmpty()) {
            return false;
        }
        target.insert(QStringLiteral("printer"), dialog.chosenPrinter());
    } else {
        const QVariantMap picked = channel.call(QStringLiteral("pickPrinter")).toMap();
        if (picked.isEmpty()) {
            return false;
        }
        target.insert(QStringLiteral("printer"), picked.value(QStringLiteral("name")));
        // Passed on from the picker's answer; the list branch above sends no such entry.
        target.insert(QStringLiteral("outputFileName"),
                      picked.value(QStringLiteral("outputFileName")));
    }
    target.insert(QStringLiteral("name"), jobName());
    target.insert(QStringLiteral("bytes"), pdfBytes);
    target.insert(QStringLiteral("usePrinterSettings"), false);
    channel.call(QStringLiteral("printPdf"), target);
    return true;
}

bool PrintService::layoutPdf(const QByteArray& pdfBytes, const QString& name)
{
    return printing()
        .call(QStringLiteral("layoutPdf"),
              {{QStringLiteral("bytes"), pdfBytes}, {QStringLiteral("name"), name}})
        .toBool();
}

QString PrintService::sharePdf(const QByteArray& pdfBytes, const QString& fileName)
{
    return printing()
        .call(QStringLiteral("sharePdf"),
              {{QStringLiteral("bytes"), pdfBytes}, {QStringLiteral("filename"), fileName}})
        .toString();
}
