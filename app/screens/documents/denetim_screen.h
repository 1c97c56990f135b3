#pragma once

#include <QCoroTask>

#include "widgets/shell_page.h"

class AppState;
class AuditRowModel;
class LoadingStack;
class QFrame;
class QLabel;
class QListView;
class QToolButton;
class StatePageRead;

// "Denetim Modu": for every person, which tracked (required) document types are present,
// expiring or missing, and the inspection report as a PDF. Computed afresh whenever the app
// state changes and whenever the page is shown again (the tracked types may have changed).
class DenetimScreen : public ShellPage {
    Q_OBJECT
public:
    explicit DenetimScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;
    AuditRowModel* rows() const { return m_rows; }
    QListView* list() const { return m_list; }
    QLabel* hint() const { return m_hint; }
    // The failed read's sentence; empty after a read that worked.
    QString errorText() const;
    QLabel* summaryTitle() const { return m_summaryTitle; }
    QLabel* summarySubtitle() const { return m_summarySubtitle; }
    QToolButton* reportButton() const { return m_reportButton; }
    // The path of the last report saved, for a look at it.
    const QString& lastReport() const { return m_lastReport; }

    QCoro::Task<> reload();
    QCoro::Task<> report();

private:
    AppState& m_state;
    LoadingStack* m_stack;
    QLabel* m_hint;
    StatePageRead* m_read;
    QWidget* m_content;
    QFrame* m_summary;
    QLabel* m_summaryTitle;
    QLabel* m_summarySubtitle;
    AuditRowModel* m_rows;
    QListView* m_list;
    QToolButton* m_reportButton;
    QString m_lastReport;
    bool m_reporting = false;
};
