#pragma once

#include "widgets/ground_card.h"

#include "engine/compliance_row.h"

// One person's tracked document types, each with its state.
class EmployeeComplianceCard : public GroundCard {
    Q_OBJECT
public:
    explicit EmployeeComplianceCard(const ComplianceRow& row, QWidget* parent = nullptr);

    // The state text of a type's row: "Geçerli · 01.02.2025", "Eksik", ….
    static QString statusText(const TypeStatus& status);
};
