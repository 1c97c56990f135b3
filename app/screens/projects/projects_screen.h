#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "screens/shell/shell_page.h"
#include "widgets/list_page_body.h"

class AppState;
class FloatingActionButton;
class ProjectListProxy;
class QAbstractButton;
class RecordListView;
class SelectableListHead;
class SelectionState;
template <typename T>
class RecordTableModel;

// "Projeler": every project the data repository gives, filtered by status chips and sorted
// three ways; a tap opens the project's page. Projects are added, deleted one by one or in
// bulk with "Geri Al", and exported as CSV. On a client the list only reads.
class ProjectsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ProjectsScreen(AppState& state, QWidget* parent = nullptr);
    ~ProjectsScreen() override;

    bool isLoading() const { return m_body->isLoading(); }
    const QString& errorText() const { return m_body->errorText(); }
    // On a client the list is the office's: no adding, deleting, bulk selection or export.
    bool isReadOnly() const { return m_readOnly; }
    RecordTableModel<Project>* model() const { return m_model; }
    ProjectListProxy* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_selection; }

    QCoro::Task<> load();
    void chooseStatus(std::optional<ProjectStatus> status);
    void chooseSort(int index);
    // The new-project form; the list reloads after a save.
    void openEditor();
    void openProject(const Project& project);
    // Takes the project out and deletes it after the grace period unless taken back.
    void swipeDelete(qint64 projectId);
    void bulkDelete();
    // Writes every loaded project in the loaded order and hands the file on; its path, or
    // empty when the write failed.
    QCoro::Task<QString> exportCsv();

private:
    QString subtitleOf(const Project& project) const;
    void refresh();

    AppState& m_state;
    bool m_readOnly;
    SelectableListHead* m_head;
    ListPageBody* m_body;
    QHash<int, QAbstractButton*> m_chips;
    RecordListView* m_list;
    FloatingActionButton* m_fab = nullptr;
    RecordTableModel<Project>* m_model;
    ProjectListProxy* m_proxy;
    SelectionState* m_selection;
};
