#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "engine/pdf/pdf_table.h"
#include "engine/report_letterhead.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"

// "Teklif": a price quote with its lines and the amount stored with the quote as its total.
class TeklifReport {
public:
    static QByteArray build(const ReportLetterhead& letterhead, const QList<TeklifKalemi>& lines,
                            const QString& customer, const Teklif& quote);

    static QList<PdfCell> rowFor(const TeklifKalemi& line);
};
