#pragma once

#include <QList>
#include <QWidget>

#include <QCoroTask>

#include "models/document_record.h"

class AppState;
class LoadingStack;
class QLabel;
class QScrollArea;
class TodayBriefingCard;
class SuggestionCard;

// "Genel Bakış": the first page. On every change the app state tells it loads the documents
// again and builds its cards anew: the header with the counts, the briefing, the suggestion,
// the expiring documents and each person's mandatory documents.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    TodayBriefingCard* briefingCard() const { return m_briefing; }
    SuggestionCard* suggestionCard() const { return m_suggestion; }

private:
    QCoro::Task<> rebuild();
    QWidget* buildBody(const QList<DocumentRecord>& documents);
    QString personName(const DocumentRecord& document) const;

    AppState& m_state;
    LoadingStack* m_stack;
    QScrollArea* m_scroll;
    QLabel* m_error;
    TodayBriefingCard* m_briefing = nullptr;
    SuggestionCard* m_suggestion = nullptr;
    bool m_loading = true;
    int m_generation = 0;
};
