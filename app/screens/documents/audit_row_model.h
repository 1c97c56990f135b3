#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>

#include "engine/compliance_row.h"

// The audit view's persons, one row each with the state of every tracked type. DisplayRole is
// the full name; the other roles give what a card draws.
class AuditRowModel : public QAbstractListModel {
    Q_OBJECT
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

    void setRows(QList<ComplianceRow> rows);
    const QList<ComplianceRow>& rows() const { return m_rows; }

    // What a type's line says at its right: the date, "— yakında", "— doldu", "EKSİK", "var".
    static QString statusText(const TypeStatus& status);
    static QColor statusColor(DocStatus status);
    static QString statusIcon(DocStatus status);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ComplianceRow> m_rows;
};
