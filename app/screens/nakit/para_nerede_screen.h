#pragma once

#include <optional>

#include "engine/para_nerede_service.h"
#include "screens/nakit/cash_view_page.h"

class QLabel;

// "Para Nerede?": the money available today in boxes and banks, what customers owe and what
// the firm owes, the papers waiting in the portfolio, the next 7 days' collections and
// payments, and the cash to expect in 30 days. Only reads.
class ParaNeredeScreen : public CashViewPage {
    Q_OBJECT
public:
    static constexpr int kTileMinimumWidth = 158;

    explicit ParaNeredeScreen(QWidget* parent = nullptr);

    QCoro::Task<> load() override;

    const std::optional<ParaNeredeSnapshot>& snapshot() const { return m_snapshot; }

private:
    void show(const ParaNeredeSnapshot& snapshot);
    QLabel* addTile(QWidget* row, const char* name, const QString& icon, const QString& label,
                    const QColor& color);
    QLabel* addFlowCard(QWidget* row, const char* name, const QString& icon, const QString& label,
                        const QColor& color);

    std::optional<ParaNeredeSnapshot> m_snapshot;
    QLabel* m_available;
    QLabel* m_split;
    QLabel* m_receivables;
    QLabel* m_payables;
    QLabel* m_chequesReceived;
    QLabel* m_chequesGiven;
    QLabel* m_inflow;
    QLabel* m_outflow;
    QLabel* m_estimate;
};
