/*
 * Lays out a table row by row, from the top down, as one PdfLayout of fills, cell texts and grid
 * lines. Cell texts go through PdfText, and their line breaks are combined into cuts that suit the
 * whole row. The paginator later uses the level-0 cuts between rows and the level-1 cuts inside
 * them.
 */
#include "engine/pdf/pdf_table.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/pdf/pdf_text.h"

namespace {

// The cuts inside a row where no cell has a line of text across: every cell's text has
// ended there, not begun, or breaks between two lines.
QList<double> commonLineCuts(const QList<PdfLayout>& cells, double rowHeight, double padding)
{
    // A set sorts the candidates and drops exact duplicates.
    std::set<double> candidates;
    for (const PdfLayout& cell : cells) {
        for (const PdfBreak& cut : cell.breaks) {
            candidates.insert(cut.end);
        }
    }
    QList<double> cuts;
    for (double candidate : candidates) {
        // A cell agrees when its text has ended by then or it has a break at that height. With
        // breaks at 12 and 24 in one cell and a neighbour 12 high, both pass; with padding 5 they
        // become 17 and 29.
        const bool clean = std::all_of(cells.begin(), cells.end(), [&](const PdfLayout& cell) {
            if (candidate >= cell.height - 0.01) {
                return true;
            }
            return std::any_of(cell.breaks.begin(), cell.breaks.end(), [&](const PdfBreak& cut) {
                return qAbs(cut.end - candidate) < 0.01;
            });
        });
        if (clean && padding + candidate < rowHeight) {
            cuts.append(padding + candidate);
        }
    }
    return cuts;
}

}  // namespace

PdfTable::PdfTable(QList<double> columnWidths, QList<PdfTableRow> rows, Style style)
    : m_columnWidths(std::move(columnWidths)), m_rows(std::move(rows)), m_style(style)
{}

PdfLayout PdfTable::layout(const PdfContext& context, double width) const
{
    const double flexTotal = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
    QList<double> edges{0};
    for (double flex : m_columnWidths) {
        // Widths are shares of their sum: 1 and 3 across 400 points give edges at 0, 100 and 400.
        // A zero sum leaves the edges at 0 instead of dividing by it.
        edges.append(edges.last() + (flexTotal > 0 ? width * flex / flexTotal : 0));
    }
    const double pad = m_style.padding;

    PdfLayout result;
    result.width = width;
    result.splittable = true;
    double y = 0;
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const PdfTableRow& row = m_rows.at(r);
        QList<PdfLayout> cells;
        double contentHeight = 0;
        for (qsizetype c = 0; c + 1 < edges.size(); ++c) {
            // A short row is filled up with empty cells, so the grid stays complete.
            const PdfCell cell = c < row.cells.size() ? row.cells.at(c) : PdfCell{};
            const PdfText text(cell.text,
                               {cell.size, cell.bold || row.heading, cell.color, cell.alignment});
            // At least one point is left for text where the padding uses up the column.
            cells.append(
                text.layout(context, std::max(edges.at(c + 1) - edges.at(c) - 2 * pad, 1.0)));
            contentHeight = std::max(contentHeight, cells.last().height);
        }
        const double rowHeight = contentHeight + 2 * pad;
        // No cut goes above the first row or between a heading and the body row after it, so the
        // paginator sees those two as one unit.
        if (r > 0 && !(m_rows.at(r - 1).heading && !row.heading)) {
            result.breaks.append({y, y, 0});
        }
        // Added before the texts and lines, which would otherwise be covered.
        if (row.background.isValid()) {
            result.addFill(QRectF(0, y, width, rowHeight), row.background);
        }
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // The cells' own breaks are left out, because a cut good for one cell could run
            // through a line in another.
            result.addChild(cells.at(c), QPointF(edges.at(c) + pad, y + pad), std::nullopt);
        }
        for (double cut : commonLineCuts(cells, rowHeight, pad)) {
            // Moved from the row's coordinates to the table's; level 1 keeps these for a unit
            // taller than a page.
            result.breaks.append({y + cut, y + cut, 1});
        }
        result.addLine(QLineF(0, y, width, y), m_style.lineColor, m_style.lineWidth);
        for (double edge : edges) {
            result.addLine(QLineF(edge, y, edge, y + rowHeight), m_style.lineColor,
                           m_style.lineWidth);
        }
        y += rowHeight;
    }
    // Each row draws its top line, so the last one still needs a bottom line.
    if (!m_rows.isEmpty()) {
        result.addLine(QLineF(0, y, width, y), m_style.lineColor, m_style.lineWidth);
    }
    result.height = y;
    return result;
}

double PdfTable::naturalWidth(const PdfContext& context) const
{
    double total = 0;
    // Only the number of proportions counts here; the widths come from the texts, as each column's
    // widest cell plus padding on both sides.
    for (qsizetype c = 0; c < m_columnWidths.size(); ++c) {
        double widest = 0;
        for (const PdfTableRow& row : m_rows) {
            if (c < row.cells.size()) {
                const PdfCell& cell = row.cells.at(c);
                widest = std::max(widest, PdfText(cell.text, {cell.size, cell.bold || row.heading})
                                              .naturalWidth(context));
            }
        }
        total += widest + 2 * m_style.padding;
    }
    return total;
}
