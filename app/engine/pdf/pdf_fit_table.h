#pragma once

#include <QList>

#include "engine/pdf/pdf_table.h"

// A table across the width whose columns share it in proportion to their widest cell, so that
// each column is sized by its content.
class PdfFitTable : public PdfBlock {
public:
    PdfFitTable(int columnCount, QList<PdfTableRow> rows, PdfTable::Style style);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    QList<double> columnWidths(const PdfContext& context) const;

    int m_columnCount;
    QList<PdfTableRow> m_rows;
    PdfTable::Style m_style;
};
