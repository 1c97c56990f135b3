#pragma once

#include <QHash>
#include <QPointer>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class FloatingActionButton;
class LoadingStack;
class PersonFilterProxy;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QStackedWidget;
class RecordListView;
template <typename T>
class RecordTableModel;

// "Kişiler": every person of the firm in one list, searched by name, phone, identity number
// and aliases and filtered by role chips with counts; a tap opens the person's sheet, from
// which the person is edited or deleted. Everything read and written goes through AppState.
class EmployeesScreen : public ShellPage {
    Q_OBJECT
public:
    explicit EmployeesScreen(AppState& state, QWidget* parent = nullptr);
    ~EmployeesScreen() override;

    RecordTableModel<Employee>* model() const { return m_model; }
    PersonFilterProxy* proxy() const { return m_proxy; }

    // The editor for the person, or for a new person when none is given, as a page.
    void openEditor(const std::optional<Employee>& person);
    void openDetail(const Employee& person);
    // Asks with the role's wording, then deletes; a refusal shows as a message.
    QCoro::Task<> confirmDelete(Employee person);

private:
    void refresh();
    void chooseRole(const QString& role);
    // The persons the search and the chip let through, or the line saying there are none.
    void showMatches();

    AppState& m_state;
    LoadingStack* m_body;
    QWidget* m_empty;
    QWidget* m_listPage;
    QLineEdit* m_search;
    QButtonGroup* m_chips;
    QHash<QString, QAbstractButton*> m_chipByRole;
    QStackedWidget* m_results;
    RecordListView* m_list;
    QLabel* m_noMatch;
    FloatingActionButton* m_fab;
    RecordTableModel<Employee>* m_model;
    PersonFilterProxy* m_proxy;
};
