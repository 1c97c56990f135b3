#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/employee.h"
#include "operations/zimmet_operations.h"

// The workers of the assignment list with the items each holds: one row a worker, in the order
// the persons were given. A worker whose items are not read yet holds none.
class ZimmetListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ZimmetListModel(QObject* parent = nullptr);

    // Keeps the workers of `persons` that have an id.
    void setWorkers(const QList<Employee>& persons);
    // What a read gave, in the order of the workers it was read for.
    void setItems(ZimmetOperations::ByWorker byWorker);

    QList<ZimmetKaydi> itemsOf(qint64 personId) const;
    int activeCountOf(qint64 personId) const;
    bool hasLost(qint64 personId) const;
    // True once any worker read holds any item, whatever its status.
    bool hasAnyItem() const;
    const ZimmetOperations::ByWorker& loaded() const { return m_loaded; }
    const Employee& at(int row) const { return m_workers.at(row); }
    std::optional<Employee> workerById(qint64 personId) const;

    // The CSV rows of every loaded item: each worker in the read's order, each item in its
    // stored order; the name of a person no longer among `persons` reads "Bilinmeyen".
    static QList<QStringList> csvRows(const ZimmetOperations::ByWorker& loaded,
                                      const QList<Employee>& persons);
    static const QStringList& csvHeaders();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Counts {
        int active = 0;
        int lost = 0;
    };

    QList<Employee> m_workers;
    ZimmetOperations::ByWorker m_loaded;
    QHash<qint64, int> m_rowOf;
    QHash<qint64, Counts> m_counts;
};

// The shown rows: "tumu", "zimmetli" (an item held) or "kayip" (an item lost), ordered by the
// items held, most first, or by name.
class ZimmetListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byActive, byName };
    static const QStringList& sortLabels();
    static const QStringList& filterKeys();
    static const QStringList& filterLabels();

    explicit ZimmetListProxy(ZimmetListModel* source, QObject* parent = nullptr);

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
    ZimmetListModel* m_source;
    QString m_filter = QStringLiteral("tumu");
    int m_sort = byActive;
};
