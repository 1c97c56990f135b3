/*
 * Paints two bars per month over the month's label and slides them from the figures on screen to
 * new ones. setValues records where each bar stands, stores the targets and starts the animation.
 * Each step of the animation writes m_progress and asks for a repaint, and paintEvent gets the
 * height of each bar from shown().
 */
#include "screens/analytics/kpi_trend_chart.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

#include "theme/app_theme.h"
#include "theme/material_shades.h"

namespace {
constexpr int kLabelHeight = 18;
constexpr int kLabelPixelSize = 11;
}  // namespace

KpiTrendChart::KpiTrendChart(QStringList labels, QWidget* parent)
    : QWidget(parent), m_labels(std::move(labels)), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("kpiTrendChart"));
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

QColor KpiTrendChart::incomeColor()
{
    return Shade::green800;
}

QColor KpiTrendChart::expenseColor()
{
    return Shade::red800;
}

void KpiTrendChart::setValues(const std::array<double, 6>& income,
                              const std::array<double, 6>& expense)
{
    // Runs before the targets and m_progress change, because shown() reads both. A call in the
    // middle of a slide therefore starts from the heights on screen instead of jumping.
    for (std::size_t i = 0; i < income.size(); ++i) {
        m_fromIncome[i] = shown(i, true);
        m_fromExpense[i] = shown(i, false);
    }
    m_income = income;
    m_expense = expense;
    m_progress = 0;
    m_animation->stop();
    m_animation->start();
    update();
}

// Linear blend of start and target: from 100 to 200 at progress 0.5 gives 150.
double KpiTrendChart::shown(std::size_t index, bool income) const
{
    const double from = income ? m_fromIncome[index] : m_fromExpense[index];
    const double to = income ? m_income[index] : m_expense[index];
    return from + (to - from) * m_progress;
}

void KpiTrendChart::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    double top = 0;
    for (std::size_t i = 0; i < m_income.size(); ++i) {
        top = std::max({top, m_income[i], m_expense[i]});
    }
    // Without a positive target nothing is drawn, labels included, which also keeps the division
    // by scaleTop away from zero.
    if (top <= 0) {
        return;
    }
    // The scale follows the targets, not the sliding values. With a largest target of 1000 it is
    // 1150, so that bar ends at about 87% of the plot height.
    const double scaleTop = top * kHeadroom;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(0, 4, width(), height() - 4 - kLabelHeight);
    const double slot = plot.width() / double(m_income.size());
    painter.setFont(theme.font(kLabelPixelSize));
    for (std::size_t i = 0; i < m_income.size(); ++i) {
        // At a width of 600 each slot is 100 wide and the first centre is 50, so income spans 41
        // to 49 and expense 51 to 59.
        const double centre = plot.left() + slot * (double(i) + 0.5);
        const auto bar = [&](double value, double left, const QColor& color) {
            // A negative value becomes a bar of no height instead of one reaching down into the
            // labels.
            const double h = std::max(0.0, value) / scaleTop * plot.height();
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(QRectF(left, plot.bottom() - h, kBarWidth, h), 2, 2);
        };
        bar(shown(i, true), centre - kBarGap / 2.0 - kBarWidth, incomeColor());
        bar(shown(i, false), centre + kBarGap / 2.0, expenseColor());
        painter.setPen(theme.scheme.onSurfaceVariant);
        painter.drawText(QRectF(centre - slot / 2, plot.bottom() + 2, slot, kLabelHeight - 2),
                         Qt::AlignHCenter | Qt::AlignTop, m_labels.value(qsizetype(i)));
    }
}
