#pragma once

#include <QColor>
#include <QStringList>

#include "models/satin_alma_talebi.h"
#include "widgets/record_order_proxy.h"

// The colour of a request's status on its card and badge.
QColor satinAlmaDurumColor(SatinAlmaDurumu durum);

// The shown purchase requests: the open ones (the start), all, the completed or the cancelled,
// in one of three orders. Equal requests keep the loaded order (newest first).
class SatinAlmaListProxy : public RecordOrderProxy<SatinAlmaTalebi> {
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

    static bool keeps(Filter filter, SatinAlmaDurumu durum);

protected:
    int compare(const SatinAlmaTalebi& a, const SatinAlmaTalebi& b) const override;
    bool accepts(const SatinAlmaTalebi& talep) const override;

private:
    Filter m_filter = acik;
};
