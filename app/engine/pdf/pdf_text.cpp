/*
 * Breaks one styled string into lines with QTextLayout and turns them into positioned text items
 * with a possible cut between each two. The constructor converts line feeds once, and both
 * measuring and layout work on the converted string. naturalWidth finds the width at which no line
 * of the text should need wrapping, and layout places the lines at a constant step within the
 * width it is given.
 */
#include "engine/pdf/pdf_text.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "engine/pdf/pdf_context.h"

PdfText::PdfText(QString text, Style style) : m_text(std::move(text)), m_style(std::move(style))
{
    // QTextLayout starts a new line at a line separator, not at a plain line feed. naturalWidth
    // splits on the same character.
    m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

double PdfText::lineHeight(const PdfContext& context, double size, bool bold)
{
    return QFontMetricsF(context.font(size, bold), context.device()).lineSpacing();
}

PdfLayout PdfText::layout(const PdfContext& context, double width) const
{
    const QFont font = context.font(m_style.size, m_style.bold);
    const QFontMetricsF metrics(font, context.device());
    // Every line gets the main face's height, also one that holds a fallback sign, so lines
    // of equal size line up across the cells of a row.
    const double step = metrics.lineSpacing();

    QTextLayout textLayout(m_text, font, context.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    textLayout.beginLayout();
    PdfLayout result;
    result.width = width;
    int index = 0;
    for (QTextLine line = textLayout.createLine(); line.isValid();
         line = textLayout.createLine(), ++index) {
        // The line breaker gets at least one unit to work with, while the alignment below uses the
        // width as given.
        line.setLineWidth(std::max(width, 1.0));
        const double top = index * step;
        if (index > 0) {
            // Lines touch, so the cut ends one line and starts the next at the same height: with a
            // step of 15 the third line gives a break at 30.
            result.breaks.append({top, top, 1});
        }
        QString text = m_text.mid(line.textStart(), line.textLength());
        // Trailing spaces and the separator are part of the line's range. Left in, they would
        // widen the advance and shift right-aligned and centred text to the left.
        while (!text.isEmpty() && (text.back().isSpace() || text.back() == QChar::LineSeparator)) {
            text.chop(1);
        }
        if (text.isEmpty()) {
            // A blank line draws nothing, but the loop still counts it, so it keeps its height and
            // its break.
            continue;
        }
        const double advance = metrics.horizontalAdvance(text);
        double x = 0;
        // For a width of 100 and an advance of 40, x is 60 at the right and 30 in the centre.
        if (m_style.alignment & Qt::AlignRight) {
            x = width - advance;
        } else if (m_style.alignment & Qt::AlignHCenter) {
            x = (width - advance) / 2;
        }
        PdfItem item;
        item.kind = PdfItem::Kind::Text;
        item.rect = QRectF(x, top, advance, step);
        item.baseline = QPointF(x, top + metrics.ascent());
        item.text = text;
        item.font = font;
        item.color = m_style.color;
        result.items.append(item);
    }
    textLayout.endLayout();
    result.height = std::max(index, 1) * step;
    return result;
}

double PdfText::naturalWidth(const PdfContext& context) const
{
    const QFont font = context.font(m_style.size, m_style.bold);
    const QFontMetricsF metrics(font, context.device());
    double widest = 0;
    for (const QString& line : m_text.split(QChar::LineSeparator)) {
        // The shaped width the layout wraps by can exceed the plain advance ("Mehmet Usta").
        QTextLayout shaped(line, font, context.device());
        shaped.beginLayout();
        QTextLine one = shaped.createLine();
        double natural = 0;
        if (one.isValid()) {
            // A width this large leaves the line unwrapped, so its natural width covers the whole
            // text.
            one.setLineWidth(1e6);
            natural = one.naturalTextWidth();
        }
        shaped.endLayout();
        widest = std::max({widest, metrics.horizontalAdvance(line), natural});
    }
    // A hair more so that measuring again at this width keeps the text on one line.
    return std::ceil(widest + 0.5);
}
