#pragma once

#include <QColor>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "models/satin_alma_talebi.h"

template <typename T>
class RecordTableModel;

// The colour of a request's status on its card and badge.
QColor satinAlmaDurumColor(SatinAlmaDurumu durum);

// The shown purchase requests: the open ones (the start), all, the completed or the cancelled,
// in one of three orders. Equal requests keep the loaded order (newest first).
class SatinAlmaListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Filter { acik, tumu, tamamlandi, iptal };
    enum Sort { newestFirst, deliveryFirst, byName };
    static const QStringList& filterLabels();
    static const QStringList& sortLabels();

    explicit SatinAlmaListProxy(RecordTableModel<SatinAlmaTalebi>* source,
                                QObject* parent = nullptr);

    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    int sortIndex() const { return m_sort; }
    void setSortIndex(int index);
    // The requests shown, in their shown order.
    QList<SatinAlmaTalebi> shown() const;

    static bool keeps(Filter filter, SatinAlmaDurumu durum);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<SatinAlmaTalebi>* m_source;
    Filter m_filter = acik;
    int m_sort = newestFirst;
};
