#pragma once

#include <QList>
#include <QString>

#include "services/aging_bucket.h"

// One person's netted overdue debt by age.
struct CariAging {
    qint64 employeeId = 0;
    QString name;
    // The four buckets, youngest first.
    QList<AgingBucket> buckets;

    double total() const
    {
        double sum = 0;
        for (const AgingBucket& bucket : buckets) {
            sum += bucket.amount;
        }
        return sum;
    }
};
