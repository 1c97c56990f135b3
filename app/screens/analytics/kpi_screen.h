#pragma once

#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "services/kpi_service.h"
#include "widgets/shell_page.h"

class AppState;
class QScrollArea;
class ReportFrame;

// "KPI Paneli": the firm's key figures as tiles that open the screen behind each, the six
// months' income and expense, and the customers owing most. Reads again on "Yenile" and when
// an opened screen closes; the old figures stay meanwhile.
class KpiScreen : public ShellPage {
    Q_OBJECT
public:
    explicit KpiScreen(AppState& state, QWidget* parent = nullptr);

    QCoro::Task<> load();
    const std::optional<KpiSnapshot>& snapshot() const { return m_snapshot; }
    // True until the first figures are read.
    bool isLoading() const { return !m_snapshot.has_value(); }
    // The short month names under the chart, the oldest first.
    const QStringList& monthLabels() const { return m_monthLabels; }
    // "%67", or "Veri yok" without a rate.
    static QString rateText(const std::optional<CountShare>& rate);

signals:
    // A load finished, well or not.
    void loaded();

private:
    struct Tile {
        QString key;
        QString label;
        QString value;
        QString subLine;
        QColor color;
        // The sidebar destination it opens; empty for none.
        QString destination;
        QString icon = {};
    };
    void showSnapshot(const KpiSnapshot& snapshot);
    QWidget* section(QWidget* parent, const QString& heading, const QList<Tile>& tiles);
    QWidget* tile(QWidget* parent, const Tile& tile);
    QWidget* trendCard(QWidget* parent, const KpiSnapshot& snapshot);
    QWidget* topDebtorsCard(QWidget* parent, const KpiSnapshot& snapshot);
    void go(QWidget* page);

    AppState& m_state;
    ReportFrame* m_frame;
    QScrollArea* m_scroll;
    std::optional<KpiSnapshot> m_snapshot;
    QStringList m_monthLabels;
};
