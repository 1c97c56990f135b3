#pragma once

#include <QCoroTask>

#include "engine/archive_stats.h"
#include "widgets/shell_page.h"

class AppState;
class LoadingStack;
class QScrollArea;
class StatePageRead;

// "İstatistikler": the archive in numbers (six tiles), the share of readable documents and
// bar charts of the largest types, the last six months and the most missed tracked types.
// Read again whenever the app state changes and whenever the page is shown again.
class StatsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit StatsScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;
    // The failed read's sentence; empty after a read that worked.
    QString errorText() const;

    QCoro::Task<> reload();

private:
    QWidget* buildBody(const ArchiveStats& stats);
    QWidget* card(QWidget* parent, const char* name, const QString& title, QWidget* content);
    QWidget* bars(QWidget* parent, const char* name, const QList<ArchiveStats::Bar>& items);

    AppState& m_state;
    LoadingStack* m_stack;
    QScrollArea* m_scroll;
    StatePageRead* m_read;
};
