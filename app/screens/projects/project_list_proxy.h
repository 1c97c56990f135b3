#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/project.h"

template <typename T>
class RecordTableModel;

// The shown projects: one status or all, in one of three orders. Names compare by character
// code, so "Çatı" comes after "Zemin" and lower case after upper case.
class ProjectListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byStatus, byName, newestFirst };
    static const QStringList& sortLabels();

    explicit ProjectListProxy(RecordTableModel<Project>* source, QObject* parent = nullptr);

    std::optional<ProjectStatus> statusFilter() const { return m_status; }
    void setStatusFilter(std::optional<ProjectStatus> status);
    int sortIndex() const { return m_sort; }
    void setSortIndex(int index);
    // The projects shown, in their shown order.
    QList<Project> shown() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<Project>* m_source;
    std::optional<ProjectStatus> m_status;
    int m_sort = byStatus;
};
