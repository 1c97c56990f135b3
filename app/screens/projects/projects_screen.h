#pragma once

#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"
#include "widgets/shell_page.h"

class AppState;

// "Projeler": every project the data repository gives, filtered by status chips and sorted
// three ways (names in the Turkish alphabet's order, so "Çatı" comes before "Demir" and "çatı"
// beside "Çatı"); a tap opens the project's page. Projects are added, deleted one by one or in
// bulk with "Geri Al", and exported as CSV. On a client the list only reads.
class ProjectsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ProjectsScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    const QString& errorText() const { return m_frame->body()->errorText(); }
    // On a client the list is the office's: no adding, deleting, bulk selection or export.
    bool isReadOnly() const { return m_readOnly; }
    RecordTableModel<Project>* model() const { return m_model; }
    RecordOrderProxy<Project>* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    QCoro::Task<> load();
    void chooseStatus(std::optional<ProjectStatus> status);
    void chooseSort(int index);
    // The new-project form; the list reloads after a save.
    void openEditor();
    void openProject(const Project& project);
    // Takes the project out and deletes it after the grace period unless taken back.
    void swipeDelete(qint64 projectId);
    // Writes every loaded project in the loaded order and keeps the file where the user
    // chooses; its path, or empty when cancelled or when the write failed.
    QCoro::Task<QString> exportCsv();

private:
    QString subtitleOf(const Project& project) const;

    AppState& m_state;
    bool m_readOnly;
    RecordTableModel<Project>* m_model;
    RecordOrderProxy<Project>* m_proxy;
    std::optional<ProjectStatus> m_status;
    ListScreenFrame* m_frame;
};
