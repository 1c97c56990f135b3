#pragma once

#include <QDialog>
#include <QVariantList>

class QListWidget;

// Lists the machine's printers (the default first, then by name) and answers the chosen
// one's name.
class PrinterChoiceDialog : public QDialog {
public:
    // Printers as the printing channel lists them: maps with "name", "description",
    // "location" and "isDefault".
    explicit PrinterChoiceDialog(const QVariantList& printers, QWidget* parent = nullptr);

    QString chosenPrinter() const;

private:
    QListWidget* m_list = nullptr;
};
