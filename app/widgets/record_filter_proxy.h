#pragma once

#include <QList>
#include <QSortFilterProxyModel>

// Sorts and searches a record list. Sorting reads the model's sort role: numbers as numbers,
// dates and times as times, text in the Turkish alphabet's order (TurkishText::compare). The search
// matches folded text anywhere in the chosen columns, so "ışık" finds "IŞIK" and "istanbul" finds
// "İSTANBUL".
class RecordFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RecordFilterProxy(QObject* parent = nullptr);

    // The columns the search looks at; all of them when empty.
    void setFilterColumns(const QList<int>& columns);
    const QList<int>& filterColumns() const { return m_columns; }

    // For a search box's textChanged: blanks around the text are ignored.
    void setSearchText(const QString& text);
    const QString& foldedSearchText() const { return m_needle; }

    // Orders two sort values: empty ones first, then numbers, times and texts by their kind.
    static int compareValues(const QVariant& left, const QVariant& right);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QList<int> m_columns;
    QString m_needle;
};
