#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "engine/pdf/pdf_block.h"

// One table cell: text at 10 points unless said otherwise.
struct PdfCell {
    QString text;
    bool bold = false;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    double size = 10;
};

struct PdfTableRow {
    QList<PdfCell> cells;
    QColor background;  // none when invalid
    // Heading rows stay with the first body row and are printed once, at the table's start.
    bool heading = false;
};

// Rows of cells in columns of proportional widths, with lines around every cell. It is cut
// between rows; a row taller than a page is cut between lines of text common to its cells.
class PdfTable : public PdfBlock {
public:
    struct Style {
        QColor lineColor = QColor(0xBD, 0xBD, 0xBD);
        double lineWidth = 0.5;
        double padding = 5;
    };

    PdfTable(QList<double> columnWidths, QList<PdfTableRow> rows, Style style);
    PdfTable(QList<double> columnWidths, QList<PdfTableRow> rows)
        : PdfTable(std::move(columnWidths), std::move(rows), Style{})
    {}

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    QList<double> m_columnWidths;
    QList<PdfTableRow> m_rows;
    Style m_style;
};
