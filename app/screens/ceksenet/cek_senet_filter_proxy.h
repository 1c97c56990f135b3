#pragma once

#include <QSortFilterProxyModel>
#include <QString>

#include "models/cek_senet.h"

template <typename T>
class RecordTableModel;

// The papers shown: those of the chosen filter chip, in the chosen sort order.
class CekSenetFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CekSenetFilterProxy(RecordTableModel<CekSenet>* source, QObject* parent = nullptr);

    // One of CekSenetList::filterKeys.
    void setFilterKey(const QString& key);
    const QString& filterKey() const { return m_key; }
    // An option of CekSenetList::sortLabels.
    void setSortOption(int option);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<CekSenet>* m_source;
    QString m_key = QStringLiteral("tumu");
    int m_sort = 0;
};
