#pragma once

#include <QAbstractListModel>
#include <QList>

#include "engine/nakit_kriz_service.h"

// The projection's dated items in their order: the label as the display text, the long date,
// the amount ("+" before money coming in) and its direction.
class CashFlowEventModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { DateTextRole = Qt::UserRole + 1, AmountTextRole, IncomingRole, AmountRole };

    explicit CashFlowEventModel(QObject* parent = nullptr);

    void setEvents(QList<CashFlowEvent> events);
    const QList<CashFlowEvent>& events() const { return m_events; }

    // "+₺1.500,00" for 0 or more, "-₺1.500,00" below.
    static QString amountText(double amount);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<CashFlowEvent> m_events;
};
