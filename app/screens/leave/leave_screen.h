#pragma once

#include <QColor>
#include <QPixmap>

#include <QCoroTask>

#include "models/employee.h"
#include "models/leave_balance.h"
#include "models/leave_record.h"
#include "screens/shell/shell_page.h"
#include "widgets/record_table_model.h"

class LoadingStack;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class SwipeToDelete;

// One worker's leave: the balance header (years of service, what is left of this year's annual
// leave, entitled and used), the records with the latest start first, "İzin Ekle" and a swipe
// that deletes a record with "Geri Al". Adding a leave marks its days on the attendance sheet;
// deleting it clears them.
class LeaveScreen : public ShellPage {
    Q_OBJECT
public:
    explicit LeaveScreen(Employee person, QWidget* parent = nullptr);

    const Employee& person() const { return m_person; }
    bool isLoading() const { return m_loading; }
    RecordTableModel<LeaveRecord>* model() const { return m_model; }
    // This year's balance of the records shown.
    LeaveBalance balance() const;
    QColor headerColor() const;

    QCoro::Task<> load();
    // The dialog, then the write.
    QCoro::Task<> showAddDialog();
    // Stores the leave and marks its days; a failure shows its sentence, and the records are
    // read again either way, so a stored record whose days failed shows.
    QCoro::Task<> addLeave(LeaveRecord record);
    void swipeDelete(qint64 recordId);

signals:
    void loaded();

private:
    void refresh();
    void requestLoad();
    static void deleteStored(const LeaveRecord& record);

    Employee m_person;
    LoadingStack* m_body;
    QWidget* m_content;
    QFrame* m_header;
    QLabel* m_tenure;
    QLabel* m_remaining;
    QLabel* m_entitled;
    QPushButton* m_add;
    QStackedWidget* m_results;
    QListView* m_list;
    QWidget* m_empty;
    SwipeToDelete* m_swipe;
    RecordTableModel<LeaveRecord>* m_model;
    QPixmap m_badge;
    bool m_loading = true;
    bool m_loadQueued = false;
};
