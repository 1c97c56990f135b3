#pragma once

#include <QCoroTask>

#include "engine/archive_stats.h"
#include "screens/shell/shell_page.h"

class AppState;
class LoadingStack;
class QScrollArea;

// "İstatistikler": the archive in numbers (six tiles), the share of readable documents and
// bar charts of the largest types, the last six months and the most missed tracked types.
// Read again whenever the app state changes and whenever the page is shown again.
class StatsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit StatsScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    const ArchiveStats& stats() const { return m_stats; }
    // The failed read's sentence; empty after a read that worked.
    QString errorText() const { return m_error; }

    QCoro::Task<> reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBody(const ArchiveStats& stats);
    QWidget* card(QWidget* parent, const char* name, const QString& title, QWidget* content);
    QWidget* bars(QWidget* parent, const char* name, const QList<ArchiveStats::Bar>& items);

    AppState& m_state;
    LoadingStack* m_stack;
    QScrollArea* m_scroll;
    QString m_error;
    ArchiveStats m_stats;
    bool m_loading = true;
    bool m_shownBefore = false;
    int m_generation = 0;
};
