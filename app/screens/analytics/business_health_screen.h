#pragma once

#include <QColor>

#include <optional>

#include <QCoroTask>

#include "providers/business_health_service.h"
#include "widgets/shell_page.h"

class AppState;
class QScrollArea;
class ReportFrame;

// "İşletme Sağlık Skoru": the firm's score out of 100 in its band colour, how it is made, and
// the five factors, each with its score, bar and explanation. "Yenile" reads everything again
// with the spinner in the list's place.
class BusinessHealthScreen : public ShellPage {
    Q_OBJECT
public:
    explicit BusinessHealthScreen(AppState& state, QWidget* parent = nullptr);

    QCoro::Task<> load();
    const std::optional<HealthScore>& score() const { return m_score; }
    bool isLoading() const;
    // Green from 75, orange from 50, red below.
    static QColor colorFor(int score);

signals:
    // A load finished, well or not.
    void loaded();

private:
    void showScore(const HealthScore& score);
    QWidget* factorCard(QWidget* parent, const HealthFactor& factor, int index);

    AppState& m_state;
    ReportFrame* m_frame;
    QScrollArea* m_scroll;
    std::optional<HealthScore> m_score;
};
