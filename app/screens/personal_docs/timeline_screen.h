#pragma once

#include <QCoroTask>

#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class ListPageBody;
class QLabel;
class QListView;
class TimelineModel;

// "{name} · Zaman Çizelgesi": the person's documents on a vertical time line, the oldest at the
// top; tapping a card opens the document. Read once when built: changes made elsewhere show
// when it is opened again, and a failed read shows its reason instead of the line.
class TimelineScreen : public ShellPage {
    Q_OBJECT
public:
    TimelineScreen(AppState& state, Employee person, QWidget* parent = nullptr);

    bool isLoading() const;
    TimelineModel* model() const { return m_model; }
    QListView* list() const { return m_list; }

private:
    QCoro::Task<> load();

    AppState& m_state;
    Employee m_person;
    ListPageBody* m_body;
    QLabel* m_empty;
    QListView* m_list;
    TimelineModel* m_model;
};
