#pragma once

#include "printing_backend.h"

// Printing through Qt's print system, each PDF page rendered by poppler.
class QtPrintingBackend : public PrintingBackend {
public:
    QList<PrinterEntry> printers() const override;
    bool hasPrinter(const QString& name) const override;
    int pageCount(const QByteArray& pdf) const override;
    void print(const QByteArray& pdf, const QString& jobName, const PrintTarget& target) override;
    std::optional<PrintTarget> pickPrinter(QWidget* parent) override;
    bool printWithDialog(const QByteArray& pdf, const QString& jobName, QWidget* parent) override;
};
