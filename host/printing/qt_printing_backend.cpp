/*
 * Implements the printing interface with Qt's printer classes and leaves the reading and drawing
 * of pages to PdfPagePrinter. Each job configures a QPrinter of its own, from a given target or
 * through a dialog, so no settings carry over between calls. The exported function at the end is
 * how the program reaches the one backend object.
 */
#include "qt_printing_backend.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "pdf_page_printer.h"

QList<PrinterEntry> QtPrintingBackend::printers() const
{
    QList<PrinterEntry> entries;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        entries.append({info.printerName(), info.description(), info.location(), info.isDefault()});
    }
    return entries;
}

bool QtPrintingBackend::hasPrinter(const QString& name) const
{
    return !QPrinterInfo::printerInfo(name).isNull();
}

int QtPrintingBackend::pageCount(const QByteArray& pdf) const
{
    return PdfPagePrinter::pageCount(pdf);
}

void QtPrintingBackend::print(const QByteArray& pdf, const QString& jobName,
                              const PrintTarget& target)
{
    QPrinter printer(QPrinter::HighResolution);
    // An output file takes precedence: when it is set, the printer name is ignored.
    if (!target.outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.outputFileName);
    } else {
        printer.setPrinterName(target.printerName);
    }
    printer.setDocName(jobName);
    PdfPagePrinter::print(pdf, printer);
}

std::optional<PrintTarget> QtPrintingBackend::pickPrinter(QWidget* parent)
{
    // This printer only carries the dialog's choice; nothing is printed on it, and just the two
    // names are returned.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Yazıcı seç"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return PrintTarget{printer.printerName(), printer.outputFileName()};
}

bool QtPrintingBackend::printWithDialog(const QByteArray& pdf, const QString& jobName,
                                        QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The dialog has written the user's choices into this same printer object, so it must be the
    // one printed on. Errors leave as exceptions; false means only cancelled.
    PdfPagePrinter::print(pdf, printer);
    return true;
}

// C linkage keeps the name unmangled, so that it matches kPrintingBackendSymbol when the program
// resolves it.
extern "C" Q_DECL_EXPORT PrintingBackend* orvantaPrintingBackend()
{
    // Built on the first call and owned by this library; callers must not delete it.
    static QtPrintingBackend backend;
    return &backend;
}
