#pragma once

#include <QList>

#include "models/template_column.h"
#include "widgets/row_list_model.h"

// The editor's working copy of a template's columns: one row a column, its label shown, its
// visibility as the tick. Rows move (by drag and drop or keys) but are never added, removed or
// renamed.
class TemplateColumnModel : public RowListModel<TemplateColumn> {
public:
    enum Role { KeyRole = Qt::UserRole + 1 };

    explicit TemplateColumnModel(QObject* parent = nullptr);

    // Takes copies; edits never reach the given list.
    void setColumns(const QList<TemplateColumn>& columns) { setRows(columns); }
    const QList<TemplateColumn>& columns() const { return rows(); }
};
