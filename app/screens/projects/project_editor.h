#pragma once

#include <QJsonObject>

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "widgets/editor_page.h"

class AppState;
class DayRow;
class LinkChoice;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

// The form of one project, new or stored, as a page: name, customer, status, manager and site
// chief, the two dates and a note. A new project's input is kept as the draft "project_new".
// The page's own settings (margin, VAT, reminder, warning) are not shown and are kept as they
// are on a save.
class ProjectEditor : public EditorPage {
    Q_OBJECT
public:
    static inline const QString kDraftKey = QStringLiteral("project_new");

    ProjectEditor(AppState& state, std::optional<Project> project, QWidget* parent = nullptr);

    // The project the form would store now.
    Project formProject() const;

    void pickDate(bool start);
    void clearDate(bool start);

signals:
    // The stored project, just before the page closes.
    void saved(const Project& project);

protected:
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    LinkChoice* addPersonChoice(QWidget* page, const char* objectName, const QString& label,
                                const QString& role);
    // Chooses `id` in the drop-down, kept under the person's name when it does not offer them.
    void showPerson(LinkChoice* box, std::optional<qint64> id);
    void setStatus(ProjectStatus status);
    // Each day's calendar ends at the other: the start at the end, the end at the start.
    void limitDays();
    QJsonObject collectDraft() const;
    void applyDraft(const QJsonObject& draft);
    void resetForm();

    AppState& m_state;
    std::optional<Project> m_project;

    QLineEdit* m_name;
    QPlainTextEdit* m_note;
    LinkChoice* m_customer;
    LinkChoice* m_manager;
    LinkChoice* m_sef;
    QButtonGroup* m_statusChips;
    DayRow* m_start;
    DayRow* m_end;

    ProjectStatus m_status = ProjectStatus::aktif;
};
