#include "screens/analytics/business_health_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include "operations/analytics_operations.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/edge_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/report_frame.h"
#include "widgets/rounded_panel.h"
#include "widgets/scroll_page.h"

namespace {

constexpr int kHealthBarHeight = 6;
constexpr int kHealthContentWidth = 720;

// A thin bar filled to score / 100 in the band colour over a light grey track.
class HealthBar : public QWidget {
public:
    HealthBar(int score, QColor color, QWidget* parent)
        : QWidget(parent), m_score(score), m_color(std::move(color))
    {
        setFixedHeight(kHealthBarHeight);
        setAccessibleName(QString::number(score) + QStringLiteral(" / 100"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track = rect();
        const qreal radius = track.height() / 2;
        painter.setBrush(Shade::grey300);
        painter.drawRoundedRect(track, radius, radius);
        QRectF filled = track;
        filled.setWidth(track.width() * qBound(0, m_score, 100) / 100.0);
        if (filled.width() > 0) {
            painter.setBrush(m_color);
            painter.drawRoundedRect(filled, radius, radius);
        }
    }

private:
    int m_score;
    QColor m_color;
};

QLabel* healthLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                    const QString& name)
{
    QLabel* label = namedLabel(name, font, parent, text);
    GroundCard::ink(label, color);
    return label;
}

}  // namespace

BusinessHealthScreen::BusinessHealthScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("İşletme Sağlık Skoru"), parent), m_state(state)
{
    setObjectName(QStringLiteral("businessHealthScreen"));
    // "Yenile" reads everything again with the spinner in the list's place, and a failure
    // takes the page until a read succeeds.
    m_frame = new ReportFrame({.name = QStringLiteral("health"),
                               .later = ListRead::Later::failurePage,
                               .spinnerOnRefresh = true},
                              this);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addStretch(1);
    actions->addWidget(m_frame->refreshButton());
    body()->addLayout(actions);

    m_scroll = ScrollPage::area(m_frame, QStringLiteral("healthScroll"));
    m_frame->setContent(m_scroll);
    body()->addWidget(m_frame, 1);
    connect(m_frame, &ReportFrame::loaded, this, &BusinessHealthScreen::loaded);
    m_frame->start([this] { return load(); });
}

bool BusinessHealthScreen::isLoading() const
{
    return m_frame->isLoading();
}

QColor BusinessHealthScreen::colorFor(int score)
{
    switch (BusinessHealthService::bandOf(score)) {
    case HealthBand::good:
        return Shade::green800;
    case HealthBand::fair:
        return Shade::orange800;
    case HealthBand::poor:
        return Shade::red800;
    }
    return Shade::red800;
}

QCoro::Task<> BusinessHealthScreen::load()
{
    co_await m_frame->read<HealthScore>([this] { return AnalyticsOperations::health(m_state); },
                                        [this](HealthScore score) {
                                            m_score = std::move(score);
                                            showScore(*m_score);
                                        });
}

void BusinessHealthScreen::showScore(const HealthScore& score)
{
    const AppThemeData& theme = AppTheme::current();
    const QColor grey = theme.scheme.onSurfaceVariant;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("healthContent"));
    auto* outer = paddedRow(content, {16, 8, 16, 24});
    auto* column = new QWidget(content);
    column->setMaximumWidth(kHealthContentWidth);
    outer->addWidget(column);
    auto* layout = edgeColumn(column, 12);

    auto* value = healthLabel(QString::number(score.score), theme.font(72, 900),
                              colorFor(score.score), column, QStringLiteral("healthScoreValue"));
    value->setAlignment(Qt::AlignCenter);
    layout->addWidget(value);
    auto* outOf = healthLabel(QStringLiteral("/ 100"), theme.font(18, 500), grey, column,
                              QStringLiteral("healthScoreOutOf"));
    outOf->setAlignment(Qt::AlignCenter);
    layout->addWidget(outOf);
    auto* note = healthLabel(
        QStringLiteral("Skor, aşağıdaki 5 gerçek göstergenin ortalamasıdır — her biri gerçek "
                       "verinizden hesaplanır, tahmini bir sayı değildir."),
        theme.font(12), grey, column, QStringLiteral("healthNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addSpacing(8);
    for (int i = 0; i < score.factors.size(); ++i) {
        layout->addWidget(factorCard(column, score.factors.at(i), i));
    }
    layout->addStretch(1);
    m_scroll->setWidget(content);
}

QWidget* BusinessHealthScreen::factorCard(QWidget* parent, const HealthFactor& factor, int index)
{
    const AppThemeData& theme = AppTheme::current();
    QFrame* card = roundedPanel(parent, QStringLiteral("healthFactor%1").arg(index));
    auto* layout = paddedColumn(card, {16, 14, 16, 14}, 8);
    auto* top = new QHBoxLayout;
    top->addWidget(healthLabel(factor.title, theme.font(15, 700), theme.scheme.onSurface, card,
                               QStringLiteral("healthFactorTitle")),
                   1);
    top->addWidget(healthLabel(QString::number(factor.score), theme.font(20, 900),
                               colorFor(factor.score), card, QStringLiteral("healthFactorScore")));
    layout->addLayout(top);
    auto* bar = new HealthBar(factor.score, colorFor(factor.score), card);
    bar->setObjectName(QStringLiteral("healthFactorBar"));
    layout->addWidget(bar);
    auto* explanation =
        healthLabel(factor.explanation, theme.font(12), theme.scheme.onSurfaceVariant, card,
                    QStringLiteral("healthFactorExplanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    return card;
}
