#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/employee.h"
#include "models/taseron_calisani.h"

// The subcontractor firms (suppliers marked as subcontractors) with their crews: one row a firm,
// in the order the persons were given. A firm whose crew is not read yet has none.
class TaseronListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The firms' brown, for the helmet badge.
    static inline const QColor kBrown{0x99, 0x3C, 0x1D};

    explicit TaseronListModel(QObject* parent = nullptr);

    // Keeps the persons of role "tedarikci" marked as subcontractors that have an id.
    void setFirms(const QList<Employee>& persons);
    void setCrews(QHash<qint64, QList<TaseronCalisani>> crews);

    QList<TaseronCalisani> crewOf(qint64 firmId) const;
    int crewCountOf(qint64 firmId) const;
    int missingOf(qint64 firmId) const;
    const Employee& at(int row) const { return m_firms.at(row); }
    std::optional<Employee> firmById(qint64 firmId) const;

    // "3 çalışan"; the badge "1 evrak eksik".
    static QString crewText(int count);
    static QString missingText(int missing);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Employee> m_firms;
    QHash<qint64, QList<TaseronCalisani>> m_crews;
    QHash<qint64, int> m_missing;
};

// The firms by name, or by crew size (largest first; equal sizes keep the persons' order).
class TaseronListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byName, byCrew };
    static const QStringList& sortLabels();

    explicit TaseronListProxy(TaseronListModel* source, QObject* parent = nullptr);

    void setSortIndex(int index);
    int sortIndex() const { return m_sort; }
    QList<Employee> shown() const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    TaseronListModel* m_source;
    int m_sort = byName;
};
