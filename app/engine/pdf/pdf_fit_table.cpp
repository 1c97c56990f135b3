/*
 * Measures the widest cell of each column and passes those widths to a temporary PdfTable, which
 * does the actual layout.
 */
#include "engine/pdf/pdf_fit_table.h"

#include <algorithm>
#include <numeric>

#include "engine/pdf/pdf_text.h"

PdfFitTable::PdfFitTable(int columnCount, QList<PdfTableRow> rows, PdfTable::Style style)
    : m_columnCount(columnCount), m_rows(std::move(rows)), m_style(style)
{}

PdfLayout PdfFitTable::layout(const PdfContext& context, double width) const
{
    // PdfTable takes the widths as proportions: 50 and 150 over 400 points become 100 and 300.
    return PdfTable(columnWidths(context), m_rows, m_style).layout(context, width);
}

double PdfFitTable::naturalWidth(const PdfContext& context) const
{
    const QList<double> widths = columnWidths(context);
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

QList<double> PdfFitTable::columnWidths(const PdfContext& context) const
{
    // Starting at the padding gives a column without text a share too.
    QList<double> widths(m_columnCount, 2 * m_style.padding);
    for (const PdfTableRow& row : m_rows) {
        // Cells beyond the column count are ignored, and short rows are allowed.
        for (int c = 0; c < std::min<qsizetype>(m_columnCount, row.cells.size()); ++c) {
            const PdfCell& cell = row.cells.at(c);
            // Headings are measured bold, as PdfTable draws them.
            const double text =
                PdfText(cell.text, {cell.size, cell.bold || row.heading}).naturalWidth(context);
            widths[c] = std::max(widths.at(c), text + 2 * m_style.padding);
        }
    }
    return widths;
}
