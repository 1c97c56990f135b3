#pragma once

#include <QDate>
#include <QWidget>

#include <QCoroTask>

#include "models/project.h"
#include "providers/project_page_loader.h"

class AppState;
class LoadingStack;
class QLabel;
class QScrollArea;
class QToolButton;

// The page of one project: its status and days left, the money summary, the material used and
// the site reports linked to it; edited and deleted from its menu. On a client only the
// office's figures show: the header, the financial summary and the site reports.
class ProjectScreen : public QWidget {
    Q_OBJECT
public:
    ProjectScreen(AppState& state, Project project, QWidget* parent = nullptr);
    ~ProjectScreen() override;

    const Project& project() const { return m_project; }
    const ProjectPageData& data() const { return m_data; }
    bool isLoading() const { return m_loading; }
    // Whether the money sections show to the current local profile.
    bool showsMoney() const;
    // "today" for the countdown; the real date unless a test fixes it.
    void setToday(const QDate& today);

    QCoro::Task<> load();
    QCoro::Task<> edit();
    // Asks, deletes the project and closes the page.
    QCoro::Task<> confirmDelete();

private:
    // After an edit: the stored project replaces the held one, then the page reads again.
    QCoro::Task<> reloadProject();
    void rebuild();
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildFinancialSummary(QWidget* parent);
    QWidget* buildMaterialUsage(QWidget* parent);
    QWidget* buildPozRow(QWidget* parent);
    QWidget* buildSiteReports(QWidget* parent);

    AppState& m_state;
    Project m_project;
    ProjectPageData m_data;
    // On a client the project is the office's: no edit or delete, and none of the sections
    // this machine's file would fill.
    bool m_writable;
    bool m_ownSections;
    bool m_loading = true;
    QDate m_today;
    QLabel* m_title = nullptr;
    QToolButton* m_menu = nullptr;
    LoadingStack* m_body;
    QScrollArea* m_scroll;
};
