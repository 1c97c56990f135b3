#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The printing part's side of printing: what needs the print system and the PDF renderer.
// The part is a library of its own, loaded on the first print, so that the program does not
// load those libraries at start. Both sides are built together from this header.

struct PrinterEntry {
    QString name;
    QString description;
    QString location;
    bool isDefault = false;
};

// A named printer, or a PDF file when `outputFileName` is set.
struct PrintTarget {
    QString printerName;
    QString outputFileName;
};

class PrintingBackend {
public:
    virtual ~PrintingBackend() = default;

    virtual QList<PrinterEntry> printers() const = 0;
    virtual bool hasPrinter(const QString& name) const = 0;
    // Number of pages, or -1 when the bytes are no readable PDF.
    virtual int pageCount(const QByteArray& pdf) const = 0;
    // Throws std::runtime_error with a Turkish message when the job cannot run.
    virtual void print(const QByteArray& pdf, const QString& jobName,
                       const PrintTarget& target) = 0;
    // The platform's printer picker; nothing when it was cancelled.
    virtual std::optional<PrintTarget> pickPrinter(QWidget* parent) = 0;
    // The print dialog, then the job; false when the dialog was cancelled.
    virtual bool printWithDialog(const QByteArray& pdf, const QString& jobName,
                                 QWidget* parent) = 0;
};

// The part's one exported function; the backend lives as long as the part stays loaded.
using PrintingBackendEntry = PrintingBackend* (*)();
inline constexpr const char* kPrintingBackendSymbol = "orvantaPrintingBackend";
