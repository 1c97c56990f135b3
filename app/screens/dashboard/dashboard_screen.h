#pragma once

#include <QWidget>

class AppState;
class QVBoxLayout;
class QScrollArea;
class TodayBriefingCard;
class SuggestionCard;

// "Genel Bakış": the first page. Builds its cards anew on every change the app state tells,
// so the briefing and the suggestion are computed again each time.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(AppState& state, QWidget* parent = nullptr);

    TodayBriefingCard* briefingCard() const { return m_briefing; }
    SuggestionCard* suggestionCard() const { return m_suggestion; }

private:
    void rebuild();

    AppState& m_state;
    QScrollArea* m_scroll;
    TodayBriefingCard* m_briefing = nullptr;
    SuggestionCard* m_suggestion = nullptr;
};
