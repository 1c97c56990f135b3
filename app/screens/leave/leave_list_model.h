#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/employee.h"
#include "models/leave_balance.h"

// The workers of the leave list with this year's balances: one row a worker, in the order the
// persons were given. A worker whose balance is not read yet shows "Bakiye yok".
class LeaveListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LeaveListModel(QObject* parent = nullptr);

    // Keeps the workers of `persons` that have an id.
    void setWorkers(const QList<Employee>& persons);
    void setBalances(QHash<qint64, LeaveBalance> balances);

    std::optional<LeaveBalance> balanceOf(qint64 personId) const;
    // The remaining days; 0 without a balance.
    int remainingOf(qint64 personId) const;
    const Employee& at(int row) const { return m_workers.at(row); }
    std::optional<Employee> workerById(qint64 personId) const;

    // "Hakediş: 14 · Kullanılan: 16", or "Bakiye yok".
    static QString subtitle(const std::optional<LeaveBalance>& balance);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Employee> m_workers;
    QHash<qint64, LeaveBalance> m_balances;
};

// The shown rows: "tumu", "azalan" (fewer than 5 days left) or "negatif", ordered by the
// remaining days or by name.
class LeaveListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byBalance, byName };
    static constexpr int kLowFrom = 5;
    static const QStringList& sortLabels();
    static const QStringList& filterKeys();
    static QString filterLabel(const QString& key);

    explicit LeaveListProxy(LeaveListModel* source, QObject* parent = nullptr);

    void setFilterKey(const QString& key);
    const QString& filterKey() const { return m_filter; }
    void setSortIndex(int index);
    int sortIndex() const { return m_sort; }
    // The workers shown, in the shown order.
    QList<Employee> shown() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    LeaveListModel* m_source;
    QString m_filter = QStringLiteral("tumu");
    int m_sort = byBalance;
};
