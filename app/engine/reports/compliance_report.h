#pragma once

#include <QByteArray>
#include <QList>

#include "engine/compliance_row.h"
#include "engine/pdf/pdf_block.h"
#include "engine/report_letterhead.h"
#include "models/document_record.h"
#include "models/employee.h"

// "İSG Uyum Raporu": the firm-wide counts of missing, expired and expiring documents, then one
// section per person with the state of every tracked document type.
class ComplianceReport {
public:
    struct Totals {
        int missing = 0;
        int expired = 0;
        int expiring = 0;
        // Every person passed in, not only those with a problem.
        int persons = 0;
    };

    // From the rows of every person, rated already.
    static QByteArray build(const ReportLetterhead& letterhead, const QList<ComplianceRow>& rows);

    static Totals summarize(const QList<ComplianceRow>& rows, qsizetype personCount);
    // The name, then the person's table; it breaks only between these parts.
    static PdfBlockPtr employeeSection(const ComplianceRow& row);
};
