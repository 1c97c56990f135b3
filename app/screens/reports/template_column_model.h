#pragma once

#include <QAbstractListModel>
#include <QList>

#include "models/template_column.h"

// The editor's working copy of a template's columns: one row a column, its label shown, its
// visibility as the tick. Rows move (by drag and drop or keys) but are never added, removed or
// renamed.
class TemplateColumnModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1 };

    explicit TemplateColumnModel(QObject* parent = nullptr);

    // Takes copies; edits never reach the given list.
    void setColumns(const QList<TemplateColumn>& columns);
    const QList<TemplateColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // A list view's internal drop lands here: the dragged row goes before `destinationChild`.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

private:
    QList<TemplateColumn> m_columns;
};
