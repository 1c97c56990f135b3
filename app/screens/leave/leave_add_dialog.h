#pragma once

#include <QDate>

#include <optional>

#include "models/leave_record.h"
#include "widgets/form_dialog.h"

class DaySpan;
class QButtonGroup;
class QLineEdit;
class QPushButton;

// "Yeni İzin": the kind of leave, the first and the last day and a note. The last day is never
// before the first; "Kaydet" opens only once both days are chosen.
class LeaveAddDialog : public FormDialog {
    Q_OBJECT
public:
    explicit LeaveAddDialog(qint64 personId, QWidget* parent = nullptr);

    void setType(LeaveType type);
    LeaveType type() const { return m_type; }
    // A first day after the chosen last day moves the last day with it.
    void setStartDay(const QDate& day);
    // A last day before the first day is taken as the first day.
    void setEndDay(const QDate& day);

    // The leave as typed, note trimmed; none until both days are chosen.
    std::optional<LeaveRecord> record() const;

protected:
    // Nothing to refuse: "Kaydet" opens only once both days are chosen.
    void check() override {}

private:
    void refresh();

    qint64 m_personId;
    LeaveType m_type = LeaveType::yillik;
    QButtonGroup* m_types;
    DaySpan* m_days;
    QLineEdit* m_note;
    QPushButton* m_save = nullptr;
};
