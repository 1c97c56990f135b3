#include "screens/reports/template_column_model.h"

TemplateColumnModel::TemplateColumnModel(QObject* parent) : QAbstractListModel(parent) {}

void TemplateColumnModel::setColumns(const QList<TemplateColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int TemplateColumnModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TemplateColumnModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TemplateColumn& column = m_columns[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return column.label;
    case Qt::CheckStateRole:
        return column.visible ? Qt::Checked : Qt::Unchecked;
    case KeyRole:
        return column.key;
    default:
        return {};
    }
}

bool TemplateColumnModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    const bool visible = value.toInt() == Qt::Checked;
    TemplateColumn& column = m_columns[index.row()];
    if (column.visible != visible) {
        column.visible = visible;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags TemplateColumnModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        // Drops land between rows, never on one.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
           Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> TemplateColumnModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KeyRole, "key");
    return names;
}

bool TemplateColumnModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                   const QModelIndex& destinationParent, int destinationChild)
{
    const int size = static_cast<int>(m_columns.size());
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0 ||
        sourceRow + count > size || destinationChild < 0 || destinationChild > size) {
        return false;
    }
    // Qt refuses a move onto the rows' own place.
    if (!beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild)) {
        return false;
    }
    const QList<TemplateColumn> moved = m_columns.mid(sourceRow, count);
    m_columns.remove(sourceRow, count);
    const int target = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i) {
        m_columns.insert(target + i, moved[i]);
    }
    endMoveRows();
    return true;
}
