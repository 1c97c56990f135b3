#pragma once

#include "models/employee.h"
#include "models/leave_balance.h"
#include "models/leave_record.h"
#include "widgets/worker_records_page.h"

class QLabel;

// One worker's leave: the balance header (years of service, what is left of this year's annual
// leave, entitled and used), the records with the latest start first, "İzin Ekle" and a swipe
// that deletes a record with "Geri Al". Adding a leave marks its days on the attendance sheet;
// deleting it clears them.
class LeaveScreen : public WorkerRecordsOf<LeaveRecord> {
    Q_OBJECT
public:
    explicit LeaveScreen(Employee person, QWidget* parent = nullptr);

    // This year's balance of the records shown.
    LeaveBalance balance() const;
    QColor headerColor() const override;

    // Stores the leave and marks its days; a failure shows its sentence, and the records are
    // read again either way, so a stored record whose days failed shows.
    QCoro::Task<> addLeave(LeaveRecord record) { return addRecord(std::move(record)); }

protected:
    QCoro::Task<Store> readRecords() override;
    void fillHeader() override;
    NewRecord askNew() override;

private:
    QLabel* m_tenure;
    QLabel* m_remaining;
    QLabel* m_entitled;
};
