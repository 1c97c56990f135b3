#pragma once

#include <QList>

#include "engine/type_status.h"
#include "models/employee.h"

// A person with the state of every tracked document type, in catalogue order.
class ComplianceRow {
public:
    Employee employee;
    QList<TypeStatus> statuses;

    int missingCount() const { return count(DocStatus::missing); }
    int expiredCount() const { return count(DocStatus::expired); }
    int soonCount() const { return count(DocStatus::expiringSoon); }
    // `noExpiry` and `valid` are both good.
    bool allGood() const { return missingCount() == 0 && expiredCount() == 0 && soonCount() == 0; }

private:
    int count(DocStatus status) const
    {
        int n = 0;
        for (const TypeStatus& s : statuses) {
            if (s.status == status) {
                ++n;
            }
        }
        return n;
    }
};
