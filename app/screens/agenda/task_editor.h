#pragma once

#include <QDate>
#include <QList>
#include <QTime>

#include <optional>
#include <variant>

#include "models/employee.h"
#include "models/task_item.h"
#include "widgets/dashboard_sheet.h"

class LinkChoice;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SettingsRow;

// The editor's answer to delete a task: the task's id, title, due and creation time, every
// other field at the record's defaults.
class DeleteSignal : public TaskItem {
public:
    static DeleteSignal of(const TaskItem& task);
};

// What the editor gives back: nothing (dismissed), the task to store, or the deletion.
using TaskEditorResult = std::variant<std::monostate, TaskItem, DeleteSignal>;

// "Yeni Görev" / "Görevi Düzenle" in a bottom sheet: what is to be done, the day, an optional
// time, the reminder, the person and a note. It writes nothing; the agenda stores its answer.
class TaskEditor : public DashboardSheet {
    Q_OBJECT
public:
    // The workers of `persons` may be assigned, in the order given; a stored assignee who is no
    // worker any more is shown by name. `personsUnread` (AppState::personsUnreadReason())
    // marks the choice when the persons could not be read; a stored assignee then stays.
    TaskEditor(std::optional<TaskItem> task, QList<Employee> persons, QWidget* context,
               std::optional<QString> personsUnread = std::nullopt);

    // Set when the sheet has closed.
    const TaskEditorResult& answer() const { return m_answer; }

    QDate day() const { return m_day; }
    std::optional<QTime> time() const { return m_time; }
    bool remind() const { return m_remind; }

    // The buttons: "Kaydet" keeps the sheet open while the title is blank; "Sil" closes at once.
    void save();
    void remove();
    void pickDay();
    void pickTime();
    void clearTime();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::optional<TaskItem> m_task;
    QList<Employee> m_persons;
    QDate m_day;
    std::optional<QTime> m_time;
    bool m_remind = true;
    std::optional<qint64> m_assignee;
    TaskEditorResult m_answer;

    QWidget* m_form;
    QWidget* m_scroll;
    QLineEdit* m_title;
    QLabel* m_dayText;
    QLabel* m_timeText;
    QToolButton* m_timeAdd;
    QToolButton* m_timeClear;
    SettingsRow* m_remindRow;
    LinkChoice* m_person = nullptr;
    QPlainTextEdit* m_note;
};
