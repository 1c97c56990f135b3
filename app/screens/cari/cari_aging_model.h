#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "services/cari_aging.h"

// The aging report's table: one row per person with overdue debt, in the order given, and a
// last "TOPLAM" row. Amounts are summed in whole kuruş; a bucket of 0 reads "—" in light grey
// (the totals row writes its amounts), "90+ gün" above 0 is red and bold.
class CariAgingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Days30, Days60, Days90, Over90, Total, ColumnCount };

    explicit CariAgingModel(QObject* parent = nullptr);

    void setRows(QList<CariAging> rows);
    const QList<CariAging>& rows() const { return m_rows; }
    // The person row at `row`; null for the totals row.
    const CariAging* agingAt(int row) const;
    // The four buckets together, over all rows.
    qint64 grandTotal() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    qint64 kurusAt(int row, int column) const;

    QList<CariAging> m_rows;
    QList<qint64> m_columnTotals;
};
