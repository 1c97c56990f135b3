#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include "engine/plan_segment.h"
#include "engine/source_doc.h"
#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class BusySpinner;
class QLabel;
class QListView;
class QPushButton;
class SegmentListModel;

// Where read PDF files become archived documents: the split plan segment by segment, with
// confidence and duplicate warnings, the person of each segment changeable, then one commit.
// Without an app state (a shell that has none) the plan is only shown.
class ConfirmScreen : public ShellPage {
    Q_OBJECT
public:
    // Before the reason when the archive could not be read to look for documents stored already.
    static inline const QString kUncheckedLead =
        QStringLiteral("Arşivde zaten olan belgeler aranamadı: ");

    // `plan` is the sources' plan (ImportService::plan, made off the window's thread).
    ConfirmScreen(const QList<SourceDoc>& sources, const QList<PlanSegment>& plan,
                  const QList<Employee>& persons, AppState* state, QWidget* parent = nullptr);

    const QList<SourceDoc>& sources() const { return m_sources; }
    SegmentListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    bool isSaving() const { return m_saving; }
    // Whether the duplicate test has ended (with or without marks).
    bool duplicatesChecked() const { return m_checked; }

    // Opens "Kime ait?" for the segment at `position`.
    void pickPerson(int position);

    // What a commit that stopped part-way says: how many were stored and why the rest were not.
    static QString partlyStoredText(int stored, int total, const QString& reason);

private:
    // A notice above the list: an icon and a text, named for tests.
    void addBanner(const QString& name, const QString& icon, const QString& text);
    QCoro::Task<> checkDuplicates();
    QCoro::Task<> save();
    void showCounts();

    QList<SourceDoc> m_sources;
    AppState* m_state;
    SegmentListModel* m_model;
    QLabel* m_parts;
    QLabel* m_assigned;
    QLabel* m_unassigned;
    QListView* m_list;
    QPushButton* m_save;
    BusySpinner* m_spinner;
    bool m_saving = false;
    bool m_checked = false;
};
