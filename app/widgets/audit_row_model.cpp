/*
 * Turns each ComplianceRow into the values a card draws. The constructor hands the RowListModel
 * base a table that pairs each role with a function computing its value from the row. statusColor
 * and statusIcon then translate a DocStatus into a colour and an icon name.
 */
#include "widgets/audit_row_model.h"

#include <QStringList>
#include <QVariantList>

#include "services/docs_health.h"
#include "theme/material_shades.h"

namespace {

// One value per tracked type of the row, in the row's order.
template <typename List, typename Value>
List perType(const ComplianceRow& row, Value value)
{
    // The caller names List, which cannot be deduced. No status is skipped, so entry i of the
    // names, the texts and the statuses speaks of the same tracked type.
    List values;
    for (const TypeStatus& status : row.statuses) {
        values.append(value(status));
    }
    return values;
}

}  // namespace

AuditRowModel::AuditRowModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [](const ComplianceRow& row) { return row.employee.fullName; }},
           {AllGoodRole, [](const ComplianceRow& row) { return row.allGood(); }},
           {MissingCountRole, [](const ComplianceRow& row) { return row.missingCount(); }},
           {BadgeRole,
            [](const ComplianceRow& row) {
                return row.allGood() ? QStringLiteral("TAM") : QStringLiteral("EKSİK VAR");
            }},
           {ColorRole,
            [](const ComplianceRow& row) { return QColor::fromRgba(quint32(row.employee.color)); }},
           {TypeNamesRole,
            [](const ComplianceRow& row) {
                return perType<QStringList>(row, [](const TypeStatus& s) { return s.typeName; });
            }},
           {StatusTextsRole,
            [](const ComplianceRow& row) {
                return perType<QStringList>(row, DocsHealth::statusText);
            }},
           {StatusesRole,
            [](const ComplianceRow& row) {
                // Each status goes out as a plain int, so a reader casts it back to DocStatus
                // before asking for its colour or icon.
                return perType<QVariantList>(
                    row, [](const TypeStatus& s) { return QVariant(int(s.status)); });
            }}},
          parent)
{}

QColor AuditRowModel::statusColor(DocStatus status)
{
    // There is no default case, so a compiler that checks enum switches can point out a new
    // status. Missing, and a value outside the enum, end at the red below.
    switch (status) {
    case DocStatus::valid:
    case DocStatus::noExpiry:
        return QColor(0x4C, 0xAF, 0x50);  // green
    case DocStatus::expiringSoon:
        return Shade::amber800;
    case DocStatus::expired:
        return Shade::deepOrange500;
    case DocStatus::missing:
        break;
    }
    return QColor(0xF4, 0x43, 0x36);  // red
}

QString AuditRowModel::statusIcon(DocStatus status)
{
    // Grouped as in statusColor; a new status needs a place in both.
    switch (status) {
    case DocStatus::valid:
    case DocStatus::noExpiry:
        return QStringLiteral("check_circle");
    case DocStatus::expiringSoon:
        return QStringLiteral("warning");
    case DocStatus::expired:
        return QStringLiteral("error");
    case DocStatus::missing:
        break;
    }
    return QStringLiteral("cancel");
}
