#pragma once

// How a screen shows a list of records:
//
//   auto* model = new RecordTableModel<CashEntry>(
//       {{QStringLiteral("Tarih"), [](const CashEntry& e) { return formatDateMs(e.ts); },
//         [](const CashEntry& e) { return QVariant(e.ts); }},
//        {QStringLiteral("Açıklama"), [](const CashEntry& e) { return e.note; }}},
//       this);
//   model->setLoader({QStringLiteral("cash_entries")}, [this] { return loadEntries(); });
//   auto* proxy = new RecordFilterProxy(this);
//   proxy->setSourceModel(model);
//   proxy->setFilterColumns({1});
//   connect(search, &QLineEdit::textChanged, proxy, &RecordFilterProxy::setSearchText);
//   auto* view = new RecordTableView(proxy, this);
//   connect(view, &RecordTableView::recordActivated, this, &CashScreen::openEntry);
//   connect(hub, &DataChangeHub::changed, model, &RecordTableModelBase::onTablesChanged);
//
// A column gives the text shown, computed when a cell is painted and never stored, and may give
// the raw value to sort by (numbers as numbers, times as times; otherwise the shown text, in
// the Turkish alphabet's order), an alignment, an icon and a text colour. A cell that draws more
// than text and icon gets a delegate on the view. Deleting goes through UndoableDeletion; bulk
// selection through SelectionState, setSelection and SelectionBar.

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>

#include "widgets/record_table_model_base.h"

template <typename T>
class RecordTableModel : public RecordTableModelBase {
public:
    struct Column {
        QString title;
        std::function<QString(const T&)> display;
        // The raw value to sort by; the shown text when not given. Text sorts in the Turkish
        // alphabet's order (RecordFilterProxy). Read once per column until the rows change.
        std::function<QVariant(const T&)> sortValue;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        std::function<QVariant(const T&)> decoration;
        std::function<QVariant(const T&)> foreground;
    };

    using IdOf = std::function<qint64(const T&)>;
    using Loader = std::function<QList<T>()>;

    // A row taken out of the list with the place it had.
    struct TakenRow {
        qsizetype place;
        T record;
    };
    using Taken = QList<TakenRow>;

    // The id is read from the record's `id` field.
    explicit RecordTableModel(QList<Column> columns, QObject* parent = nullptr)
        : RecordTableModel(std::move(columns), &RecordTableModel::idField, parent)
    {}
    RecordTableModel(QList<Column> columns, IdOf idOf, QObject* parent = nullptr)
        : RecordTableModelBase(parent), m_columns(std::move(columns)), m_idOf(std::move(idOf))
    {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    qint64 idAt(int row) const override { return m_idOf(m_rows[row]); }
    const QList<T>& rows() const { return m_rows; }
    const T& at(int row) const { return m_rows[row]; }
    // The record behind an index of this model or of a proxy over it, or null.
    const T* recordAt(const QModelIndex& index) const;

    // Replaces every row; rows whose deletion still waits stay out.
    void setRows(QList<T> rows);
    // Loads now through `loader`, and again whenever one of `tables` changes.
    void setLoader(const QStringList& tables, Loader loader);
    void reload() override;

    // Takes the matching rows out and holds them back from reloads until putBack or release.
    template <std::predicate<const T&> Pred>
    Taken takeRows(Pred matches);
    Taken takeRows(const QSet<qint64>& ids)
    {
        return takeRows([this, &ids](const T& record) { return ids.contains(m_idOf(record)); });
    }
    Taken takeRows(qint64 id)
    {
        return takeRows([this, id](const T& record) { return m_idOf(record) == id; });
    }
    // Puts taken rows back; a row whose id has come back meanwhile is not doubled.
    void putBack(const Taken& taken, Placement placement);

    QList<qint64> idsOf(const Taken& taken) const;
    static QList<T> recordsOf(const Taken& taken);
    using RecordTableModelBase::idsOf;

protected:
    QVariant cellData(int row, int column, int role) const override;

private:
    // More separate blocks than this are removed with one reset instead.
    static constexpr int kMaxRemovedBlocks = 32;

    static qint64 idField(const T& record)
    {
        if constexpr (requires { record.id.value_or(0); }) {
            return record.id.value_or(0);
        } else {
            return record.id;
        }
    }
    void insertAt(qsizetype place, const QList<T>& records);
    QVariant sortKey(int row, int column) const;

    QList<Column> m_columns;
    IdOf m_idOf;
    Loader m_loader;
    QList<T> m_rows;
    // Sort keys per column, made for all rows the first time a sort asks for one: a sort asks
    // about each row many times, and folding text each time costs more than the sort itself.
    mutable QHash<int, QList<QVariant>> m_sortKeys;
};

template <typename T>
QVariant RecordTableModel<T>::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_columns[section].title;
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(m_columns[section].alignment);
    }
    return {};
}

template <typename T>
const T* RecordTableModel<T>::recordAt(const QModelIndex& index) const
{
    const int row = rowOf(index);
    return row < 0 ? nullptr : &m_rows[row];
}

template <typename T>
void RecordTableModel<T>::setRows(QList<T> rows)
{
    if (hasWithheld()) {
        rows.removeIf([this](const T& record) { return isWithheld(m_idOf(record)); });
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_sortKeys.clear();
    endResetModel();
}

template <typename T>
void RecordTableModel<T>::setLoader(const QStringList& tables, Loader loader)
{
    setTables(tables);
    m_loader = std::move(loader);
    reload();
}

template <typename T>
void RecordTableModel<T>::reload()
{
    if (m_loader) {
        setRows(m_loader());
    }
}

template <typename T>
template <std::predicate<const T&> Pred>
typename RecordTableModel<T>::Taken RecordTableModel<T>::takeRows(Pred matches)
{
    Taken taken;
    QList<T> kept;
    int blocks = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (matches(m_rows[i])) {
            if (taken.isEmpty() || taken.last().place != i - 1) {
                ++blocks;
            }
            taken.append({i, m_rows[i]});
            withhold(m_idOf(m_rows[i]));
        } else {
            kept.append(m_rows[i]);
        }
    }
    if (taken.isEmpty()) {
        return taken;
    }
    m_sortKeys.clear();
    if (blocks > kMaxRemovedBlocks) {
        beginResetModel();
        m_rows = std::move(kept);
        endResetModel();
        return taken;
    }
    // From the bottom up, so that the places of the blocks above stay valid.
    for (qsizetype j = taken.size() - 1; j >= 0;) {
        const qsizetype last = taken[j].place;
        qsizetype first = last;
        while (j > 0 && taken[j - 1].place == first - 1) {
            --j;
            --first;
        }
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        --j;
    }
    return taken;
}

template <typename T>
void RecordTableModel<T>::putBack(const Taken& taken, Placement placement)
{
    const QList<qint64> ids = idsOf(taken);
    release(ids);
    QSet<qint64> present;
    const QSet<qint64> wanted(ids.begin(), ids.end());
    for (const T& record : std::as_const(m_rows)) {
        if (wanted.contains(m_idOf(record))) {
            present.insert(m_idOf(record));
        }
    }
    // Consecutive places go back as one block.
    QList<T> run;
    qsizetype runPlace = 0;
    qsizetype nextPlace = -1;
    for (const TakenRow& row : taken) {
        if (present.contains(m_idOf(row.record))) {
            continue;
        }
        if (placement == Placement::AtRememberedPlace && row.place != nextPlace && !run.isEmpty()) {
            insertAt(runPlace, run);
            run.clear();
        }
        if (run.isEmpty()) {
            runPlace = row.place;
        }
        run.append(row.record);
        nextPlace = row.place + 1;
    }
    if (!run.isEmpty()) {
        insertAt(placement == Placement::AtEnd ? m_rows.size() : runPlace, run);
    }
}

template <typename T>
void RecordTableModel<T>::insertAt(qsizetype place, const QList<T>& records)
{
    place = std::clamp<qsizetype>(place, 0, m_rows.size());
    beginInsertRows({}, static_cast<int>(place), static_cast<int>(place + records.size() - 1));
    m_sortKeys.clear();
    m_rows.insert(place, records.size(), records.first());
    std::copy(records.begin(), records.end(), m_rows.begin() + place);
    endInsertRows();
}

template <typename T>
QList<qint64> RecordTableModel<T>::idsOf(const Taken& taken) const
{
    QList<qint64> ids;
    ids.reserve(taken.size());
    for (const TakenRow& row : taken) {
        ids.append(m_idOf(row.record));
    }
    return ids;
}

template <typename T>
QList<T> RecordTableModel<T>::recordsOf(const Taken& taken)
{
    QList<T> records;
    records.reserve(taken.size());
    for (const TakenRow& row : taken) {
        records.append(row.record);
    }
    return records;
}

template <typename T>
QVariant RecordTableModel<T>::cellData(int row, int column, int role) const
{
    const T& record = m_rows[row];
    const Column& col = m_columns[column];
    switch (role) {
    case Qt::DisplayRole:
        return col.display(record);
    case SortRole:
        return sortKey(row, column);
    case IdRole:
        return m_idOf(record);
    case Qt::TextAlignmentRole:
        return static_cast<int>(col.alignment);
    case Qt::DecorationRole:
        return col.decoration ? col.decoration(record) : QVariant();
    case Qt::ForegroundRole:
        return col.foreground ? col.foreground(record) : QVariant();
    default:
        return {};
    }
}

template <typename T>
QVariant RecordTableModel<T>::sortKey(int row, int column) const
{
    QList<QVariant>& keys = m_sortKeys[column];
    if (keys.isEmpty()) {
        const Column& col = m_columns[column];
        keys.reserve(m_rows.size());
        for (const T& record : m_rows) {
            keys.append(col.sortValue ? col.sortValue(record) : QVariant(col.display(record)));
        }
    }
    return keys[row];
}
