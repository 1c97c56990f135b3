/*
 * Builds a person's card from a ready ComplianceRow: a header with a coloured dot and the name,
 * then a line per entry of row.statuses. AuditRowModel supplies a line's icon and colour and
 * statusText its words, so icon and text share one colour. The row is read only during
 * construction and no copy is kept, so changed data needs a new card.
 */
#include "screens/dashboard/employee_compliance_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "screens/dashboard/dashboard_card.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/audit_row_model.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/tile_painter.h"

namespace {

QPixmap personDot(const QColor& color, bool allGood)
{
    QPixmap pixmap = TilePainter::roundBadge(32, color);
    if (allGood) {
        // The 20-pixel tick is centred on the 32-pixel badge: (32 − 20) / 2 = 6. The painter is a
        // temporary, so it has finished before the pixmap is returned.
        QPainter(&pixmap).drawPixmap(6, 6,
                                     MaterialIcons::pixmap(QStringLiteral("check"), Qt::white, 20));
    }
    return pixmap;
}

}  // namespace

QString EmployeeComplianceCard::statusText(const TypeStatus& status)
{
    const QString date =
        status.latestExpiry ? TurkishFormat::formatDate(*status.latestExpiry) : QString();
    switch (status.status) {
    case DocStatus::valid:
        // A valid document without an expiry date reads just "Var", with no separator left
        // hanging.
        return date.isEmpty() ? QStringLiteral("Var") : QStringLiteral("Geçerli · ") + date;
    case DocStatus::expiringSoon:
        return QStringLiteral("Yakında doluyor · ") + date;
    case DocStatus::expired:
        return QStringLiteral("Süresi doldu · ") + date;
    case DocStatus::noExpiry:
        return QStringLiteral("Var");
    case DocStatus::missing:
        break;
    }
    return QStringLiteral("Eksik");
}

EmployeeComplianceCard::EmployeeComplianceCard(const ComplianceRow& row, QWidget* parent)
    : GroundCard(parent)
{
    setObjectName(QStringLiteral("employeeComplianceCard"));
    setGround(12);
    auto* column = paddedColumn(this, {14, 12, 14, 12});
    auto* header = new QHBoxLayout;
    auto* dot = new QLabel(this);
    // The stored number is read as 32 bits of alpha, red, green and blue; fromRgba keeps the
    // alpha, where fromRgb would make the colour opaque.
    dot->setPixmap(personDot(QColor::fromRgba(quint32(row.employee.color)), row.allGood()));
    header->addWidget(dot);
    header->addWidget(
        DashboardCard::heading(row.employee.fullName, QStringLiteral("complianceName"), this), 1);
    if (row.allGood()) {
        QLabel* good = DashboardCard::label(
            QStringLiteral("Tamam"), QStringLiteral("complianceAllGood"), this, 0, QFont::DemiBold);
        ink(good, QColor(0x4C, 0xAF, 0x50));
        header->addWidget(good);
    }
    column->addLayout(header);
    for (const TypeStatus& status : row.statuses) {
        const QColor color = AuditRowModel::statusColor(status.status);
        auto* line = new QHBoxLayout;
        line->addWidget(iconOnlyLabel(AuditRowModel::statusIcon(status.status), color, 18, this));
        line->addWidget(new QLabel(status.typeName, this), 1);
        QLabel* text = DashboardCard::label(statusText(status), QStringLiteral("complianceStatus"),
                                            this, 12, QFont::DemiBold);
        ink(text, color);
        line->addWidget(text);
        column->addLayout(line);
    }
}
