#pragma once

#include <QString>

#include "engine/pdf/pdf_block.h"
#include "services/code128.h"

// One label of a sheet: a framed box with the name, the bars, the code and, when given, the
// price, centred and spread from top to bottom.
class BarcodeLabelBlock : public PdfBlock {
public:
    // Encodes the code at once, so a sheet fails before anything is drawn.
    BarcodeLabelBlock(QString name, QString code, QString price);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    QString m_name;
    QString m_code;
    QString m_price;
    Code128 m_bars;
};
