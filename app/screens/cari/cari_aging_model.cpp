/*
 * Presents overdue debts as a table of persons by age bucket, with a computed totals row after the
 * last person. setRows takes the persons and sums each bucket once into m_columnTotals; row totals
 * are summed again whenever a cell asks. A row index for which agingAt gives null is treated as
 * the totals row, and kurusAt, data and the styling roles all branch on that. Sums stay in
 * integers, so the shown parts add up to the shown totals.
 */
#include "screens/cari/cari_aging_model.h"

#include <QColor>

#include "screens/cari/cari_colors.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

// Must equal the number of columns from Days30 to Over90, because kurusAt maps a column to a
// bucket by subtraction.
constexpr int kBuckets = 4;

// A person with fewer than four buckets counts as 0 in the absent ones.
qint64 rowKurus(const CariAging& row, int bucket)
{
    return bucket < row.buckets.size() ? Money::kurus(row.buckets.at(bucket).amount) : 0;
}

qint64 rowTotal(const CariAging& row)
{
    qint64 sum = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        sum = Money::add(sum, rowKurus(row, bucket));
    }
    return sum;
}

}  // namespace

// The totals start as four zeros, so grandTotal() gives 0 before the first setRows.
CariAgingModel::CariAgingModel(QObject* parent)
    : QAbstractTableModel(parent), m_columnTotals(kBuckets, 0)
{}

void CariAgingModel::setRows(QList<CariAging> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Starts from fresh zeros; otherwise a second call would add to the sums of the previous rows.
    // It happens inside the reset, so views never see new rows beside old totals.
    m_columnTotals = QList<qint64>(kBuckets, 0);
    for (const CariAging& row : m_rows) {
        for (int bucket = 0; bucket < kBuckets; ++bucket) {
            m_columnTotals[bucket] = Money::add(m_columnTotals[bucket], rowKurus(row, bucket));
        }
    }
    endResetModel();
}

const CariAging* CariAgingModel::agingAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

qint64 CariAgingModel::grandTotal() const
{
    qint64 sum = 0;
    for (const qint64 total : m_columnTotals) {
        sum = Money::add(sum, total);
    }
    return sum;
}

int CariAgingModel::rowCount(const QModelIndex& parent) const
{
    // Three persons give four rows. Without persons there is no totals row either, so the table is
    // empty.
    return parent.isValid() || m_rows.isEmpty() ? 0 : int(m_rows.size()) + 1;
}

int CariAgingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

qint64 CariAgingModel::kurusAt(int row, int column) const
{
    const CariAging* aging = agingAt(row);
    if (column == Total) {
        // A null aging means the totals row, whose Total cell is the sum of the column totals.
        return aging ? rowTotal(*aging) : grandTotal();
    }
    // Days30 is column 1 and bucket 0, so Over90, column 4, reads bucket 3. Callers must not pass
    // Name, which would give bucket -1.
    const int bucket = column - Days30;
    return aging ? rowKurus(*aging, bucket) : m_columnTotals.value(bucket);
}

QVariant CariAgingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const int column = index.column();
    const CariAging* aging = agingAt(index.row());
    const bool totals = aging == nullptr;
    // The name column has no amount, so kurusAt is not asked for it.
    const qint64 kurus = column == Name ? 0 : kurusAt(index.row(), column);
    switch (role) {
    case Qt::DisplayRole:
        if (column == Name) {
            return totals ? QStringLiteral("TOPLAM") : aging->name;
        }
        // Only a person's bucket cells show the dash; a zero in the Total column or the totals row
        // is written as money.
        if (!totals && column != Total && kurus == 0) {
            return QStringLiteral("—");
        }
        return TurkishFormat::formatKurus(kurus);
    case Qt::TextAlignmentRole:
        return column == Name ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (totals || column == Name || column == Total) {
            return {};
        }
        if (kurus == 0) {
            return Shade::grey400;
        }
        // Zero amounts have already returned grey, so an empty 90+ cell never takes the overdue
        // colour.
        if (column == Over90) {
            return CariColors::kOverdue;
        }
        return {};
    case Qt::FontRole: {
        // The totals row and the Total column are bold whatever their amount, the 90+ column only
        // above 0.
        const bool bold = totals || column == Total || (column == Over90 && kurus > 0);
        if (!bold) {
            return {};
        }
        return AppTheme::current().font(14, 700);
    }
    case Qt::BackgroundRole:
        if (totals) {
            return withAlpha(AppTheme::current().scheme.primary, 0.08);
        }
        return {};
    default:
        return {};
    }
}

QVariant CariAgingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        static const QStringList titles{QStringLiteral("Kişi/Firma"), QStringLiteral("0-30 gün"),
                                        QStringLiteral("31-60 gün"),  QStringLiteral("61-90 gün"),
                                        QStringLiteral("90+ gün"),    QStringLiteral("Toplam")};
        // The titles follow the order of the Column enum; value() gives an empty string for a
        // section outside it.
        return titles.value(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return section == Name ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}
