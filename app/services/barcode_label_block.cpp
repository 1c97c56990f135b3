/*
 * Draws a fixed-size stock label as a list of positioned text, fill and stroke items. The
 * constructor encodes the code; the layout step then measures the rows, shares the leftover height
 * out between them and places them from one running top position. Text rows are built relative to
 * the inner area and then shifted by the padding, while the bars are placed in label coordinates
 * directly.
 */
#include "services/barcode_label_block.h"

#include <QFontMetricsF>

#include <algorithm>

#include "engine/pdf/pdf_context.h"
#include "services/barcode_label_service.h"

namespace {

const QColor kBorder(189, 189, 189);
constexpr double kBorderWidth = 0.6;
constexpr double kNameSize = 9;
constexpr double kCodeSize = 8;
constexpr double kPriceSize = 10;
// White modules kept on each side of the bars inside their area: scanners find the symbol's
// ends by them, and the label's border would otherwise sit a few modules from the first bar.
constexpr double kQuietModules = 10;

// One line of text centred across `width` from `top`; a line too wide starts at the left edge
// and loses the characters that run past the right one.
PdfItem lineItem(const PdfContext& context, QString text, double size, bool bold, double width,
                 double top)
{
    const QFont font = context.font(size, bold);
    const QFontMetricsF metrics(font, context.device());
    double advance = metrics.horizontalAdvance(text);
    // Glyph widths differ, so the text is measured again after each dropped character. An emptied
    // text ends the loop even when the width is zero or less.
    while (advance > width && !text.isEmpty()) {
        text.chop(1);
        advance = metrics.horizontalAdvance(text);
    }
    const double x = (width - advance) / 2;
    PdfItem item;
    item.kind = PdfItem::Kind::Text;
    item.rect = QRectF(x, top, advance, metrics.lineSpacing());
    item.baseline = QPointF(x, top + metrics.ascent());
    item.text = text;
    item.font = font;
    item.color = Qt::black;
    return item;
}

double lineHeight(const PdfContext& context, double size, bool bold)
{
    return QFontMetricsF(context.font(size, bold), context.device()).lineSpacing();
}

}  // namespace

// Members initialise in declaration order, so m_code is already filled when m_bars encodes it.
// Declaring m_bars above m_code in the class would make it read a string not yet constructed.
BarcodeLabelBlock::BarcodeLabelBlock(QString name, QString code, QString price)
    : m_name(std::move(name)), m_code(std::move(code)), m_price(std::move(price)), m_bars(m_code)
{}

// The offered width is ignored: the label keeps its own size, the one naturalWidth reports.
PdfLayout BarcodeLabelBlock::layout(const PdfContext& context, double) const
{
    constexpr double kWidth = BarcodeLabelService::kLabelWidth;
    constexpr double kHeight = BarcodeLabelService::kLabelHeight;
    constexpr double kPad = BarcodeLabelService::kLabelPadding;
    const double inner = kWidth - 2 * kPad;
    const double innerHeight = kHeight - 2 * kPad;
    // The bars' area keeps its proportions when fitted to the inner width.
    const double scale = std::min(1.0, inner / BarcodeLabelService::kBarsWidth);
    // The inner width is 170 - 12 = 158, so the scale is 158 / 160 = 0.9875 and the bars' area
    // becomes 158 by about 44.4 points.
    const double barsWidth = BarcodeLabelService::kBarsWidth * scale;
    const double barsHeight = BarcodeLabelService::kBarsHeight * scale;

    QList<double> heights{lineHeight(context, kNameSize, true), barsHeight,
                          lineHeight(context, kCodeSize, false)};
    if (!m_price.isEmpty()) {
        heights.append(lineHeight(context, kPriceSize, true));
    }
    double used = 0;
    for (const double h : heights) {
        used += h;
    }
    // Three rows leave two gaps and four leave three, so the last row ends at the bottom padding.
    // Rows taller together than the inner height get a gap of 0 and run on below it.
    const double gap = std::max(0.0, innerHeight - used) / double(heights.size() - 1);

    PdfLayout result;
    result.width = kWidth;
    result.height = kHeight;
    double top = kPad;
    result.items.append(lineItem(context, m_name, kNameSize, true, inner, top));
    result.items.last().rect.translate(kPad, 0);
    result.items.last().baseline += QPointF(kPad, 0);
    top += heights[0] + gap;

    const double barsLeft = kPad + (inner - barsWidth) / 2;
    // The quiet modules count into the division: a symbol of 100 modules is spread over 120, which
    // makes each 158 / 120, about 1.32 points.
    const double module = barsWidth / (m_bars.modules() + 2 * kQuietModules);
    for (const Code128::Bar& bar : m_bars.bars()) {
        result.addFill(QRectF(barsLeft + (kQuietModules + bar.x) * module, top, bar.width * module,
                              barsHeight),
                       Qt::black);
    }
    top += heights[1] + gap;

    const auto addLine = [&](const QString& text, double size, bool bold) {
        PdfItem item = lineItem(context, text, size, bold, inner, top);
        item.rect.translate(kPad, 0);
        item.baseline += QPointF(kPad, 0);
        result.items.append(item);
    };
    addLine(m_code, kCodeSize, false);
    top += heights[2] + gap;
    if (!m_price.isEmpty()) {
        addLine(m_price, kPriceSize, true);
    }
    // Inset by half the pen, a stroke centred on this rectangle reaches exactly to the label's
    // edges.
    const double half = kBorderWidth / 2;
    result.addStroke(QRectF(half, half, kWidth - kBorderWidth, kHeight - kBorderWidth), kBorder,
                     kBorderWidth);
    return result;
}

double BarcodeLabelBlock::naturalWidth(const PdfContext&) const
{
    return BarcodeLabelService::kLabelWidth;
}
