/*
 * Reads one suggestion asynchronously and, if there is one, builds a tile with a button that opens
 * the matching destination. The constructor hides the widget and starts load(); only show() makes
 * it visible, so an empty or failed read leaves it hidden.
 */
#include "screens/dashboard/suggestion_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "operations/dashboard_operations.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_card.h"
#include "screens/dashboard/dashboard_navigation.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/rounded_panel.h"

const QColor SuggestionCard::kTint = QColor(0x53, 0x4A, 0xB7);

SuggestionCard::SuggestionCard(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("suggestionCard"));
    m_column = edgeColumn(this, 8);
    hide();
    load();
}

QCoro::Task<> SuggestionCard::load()
{
    // The card may be destroyed while the read is suspended, so self is checked before a member is
    // touched again.
    const QPointer<SuggestionCard> self(this);
    std::optional<Suggestion> suggestion;
    try {
        suggestion = co_await DashboardOperations::suggestion(m_state);
    } catch (const std::exception&) {
        // A failed read leaves the card out, as when there is nothing to say.
    }
    if (!self) {
        co_return;
    }
    m_loading = false;
    if (suggestion) {
        show(*suggestion);
    }
}

// A target other than "proje" or "cari", an empty one included, leads to the quotes.
QString SuggestionCard::destinationFor(const QString& target)
{
    if (target == QStringLiteral("proje") || target == QStringLiteral("cari")) {
        return target;
    }
    return QStringLiteral("teklif");
}

void SuggestionCard::show(const Suggestion& suggestion)
{
    m_column->addWidget(DashboardCard::heading(QStringLiteral("💡 Orvanta Öneriyor"),
                                               QStringLiteral("suggestionHeading"), this));

    // The ground is kTint in decimal (0x53, 0x4A, 0xB7 is 83, 74, 183) at 8 percent opacity;
    // change the two together.
    QFrame* card = roundedPanel(this, QStringLiteral("suggestionTile"),
                                QStringLiteral("rgba(83, 74, 183, 0.08)"));
    QHBoxLayout* row = DashboardCard::iconTextRow(
        card, MaterialIcons::pixmap(QStringLiteral("lightbulb"), kTint, 24),
        QMargins(12, 10, 8, 10), -1, suggestion.title, QStringLiteral("suggestionTitle"),
        suggestion.hint, QStringLiteral("suggestionHint"));
    QPushButton* look = DashboardCard::endButton(QStringLiteral("Bak"),
                                                 QStringLiteral("suggestionLookButton"), row, card);
    // Captured by value, as the suggestion is a local of load() and is gone by the time of a
    // click.
    const QString id = destinationFor(suggestion.target);
    connect(look, &QPushButton::clicked, this,
            [this, id] { DashboardNavigation::pushDestination(this, id, m_state); });
    m_column->addWidget(card);
    // Qualified because show(const Suggestion&) hides the inherited show().
    QWidget::show();
}
