/*
 * Holds the compliance rows and turns them into ready-made texts, colours and icons, so that the
 * delegate only has to place them. setRows() replaces the whole content, and data() derives its
 * answers from the stored rows on each request, with nothing cached. The static helpers map a
 * type's status to its look; the delegate calls the colour and icon helpers itself with the status
 * it reads from StatusesRole.
 */
#include "screens/documents/audit_row_model.h"

#include <QStringList>
#include <QVariantList>

#include "theme/material_shades.h"
#include "utils/turkish_format.h"

AuditRowModel::AuditRowModel(QObject* parent) : QAbstractListModel(parent) {}

void AuditRowModel::setRows(QList<ComplianceRow> rows)
{
    // A full reset: views drop their indexes, selection and scroll state, and ask for sizes again,
    // which matters as a card's height depends on its number of types.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString AuditRowModel::statusText(const TypeStatus& status)
{
    // Empty when the type has no expiry date; a valid document then reads "var" instead of a date.
    const QString date =
        status.latestExpiry ? TurkishFormat::formatDate(*status.latestExpiry) : QString();
    switch (status.status) {
    case DocStatus::valid:
        return date.isEmpty() ? QStringLiteral("var") : date;
    case DocStatus::expiringSoon:
        return date + QStringLiteral(" — yakında");
    case DocStatus::expired:
        return date + QStringLiteral(" — doldu");
    case DocStatus::noExpiry:
        return QStringLiteral("var");
    // Leaves the switch for the return below it, so a value outside the enumeration also reads as
    // missing. The colour and icon helpers follow the same pattern.
    case DocStatus::missing:
        break;
    }
    return QStringLiteral("EKSİK");
}

QColor AuditRowModel::statusColor(DocStatus status)
{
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

int AuditRowModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AuditRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const ComplianceRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.employee.fullName;
    case AllGoodRole:
        return row.allGood();
    case MissingCountRole:
        return row.missingCount();
    case BadgeRole:
        return row.allGood() ? QStringLiteral("TAM") : QStringLiteral("EKSİK VAR");
    case ColorRole:
        // The stored number is read as 32 bits of alpha, red, green and blue, so 0xFF4CAF50 is an
        // opaque green. An alpha byte of zero would make the avatar invisible.
        return QColor::fromRgba(quint32(row.employee.color));
    // This list and the two below walk row.statuses in the same order, which lets the delegate
    // match them by position. Filtering or sorting one means doing the same to the others.
    case TypeNamesRole: {
        QStringList names;
        for (const TypeStatus& status : row.statuses) {
            names.append(status.typeName);
        }
        return names;
    }
    case StatusTextsRole: {
        QStringList texts;
        for (const TypeStatus& status : row.statuses) {
            texts.append(statusText(status));
        }
        return texts;
    }
    case StatusesRole: {
        QVariantList statuses;
        for (const TypeStatus& status : row.statuses) {
            // Stored as a plain integer, which the delegate casts back to DocStatus.
            statuses.append(int(status.status));
        }
        return statuses;
    }
    default:
        return {};
    }
}
