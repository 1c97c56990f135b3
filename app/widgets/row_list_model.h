#pragma once

// The rows of a list the screen holds, shown through roles a delegate reads:
//
//   class CashFlowEventModel : public RowListModel<CashFlowEvent> {
//   public:
//       enum Role { DateTextRole = Qt::UserRole + 1, AmountRole };
//       explicit CashFlowEventModel(QObject* parent = nullptr)
//           : RowListModel({{Qt::DisplayRole, [](const CashFlowEvent& e) { return e.label; }},
//                           {DateTextRole, [](const CashFlowEvent& e) { ... }}},
//                          parent)
//       {}
//   };
//
// A role's value is computed from its record when asked, never stored; a role not given reads
// as nothing. The rows are replaced whole (a reset), or one by one where a view must keep its
// scroll and its open editor; a view may write roles of a row (setEdits) and move rows by
// dragging them (setMovable).

#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <utility>

template <typename T>
class RowListModel : public QAbstractListModel {
public:
    using Role = std::function<QVariant(const T&)>;
    using Roles = QHash<int, Role>;
    using Flags = std::function<Qt::ItemFlags(const T&)>;

    explicit RowListModel(Roles roles, QObject* parent = nullptr)
        : QAbstractListModel(parent), m_roles(std::move(roles))
    {}

    void setRows(QList<T> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<T>& rows() const { return m_rows; }
    const T& at(int row) const { return m_rows[row]; }
    // The record behind an index of this model or of a proxy over it, or null.
    const T* recordAt(const QModelIndex& index) const
    {
        QModelIndex source = index;
        while (source.isValid() && source.model() != this) {
            const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model());
            if (!proxy) {
                return nullptr;
            }
            source = proxy->mapToSource(source);
        }
        return source.isValid() && source.row() < m_rows.size() ? &m_rows[source.row()] : nullptr;
    }
    // The rows' flags by their record; enabled and selectable when not given.
    void setFlags(Flags flags) { m_flags = std::move(flags); }
    // Takes `rows` in place when each stands where an old row `alike` it stood (a view keeps its
    // layout and scroll, told of changed data only), else whole as setRows.
    void updateRows(QList<T> rows, const std::function<bool(const T&, const T&)>& alike)
    {
        if (rows.isEmpty() ||
            !std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(), alike)) {
            setRows(std::move(rows));
            return;
        }
        m_rows = std::move(rows);
        emit this->dataChanged(this->index(0), this->index(int(m_rows.size()) - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size()) {
            return {};
        }
        const auto found = m_roles.constFind(role);
        return found == m_roles.constEnd() ? QVariant() : (*found)(m_rows[index.row()]);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size()) {
            // Drops land between rows, never on one.
            return m_movable && !index.isValid() ? Qt::ItemIsDropEnabled
                                                 : QAbstractListModel::flags(index);
        }
        const Qt::ItemFlags flags =
            m_flags ? m_flags(m_rows[index.row()]) : QAbstractListModel::flags(index);
        return m_movable ? flags | Qt::ItemIsDragEnabled : flags;
    }

    // Writes `value` into a row's record; whether the record changed.
    using Edit = std::function<bool(T&, const QVariant&)>;
    // What setData() takes, by role; a role not given is refused.
    void setEdits(QHash<int, Edit> edits) { m_edits = std::move(edits); }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const auto edit = m_edits.constFind(role);
        if (edit == m_edits.constEnd() || !index.isValid() || index.row() >= m_rows.size()) {
            return false;
        }
        if ((*edit)(m_rows[index.row()], value)) {
            emit this->dataChanged(index, index, {role});
        }
        return true;
    }

    // Rows a list view moves by dragging them between the others (an internal move).
    void setMovable(bool movable) { m_movable = movable; }
    Qt::DropActions supportedDropActions() const override
    {
        return m_movable ? Qt::MoveAction : QAbstractListModel::supportedDropActions();
    }
    // The rows go before `destinationChild`; a move onto their own place, or of rows not
    // movable, is refused.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override
    {
        const int size = int(m_rows.size());
        if (!m_movable || sourceParent.isValid() || destinationParent.isValid() || count < 1 ||
            sourceRow < 0 || sourceRow + count > size || destinationChild < 0 ||
            destinationChild > size ||
            !this->beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild)) {
            return false;
        }
        const QList<T> moved = m_rows.mid(sourceRow, count);
        m_rows.remove(sourceRow, count);
        const int target =
            destinationChild > sourceRow ? destinationChild - count : destinationChild;
        for (int i = 0; i < count; ++i) {
            m_rows.insert(target + i, moved[i]);
        }
        this->endMoveRows();
        return true;
    }

    // The row at `row` becomes `value`; the view is told of its changed data.
    void replaceRow(int row, T value)
    {
        m_rows[row] = std::move(value);
        const QModelIndex changed = this->index(row);
        emit this->dataChanged(changed, changed);
    }
    // Takes out the rows at `places` of the current rows, one removal each; a place out of
    // range is passed over.
    void removeRowsAt(QList<int> places)
    {
        std::sort(places.begin(), places.end(), std::greater<>());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        for (const int place : places) {
            if (place >= 0 && place < m_rows.size()) {
                this->beginRemoveRows({}, place, place);
                m_rows.removeAt(place);
                this->endRemoveRows();
            }
        }
    }
    void appendRow(T row)
    {
        const int place = int(m_rows.size());
        this->beginInsertRows({}, place, place);
        m_rows.append(std::move(row));
        this->endInsertRows();
    }

private:
    Roles m_roles;
    Flags m_flags;
    QList<T> m_rows;
    QHash<int, Edit> m_edits;
    bool m_movable = false;
};
