#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include "models/sozlesme.h"

template <typename T>
class RecordTableModel;

// The contracts in the chosen order: by the key date (renewal, else end), nearest first and
// undated last, or by title in plain character order. Equal ones keep the loaded order.
class SozlesmeListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byKeyDate, byTitle };
    static const QStringList& sortLabels();
    // Where a contract without a key date sorts: after every dated one.
    static constexpr qint64 kUndated = qint64(1) << 62;

    explicit SozlesmeListProxy(RecordTableModel<Sozlesme>* source, QObject* parent = nullptr);

    int sortIndex() const { return m_sort; }
    void setSortIndex(int index);
    // The contracts shown, in their shown order.
    QList<Sozlesme> shown() const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<Sozlesme>* m_source;
    int m_sort = byKeyDate;
};
