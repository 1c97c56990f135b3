#pragma once

#include <QList>
#include <QPointF>

#include <optional>

#include "engine/nakit_kriz_service.h"
#include "screens/nakit/cash_view_page.h"

class CashFlowEventModel;
class QFrame;
class TintedCard;
class QLabel;
class QListView;

// "Nakit Kriz Erken Uyarısı": whether and when the cash of all books would drop below zero
// over the next 90 days, the balance curve and the dated items behind it. Only reads.
class NakitKrizScreen : public CashViewPage {
    Q_OBJECT
public:
    static constexpr int kChartHeight = 180;

    explicit NakitKrizScreen(QWidget* parent = nullptr);

    QCoro::Task<> load() override;

    const std::optional<CashCrisisResult>& result() const { return m_result; }
    CashFlowEventModel* eventModel() const { return m_events; }

    // The curve's spots: x the whole hours from the first point, in days; y the balance.
    static QList<QPointF> curvePoints(const QList<CashFlowPoint>& points);
    // Half the height of the symmetric y range: 1.2 × the largest absolute balance + 1.
    static double rangeTop(const QList<CashFlowPoint>& points);

private:
    void show(CashCrisisResult result);
    void fitList();

    std::optional<CashCrisisResult> m_result;
    TintedCard* m_statusCard;
    QLabel* m_statusIcon;
    QLabel* m_statusTitle;
    QLabel* m_statusDetail;
    QFrame* m_chartCard;
    QWidget* m_chart = nullptr;
    QLabel* m_emptyText;
    QListView* m_list;
    CashFlowEventModel* m_events;
};
