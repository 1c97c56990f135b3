/*
 * Supplies layout blocks and number texts that several reports share. The larger pieces are put
 * together from the smaller ones: documentHead uses divider and kvWrap, and both number formats
 * rely on isWhole. Nothing is kept between calls, so a spacing changed here changes each document
 * that uses the piece.
 */
#include "engine/reports/report_pieces.h"

#include <QLocale>

#include <cmath>

#include "engine/pdf/pdf_column.h"
#include "engine/pdf/pdf_rule.h"
#include "engine/pdf/pdf_space.h"
#include "engine/pdf/pdf_text.h"
#include "engine/pdf/pdf_wrap.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"

namespace ReportPieces {

namespace {

// Infinity equals its own truncation, so without the finite test it would pass as a whole number.
bool isWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

}  // namespace

PdfBlockPtr kvWrap(const QList<KeyValue>& lines, double spacing, double lineSpacing)
{
    QList<PdfBlockPtr> items;
    for (const KeyValue& line : lines) {
        items.append(ReportService::kv(line.first, line.second));
    }
    return std::make_shared<PdfWrap>(items, spacing, lineSpacing);
}

PdfBlockPtr divider()
{
    return std::make_shared<PdfColumn>(QList<PdfBlockPtr>{
        std::make_shared<PdfSpace>(4),
        std::make_shared<PdfRule>(0.8, ReportColors::kGrey400),
        std::make_shared<PdfSpace>(8),
    });
}

PdfBlockPtr grandTotal(const QString& label, double amount)
{
    return std::make_shared<PdfText>(label + ReportService::money(amount),
                                     PdfText::Style{14, true, ReportColors::kBlue});
}

// Only a note of length 0 is dropped; one made of spaces still prints its heading.
QList<PdfBlockPtr> noteSection(const QString& note)
{
    if (note.isEmpty()) {
        return {};
    }
    return {std::make_shared<PdfSpace>(12), ReportService::sectionTitle(QStringLiteral("Not")),
            std::make_shared<PdfSpace>(4), ReportService::paragraph(note)};
}

QList<PdfBlockPtr> documentHead(const QString& title, const QString& date,
                                const QList<KeyValue>& lines)
{
    return {ReportService::titleRow(title, date, 20, 12), divider(), kvWrap(lines, 24, 6),
            std::make_shared<PdfSpace>(14)};
}

// Whole numbers take the fixed format because the shortest 'g' form may switch to an exponent, as
// in 1e+06 for a million.
QString shortNumber(double value)
{
    if (isWhole(value)) {
        return QString::number(value, 'f', 0);
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The test looks at the value before rounding, so 8 gives "8" but 7.96 gives "8,0". The decimal
// sign is a comma, so the text is for display and not for parsing back.
QString oneDecimal(double value)
{
    // Days and hours on a payslip read as the screens write them: 1,5.
    return QString::number(value, 'f', isWhole(value) ? 0 : 1).replace(u'.', u',');
}

}  // namespace ReportPieces
