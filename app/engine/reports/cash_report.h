#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "engine/pdf/pdf_table.h"
#include "engine/report_letterhead.h"
#include "models/cash_entry.h"
#include "models/template_column.h"

// "Kasa: <book>": income, expense and balance, then the entries in the template's visible
// columns with the balance running in the order the entries are given.
class CashReport {
public:
    struct Totals {
        double income = 0;
        double expense = 0;
        double balance() const { return income - expense; }
    };

    // Without columns the six default columns print.
    static QByteArray build(const ReportLetterhead& letterhead, const QString& bookName,
                            const QList<CashEntry>& entries,
                            const std::optional<QList<TemplateColumn>>& columns);

    static Totals summarize(const QList<CashEntry>& entries);
    // The visible columns in their order.
    static QList<TemplateColumn> visibleColumns(
        const std::optional<QList<TemplateColumn>>& columns);
    // One cell of the entry's row; `balance` is the running balance after the entry.
    static PdfCell cellFor(const QString& key, const CashEntry& entry, double balance);
    // The column's share of the table's width.
    static double shareFor(const QString& key);
};
