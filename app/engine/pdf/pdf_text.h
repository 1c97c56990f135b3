#pragma once

#include <QColor>
#include <QString>

#include "engine/pdf/pdf_block.h"

// Text wrapped between words at the given width; a line feed starts a new line.
class PdfText : public PdfBlock {
public:
    struct Style {
        double size = 12;
        bool bold = false;
        QColor color = Qt::black;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    explicit PdfText(QString text, Style style);
    explicit PdfText(QString text) : PdfText(std::move(text), Style{}) {}

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

    // The height of one line at `size` points.
    static double lineHeight(const PdfContext& context, double size, bool bold = false);

private:
    QString m_text;
    Style m_style;
};
