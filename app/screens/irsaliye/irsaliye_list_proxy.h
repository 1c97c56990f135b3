#pragma once

#include <QStringList>

#include <optional>

#include "models/irsaliye.h"
#include "widgets/record_order_proxy.h"

// The shown waybills: one direction or both, by date latest or earliest first; waybills of the
// same moment keep the loaded order.
class IrsaliyeListProxy : public RecordOrderProxy<Irsaliye> {
    Q_OBJECT
public:
    enum Sort { newestFirst, oldestFirst };
    static const QStringList& sortLabels();

    explicit IrsaliyeListProxy(RecordTableModel<Irsaliye>* source, QObject* parent = nullptr)
        : RecordOrderProxy(source, int(sortLabels().size()), parent)
    {}

    std::optional<IrsaliyeYon> direction() const { return m_direction; }
    void setDirection(std::optional<IrsaliyeYon> direction);

protected:
    int compare(const Irsaliye& a, const Irsaliye& b) const override;
    bool accepts(const Irsaliye& irsaliye) const override;

private:
    std::optional<IrsaliyeYon> m_direction;
};
