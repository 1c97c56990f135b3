#pragma once

#include <QColor>

#include "engine/compliance_row.h"
#include "widgets/row_list_model.h"

// The audit view's persons, one row each with the state of every tracked type. DisplayRole is
// the full name; the other roles give what a card draws.
class AuditRowModel : public RowListModel<ComplianceRow> {
public:
    enum Role {
        AllGoodRole = Qt::UserRole + 1,
        // The number in the avatar: the types missing (0 when only expiries are due).
        MissingCountRole,
        // "TAM" or "EKSİK VAR".
        BadgeRole,
        ColorRole,
        // One "type name" and one status text per tracked type, as two lists.
        TypeNamesRole,
        StatusTextsRole,
        // The DocStatus of each type, as integers.
        StatusesRole,
    };

    explicit AuditRowModel(QObject* parent = nullptr);

    static QColor statusColor(DocStatus status);
    static QString statusIcon(DocStatus status);
};
