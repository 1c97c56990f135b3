#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "engine/agenda_board.h"
#include "models/employee.h"
#include "screens/agenda/task_editor.h"
#include "widgets/shell_page.h"

class AgendaListModel;
class AgendaListView;
class AppState;
class ChipListRow;
class EmptyState;
class FloatingActionButton;
class LoadingStack;
class QLabel;

// "Ajanda": the open tasks, the documents' expiry dates and the planned service visits in one
// list grouped by day, with a person filter and the completed tasks folded at the end. Tasks
// are added, edited, completed and deleted here, and their reminders scheduled on this machine.
class AgendaScreen : public ShellPage {
    Q_OBJECT
public:
    explicit AgendaScreen(AppState& state, QWidget* parent = nullptr);
    ~AgendaScreen() override;

    bool isLoading() const { return m_loading; }
    // The text of the last read's failure; none after a read that worked.
    const std::optional<QString>& error() const { return m_error; }
    AgendaListModel* model() const { return m_model; }
    AgendaListView* list() const { return m_list; }
    // The persons of the filter row, as shown.
    const QList<Employee>& filterPersons() const { return m_filterPersons; }
    // The filter row: "Tümü" and one chip a person, from a model.
    ChipListRow* filterRow() const { return m_filterRow; }
    // The open task editor, or null.
    TaskEditor* editor() const { return m_editor; }

    QCoro::Task<> load();
    // The editor for a task, or for a new one.
    void openEditor(std::optional<TaskItem> task);
    void chooseFilter(std::optional<qint64> person);
    void toggleCompleted();
    QCoro::Task<> toggleDone(TaskItem task);
    QCoro::Task<> openDocument(DueDocument document);
    void openServis(const ServisTalebi& talep);

private:
    void onRowTapped(const QModelIndex& index, bool onDoneButton);
    // Stores the closed editor's answer, then deletes the editor or, when its task could not be
    // stored, shows it again.
    QCoro::Task<> finishEditor(QPointer<TaskEditor> editor);
    // Waits for a write that its caller counted in m_ownWrites before starting it (a local
    // write announces its tables while it runs), then reloads; a failure is shown in a snack
    // bar and the list reloaded too. Yields whether the write was done and the screen is still
    // shown.
    QCoro::Task<bool> settleWrite(QCoro::Task<> write);
    void onTablesChanged(const QStringList& tables);
    // Gives the filter row the persons of the board; the same persons change nothing.
    void updateFilterRow();
    void showBody();

    AppState& m_state;
    bool m_loading = true;
    std::optional<QString> m_error;
    // Only the newest read fills the list: an older one that ends later is dropped.
    int m_loadGeneration = 0;
    // Above zero while a write of this screen runs: its own announcements are covered by the
    // reload that follows it.
    int m_ownWrites = 0;
    QList<Employee> m_filterPersons;
    QPointer<TaskEditor> m_editor;

    AgendaListModel* m_model;
    LoadingStack* m_body;
    QWidget* m_errorPage;
    QLabel* m_errorText;
    QWidget* m_listPage;
    ChipListRow* m_filterRow;
    QWidget* m_filterHolder;
    AgendaListView* m_list;
    EmptyState* m_empty;
    FloatingActionButton* m_fab;
};
