#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/document_record.h"
#include "operations/dashboard_operations.h"
#include "providers/archive_glance.h"

class AppState;
class LoadingStack;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TodayBriefingCard;
class SuggestionCard;
class ModulesGrid;

// "Genel Bakış": the first page. On every change the app state tells it loads the documents
// again and builds its cards anew: the header with the counts, the briefing, the suggestion,
// the expiring documents and each person's mandatory documents.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The module grid shows only without a sidebar: by default when the page sits in the
    // narrow layout's tabs.
    void setHideModules(bool hide) { m_hideModules = hide; }
    bool hidesModules() const;
    ModulesGrid* modulesGrid() const { return m_grid; }
    TodayBriefingCard* briefingCard() const { return m_briefing; }
    SuggestionCard* suggestionCard() const { return m_suggestion; }

    // The compliance report "Belge_Raporu_<ms>.pdf" in the tools folder, with what to do next.
    QCoro::Task<> report();

    static const QString kNoPersonsForReport;
    // Expiring documents and person cards built at first, then per step while scrolling.
    static constexpr int kFirstCards = 30;
    static constexpr int kMoreCards = 30;
    static constexpr int kMoreCardsWithin = 600;
    int pendingCards() const { return int(m_pending.size()); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> rebuild();
    QWidget* buildBody(const DashboardOperations::Overview& overview);
    QString personName(std::optional<qint64> personId) const;
    void appendPending(int count);

    struct PendingCard {
        QVBoxLayout* column;
        std::function<QWidget*()> make;
    };

    AppState& m_state;
    LoadingStack* m_stack;
    QScrollArea* m_scroll;
    QLabel* m_error;
    TodayBriefingCard* m_briefing = nullptr;
    SuggestionCard* m_suggestion = nullptr;
    ModulesGrid* m_grid = nullptr;
    std::optional<bool> m_hideModules;
    QList<PendingCard> m_pending;
    bool m_loading = true;
    int m_generation = 0;
};
