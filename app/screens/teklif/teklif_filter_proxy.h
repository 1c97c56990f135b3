#pragma once

#include <QSortFilterProxyModel>

#include <optional>

#include "models/teklif.h"

template <typename T>
class RecordTableModel;

// The visible quotes: those of the chosen status (all without one), in the chosen sort order.
class TeklifFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TeklifFilterProxy(RecordTableModel<Teklif>* source, QObject* parent = nullptr);

    void setStatusFilter(std::optional<TeklifDurumu> status);
    const std::optional<TeklifDurumu>& statusFilter() const { return m_status; }
    // An option of TeklifList::sortLabels.
    void setSortOption(int option);
    int sortOption() const { return m_sort; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<Teklif>* m_source;
    std::optional<TeklifDurumu> m_status;
    int m_sort = 0;
};
