#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QVariantAnimation;

// The panel's six months as grouped bars: per month an income bar (green) and an expense bar
// (red), 8 wide and 2 apart, scaled from 0 to the largest value × 1.15, the month's label
// under each group. Changes slide in over 150 ms.
class KpiTrendChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 8;
    static constexpr int kBarGap = 2;
    static constexpr double kHeadroom = 1.15;
    static constexpr int kAnimationMs = 150;

    explicit KpiTrendChart(QStringList labels, QWidget* parent = nullptr);

    void setValues(const std::array<double, 6>& income, const std::array<double, 6>& expense);

    static QColor incomeColor();
    static QColor expenseColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Bars of month `index`, `income` or expense, at the animation's point.
    double shown(std::size_t index, bool income) const;

    QStringList m_labels;
    std::array<double, 6> m_fromIncome{};
    std::array<double, 6> m_fromExpense{};
    std::array<double, 6> m_income{};
    std::array<double, 6> m_expense{};
    double m_progress = 1;
    QVariantAnimation* m_animation;
};
