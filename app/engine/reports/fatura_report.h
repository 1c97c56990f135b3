#pragma once

#include <QByteArray>
#include <QString>

#include "engine/report_letterhead.h"
#include "models/fatura.h"

// "Fatura": a project's sales invoice with what has been collected and what remains; the
// remainder goes below zero when more was collected than billed.
class FaturaReport {
public:
    static QByteArray build(const ReportLetterhead& letterhead, const Fatura& invoice,
                            const QString& customer, const QString& project, double collected);
};
