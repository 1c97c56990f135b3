#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "engine/pdf/pdf_block.h"

// Pieces several documents lay out the same way, on top of ReportService's frame pieces.
namespace ReportPieces {

using KeyValue = QPair<QString, QString>;

// Key-value lines side by side, going on in a new line when the width is used up.
PdfBlockPtr kvWrap(const QList<KeyValue>& lines, double spacing, double lineSpacing);
// The horizontal rule under a title row, with a little air on both sides.
PdfBlockPtr divider();
// A bold text line in blue, as "GENEL TOPLAM: ₺1.234,50".
PdfBlockPtr grandTotal(const QString& label, double amount);
// "Not" and the note after 12 points; nothing when the note is empty.
QList<PdfBlockPtr> noteSection(const QString& note);
// The title row of a commercial document, its rule, the key-value lines and 14 points.
QList<PdfBlockPtr> documentHead(const QString& title, const QString& date,
                                const QList<KeyValue>& lines);

// "3" for a whole number, else the shortest text that reads back the same: "0.5".
QString shortNumber(double value);
// "7" for a whole number, else one decimal after a point: "7.5".
QString oneDecimal(double value);

}  // namespace ReportPieces
