#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/employee.h"
#include "models/performance_review.h"

// The workers of the performance list with their latest reviews: one row a worker, in the
// order the persons were given.
class PerformanceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PerformanceListModel(QObject* parent = nullptr);

    // Keeps the workers of `persons` that have an id.
    void setWorkers(const QList<Employee>& persons);
    void setLatest(QHash<qint64, std::optional<PerformanceReview>> latest);

    std::optional<PerformanceReview> latestOf(qint64 personId) const;
    // The latest score; -1 without a review.
    int scoreOf(qint64 personId) const;
    const Employee& at(int row) const { return m_workers.at(row); }
    std::optional<Employee> workerById(qint64 personId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Employee> m_workers;
    QHash<qint64, std::optional<PerformanceReview>> m_latest;
};

// The shown rows: "tumu", "degerlendirilmemis" (no review) or "dusuk" (latest score below 3),
// ordered by the latest score (no review first) or by name.
class PerformanceListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byScore, byName };
    static const QStringList& sortLabels();
    static const QStringList& filterKeys();
    static QString filterLabel(const QString& key);

    explicit PerformanceListProxy(PerformanceListModel* source, QObject* parent = nullptr);

    void setFilterKey(const QString& key);
    const QString& filterKey() const { return m_filter; }
    void setSortIndex(int index);
    int sortIndex() const { return m_sort; }
    QList<Employee> shown() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    PerformanceListModel* m_source;
    QString m_filter = QStringLiteral("tumu");
    int m_sort = byScore;
};
