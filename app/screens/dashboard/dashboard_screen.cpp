#include "screens/dashboard/dashboard_screen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "screens/dashboard/suggestion_card.h"
#include "screens/dashboard/today_briefing_card.h"
#include "widgets/page_title_bar.h"

namespace {
constexpr int kGap = 12;
}  // namespace

DashboardScreen::DashboardScreen(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("dashboardScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageTitleBar(QStringLiteral("Genel Bakış"), this));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dashboardBody"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_scroll, 1);
    connect(&m_state, &AppState::changed, this, &DashboardScreen::rebuild);
    rebuild();
}

void DashboardScreen::rebuild()
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(kGap);
    m_briefing = new TodayBriefingCard(m_state, body);
    column->addWidget(m_briefing);
    m_suggestion = new SuggestionCard(m_state, body);
    column->addWidget(m_suggestion);
    column->addStretch();
    // Later, since a card of the old body may be the one that asked for this; their pending
    // loads check that they still live.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->deleteLater();
    }
    m_scroll->setWidget(body);
}
