#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include "engine/compliance_row.h"
#include "models/employee.h"

// The audit view's reads and its report. The documents are the current repository's (the
// office's on a client), rated against this machine's tracked types.
class AuditOperations {
public:
    // One row per person, in the order given.
    static QCoro::Task<QList<ComplianceRow>> rows(QList<Employee> persons);
    // Builds the compliance report of the persons and every document, saves it as
    // "<baseName>_<ms>.pdf" in the tools folder and yields its path. Nothing is saved when the
    // build fails. The persons are rated as rows() rates them; the report is laid out and
    // written off the window's thread.
    static QCoro::Task<QString> saveReport(QList<Employee> persons,
                                           QString baseName = QStringLiteral("Denetim_Raporu"));
};
