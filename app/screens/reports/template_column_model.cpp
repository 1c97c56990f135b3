/*
 * Describes a column to RowListModel through small functions: three roles to read, the flags of a
 * row and one edit. The check state is the only role with an edit, so label and key stay as
 * setColumns gave them.
 */
#include "screens/reports/template_column_model.h"

TemplateColumnModel::TemplateColumnModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const TemplateColumn& column) { return column.label; }},
                    {Qt::CheckStateRole,
                     [](const TemplateColumn& column) {
                         return column.visible ? Qt::Checked : Qt::Unchecked;
                     }},
                    {KeyRole, [](const TemplateColumn& column) { return column.key; }}},
                   parent)
{
    setFlags([](const TemplateColumn&) {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
               Qt::ItemNeverHasChildren;
    });
    // The function reports whether the value really changed: Checked on a visible column answers
    // false. A value other than Checked, a partial tick included, hides the column.
    setEdits({{Qt::CheckStateRole, [](TemplateColumn& column, const QVariant& value) {
                   const bool visible = value.toInt() == Qt::Checked;
                   const bool changed = column.visible != visible;
                   column.visible = visible;
                   return changed;
               }}});
    setMovable(true);
}
