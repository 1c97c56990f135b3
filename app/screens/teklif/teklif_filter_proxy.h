#pragma once

#include <optional>

#include "models/teklif.h"
#include "widgets/record_order_proxy.h"

// The visible quotes: those of the chosen status (all without one), in the chosen sort order (an
// option of TeklifList::sortLabels).
class TeklifFilterProxy : public RecordOrderProxy<Teklif> {
    Q_OBJECT
public:
    explicit TeklifFilterProxy(RecordTableModel<Teklif>* source, QObject* parent = nullptr);

    void setStatusFilter(std::optional<TeklifDurumu> status);
    const std::optional<TeklifDurumu>& statusFilter() const { return m_status; }

protected:
    int compare(const Teklif& a, const Teklif& b) const override;
    bool accepts(const Teklif& quote) const override;

private:
    std::optional<TeklifDurumu> m_status;
};
