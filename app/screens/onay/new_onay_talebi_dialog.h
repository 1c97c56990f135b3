#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include "models/employee.h"
#include "models/leave_type.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "widgets/form_dialog.h"

class DaySpan;
class LinkChoice;
class MoneyField;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Yeni Talep": an advance, an expense with its category and project, or leave with its type and
// days, for the linked person or one picked in "Çalışan *". "Gönder" closes only with an amount
// above 0 (money) or both days (leave); the refusal shows under its field.
class NewOnayTalebiDialog : public FormDialog {
    Q_OBJECT
public:
    // `persons` are all listed persons (the workers among them are offered); `linkedPerson` is
    // the person filed for without a picker.
    NewOnayTalebiDialog(const QList<Employee>& persons, const QList<Project>& projects,
                        std::optional<qint64> linkedPerson, QWidget* parent = nullptr);

    OnayTuru kind() const { return m_kind; }
    void setKind(OnayTuru kind);
    void setStartDay(const QDate& day);
    void setEndDay(const QDate& day);
    std::optional<QDate> endDay() const;
    bool offersPicker() const { return !m_linkedPerson.has_value(); }
    // The persons could not be read (AppState::personsUnreadReason()): the picker says so and
    // why "Gönder" waits, instead of offering none.
    void showPersonsUnread(const std::optional<QString>& reason);

    // The request as typed, ready to file; none without a person.
    std::optional<OnayTalebi> request() const;

    // Waits for a person before the fields are checked.
    void accept() override;

private:
    // An amount above 0 for money, both days for leave.
    void check() override;
    std::optional<qint64> selectedPerson() const;
    void refresh();

    std::optional<qint64> m_linkedPerson;
    OnayTuru m_kind = OnayTuru::avans;
    QString m_category;
    LeaveType m_leaveType = LeaveType::yillik;

    QButtonGroup* m_kinds;
    LinkChoice* m_person = nullptr;
    Section m_amountBlock;
    MoneyField* m_amount;
    Section m_expenseBlock;
    LinkChoice* m_project;
    Section m_leaveBlock;
    DaySpan* m_days;
    QLabel* m_dateError;
    QLabel* m_noteLabel;
    QLineEdit* m_note;
    QPushButton* m_send = nullptr;
};
