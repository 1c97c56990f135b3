#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include "engine/servis_karlilik_service.h"
#include "engine/teknisyen_dagilim_service.h"
#include "engine/teknisyen_performans_service.h"
#include "models/employee.h"

// The office's service reports: who is where today, and the revenue with each technician's
// record. They read this machine's database; a client, whose requests are the office's, is
// not offered them and is refused here too.
class ServiceReportOperations {
public:
    struct Distribution {
        // The workers (role "calisan"), by full name.
        QList<Employee> technicians;
        // Person id → full name, every person.
        QHash<qint64, QString> names;
        TeknisyenDagilimOzet ozet;
    };
    struct Revenue {
        ServisKarlilikOzet ozet;
        QHash<qint64, TeknisyenPerformansOzet> performans;
        // Person id → full name, every person.
        QHash<qint64, QString> names;
    };

    // Evaluated at the clock's now.
    static QCoro::Task<Distribution> distribution();
    static QCoro::Task<Revenue> revenue();

    // The tables whose committed changes alter the reports.
    static const QStringList& sourceTables();
};
