/*
 * Decides which rows of a record list show and in what order. The search text and the cells are
 * folded alike before they are matched, and sorting compares the values under the model's sort
 * role. The setters run the filter again only when the columns or the folded text really changed.
 */
#include "widgets/record_filter_proxy.h"

#include "utils/turkish_text.h"
#include "widgets/record_table_model_base.h"

RecordFilterProxy::RecordFilterProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(RecordTableModelBase::SortRole);
}

void RecordFilterProxy::setFilterColumns(const QList<int>& columns)
{
    if (columns != m_columns) {
        m_columns = columns;
        invalidateFilter();
    }
}

void RecordFilterProxy::setSearchText(const QString& text)
{
    const QString needle = TurkishText::fold(text.trimmed());
    // Typing a blank at the end or changing only the case leaves the folded text equal, so the
    // rows are not tested again.
    if (needle != m_needle) {
        m_needle = needle;
        invalidateFilter();
    }
}

int RecordFilterProxy::compareValues(const QVariant& left, const QVariant& right)
{
    const bool leftEmpty = left.isNull();
    const bool rightEmpty = right.isNull();
    if (leftEmpty || rightEmpty) {
        // With only the left one empty this gives 0 - 1 = -1, so it comes first; two empty ones
        // give 0.
        return int(rightEmpty) - int(leftEmpty);
    }
    if (left.typeId() == QMetaType::QString && right.typeId() == QMetaType::QString) {
        return TurkishText::compare(left.toString(), right.toString());
    }
    const QPartialOrdering order = QVariant::compare(left, right);
    if (order == QPartialOrdering::Less) {
        return -1;
    }
    // Values that cannot be ordered against each other count as equal.
    return order == QPartialOrdering::Greater ? 1 : 0;
}

bool RecordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_needle.isEmpty()) {
        return true;
    }
    const QAbstractItemModel* source = sourceModel();
    const auto matches = [&](int column) {
        const QString text = source->index(sourceRow, column, sourceParent).data().toString();
        return TurkishText::fold(text).contains(m_needle);
    };
    if (m_columns.isEmpty()) {
        for (int column = 0; column < source->columnCount(sourceParent); ++column) {
            if (matches(column)) {
                return true;
            }
        }
        return false;
    }
    return std::any_of(m_columns.begin(), m_columns.end(), matches);
}

bool RecordFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return compareValues(left.data(sortRole()), right.data(sortRole())) < 0;
}
