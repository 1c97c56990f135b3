#pragma once

#include <QList>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/cash_entry.h"
#include "models/template_column.h"

// "Dışa aktar" of a book's ledger: the expenses by category, the cash report as a PDF (default
// columns or a saved template's) with what to do with it, and the entries as CSV. Each covers
// every entry the screen has read, whatever filter or search is on.
class CashExportButton : public QToolButton {
    Q_OBJECT
public:
    using Entries = std::function<QList<CashEntry>()>;

    // `screen` shows the sheets and messages and must still be shown for them; `entries`
    // gives the book's entries in stored order when asked.
    CashExportButton(QString bookName, Entries entries, QWidget* screen, QWidget* parent);

    void showCategorySummary();
    // Builds and saves the report, then offers "Aç", "Paylaş", "Yazdır", "Doğrudan Yazdır".
    QCoro::Task<> exportPdf(std::optional<QList<TemplateColumn>> columns = std::nullopt);
    // The template page; what it closes with (nothing: the default columns) goes to exportPdf.
    void pickTemplateAndExport();
    QCoro::Task<> exportCsv();

private:
    QString m_bookName;
    Entries m_entries;
    QPointer<QWidget> m_screen;
};
