#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "operations/dashboard_operations.h"
#include "providers/briefing_service.h"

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
    Q_PROPERTY(bool complete READ isComplete NOTIFY completed)
public:
    explicit DashboardScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The page, its first cards and the briefing's lines (or a failure) are all shown.
    bool isComplete() const;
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
    // Expiring documents and person cards built at first, then per step while scrolling. The
    // first ones are built a few per turn of the event loop, so the window keeps answering; the
    // page counts as loading until they are all there.
    static constexpr int kFirstCards = 30;
    static constexpr int kTurnBudgetMs = 12;
    static constexpr int kMoreCards = 30;
    static constexpr int kMoreCardsWithin = 600;
    int pendingCards() const;

signals:
    // The page became complete; once per build.
    void completed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> rebuild();
    // The persons' failure over the page's counts, with "Tekrar Dene".
    QWidget* personsFailure(QWidget* body);
    QWidget* buildBody(const DashboardOperations::Overview& overview,
                       QCoro::Task<BriefingInputs> briefing);
    void appendPending(int count);
    // Builds up to `count` pending cards within one turn's budget, then goes on in the next
    // turn while the page is still this generation's.
    void appendInTurns(int generation, int count);
    // Tells once per build that the page is complete.
    void announceIfComplete();

    // A section's cards not built yet: its column, how many it has, the next to build and how
    // to build the n-th (over lists shared with the overview, not copied per card).
    struct PendingSection {
        QVBoxLayout* column;
        int count = 0;
        int next = 0;
        std::function<QWidget*(int)> make;
    };

    AppState& m_state;
    LoadingStack* m_stack;
    QScrollArea* m_scroll;
    QWidget* m_errorPage;
    QLabel* m_error;
    TodayBriefingCard* m_briefing = nullptr;
    SuggestionCard* m_suggestion = nullptr;
    ModulesGrid* m_grid = nullptr;
    std::optional<bool> m_hideModules;
    QList<PendingSection> m_pending;
    bool m_loading = true;
    int m_generation = 0;
    int m_announced = 0;
};
