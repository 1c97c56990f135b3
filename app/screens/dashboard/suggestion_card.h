#pragma once

#include <QWidget>

#include <QCoroTask>

#include "services/suggestion_service.h"

class AppState;
class QVBoxLayout;

// "💡 Orvanta Öneriyor": the one piece of advice of this moment with "Bak", which opens the
// list it is about. Takes no space while loading or when there is nothing to advise.
class SuggestionCard : public QWidget {
    Q_OBJECT
public:
    static const QColor kTint;

    explicit SuggestionCard(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The sidebar destination of a target: projects, current accounts, else quotes.
    static QString destinationFor(const QString& target);

private:
    QCoro::Task<> load();
    void show(const Suggestion& suggestion);

    AppState& m_state;
    QVBoxLayout* m_column;
    bool m_loading = true;
};
