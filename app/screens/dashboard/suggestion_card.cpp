#include "screens/dashboard/suggestion_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/dashboard_operations.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_navigation.h"
#include "theme/material_icons.h"

const QColor SuggestionCard::kTint = QColor(0x53, 0x4A, 0xB7);

SuggestionCard::SuggestionCard(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("suggestionCard"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    hide();
    load();
}

QCoro::Task<> SuggestionCard::load()
{
    const QPointer<SuggestionCard> self(this);
    std::optional<Suggestion> suggestion;
    try {
        suggestion = co_await DashboardOperations::suggestion(m_state);
    } catch (const std::exception&) {
        // A failed read leaves the card out, as when there is nothing to say.
        suggestion.reset();
    }
    if (!self) {
        co_return;
    }
    m_suggestion = std::move(suggestion);
    m_loading = false;
    if (m_suggestion) {
        show(*m_suggestion);
    }
}

QString SuggestionCard::destinationFor(const QString& target)
{
    if (target == QStringLiteral("proje") || target == QStringLiteral("cari")) {
        return target;
    }
    return QStringLiteral("teklif");
}

void SuggestionCard::show(const Suggestion& suggestion)
{
    auto* heading = new QLabel(QStringLiteral("💡 Orvanta Öneriyor"), this);
    heading->setObjectName(QStringLiteral("suggestionHeading"));
    QFont font = heading->font();
    font.setPointSize(16);
    font.setBold(true);
    heading->setFont(font);
    m_column->addWidget(heading);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("suggestionTile"));
    card->setStyleSheet(
        QStringLiteral("#suggestionTile { background: rgba(83, 74, 183, 0.08); "
                       "border-radius: 12px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 8, 10);
    auto* icon = new QLabel(card);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("lightbulb"), kTint, 24));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(suggestion.title, card);
    title->setObjectName(QStringLiteral("suggestionTitle"));
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* hint = new QLabel(suggestion.hint, card);
    hint->setObjectName(QStringLiteral("suggestionHint"));
    hint->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(hint);
    row->addLayout(texts, 1);
    auto* look = new QPushButton(QStringLiteral("Bak"), card);
    look->setObjectName(QStringLiteral("suggestionLookButton"));
    look->setFlat(true);
    const QString id = destinationFor(suggestion.target);
    connect(look, &QPushButton::clicked, this,
            [this, id] { DashboardNavigation::pushDestination(this, id, m_state); });
    row->addWidget(look, 0, Qt::AlignVCenter);
    m_column->addWidget(card);
    QWidget::show();
}
