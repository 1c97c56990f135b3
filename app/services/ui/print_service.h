#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Prints PDF bytes through the host's printing channel.
class PrintService {
public:
    // Job name of every print.
    static QString jobName() { return QStringLiteral("Orvanta"); }

    // Asks for a printer (a list of the machine's printers, or the platform's own picker
    // when it lists none) and prints the bytes there unchanged as one job, without preview
    // or printer settings. Answers false when no printer was chosen; a failure of the
    // channel reaches the caller as PlatformError.
    static bool directPrint(QWidget* context, const QByteArray& pdfBytes);

    // The print dialog with its settings; false when it is cancelled.
    static bool layoutPdf(const QByteArray& pdfBytes, const QString& name = jobName());

    // Shares a PDF: saved privately under the file name, shown in its folder and copied.
    // Answers the saved file's path.
    static QString sharePdf(const QByteArray& pdfBytes, const QString& fileName);
};
