#pragma once

#include <QList>

#include <memory>
#include <optional>

#include "models/cek_senet.h"
#include "models/employee.h"
#include "widgets/form_dialog.h"

class DayRow;
class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;
class QPushButton;

// "Yeni Çek/Senet": direction and kind, the customer (or supplier), the amount, the due day
// (now + 30 days until one is picked), the bank and cheque number and a note. "Kaydet" waits
// for a person; an amount that is no number or not above 0 is refused under its field.
class CekSenetAddDialog : public FormDialog {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultDueMs = 30LL * 24 * 60 * 60 * 1000;

    // `persons`: everyone loaded; the drop-down offers those of the chosen direction.
    explicit CekSenetAddDialog(QList<Employee> persons, QWidget* parent = nullptr);

    // Waits for a person before the fields are checked.
    void accept() override;
    // The persons could not be read (AppState::personsUnreadReason()): the list says so, with
    // the reason under it, instead of reading as a firm without customers or suppliers.
    void setPersonsUnread(const std::optional<QString>& reason);

    // The paper typed, in the portfolio, made now.
    CekSenet record() const;
    std::optional<qint64> personId() const;

private:
    void check() override;
    void setYon(CekSenetYon yon);
    void fillPersons();
    void syncSave();

    QList<Employee> m_persons;
    std::optional<QString> m_personsUnread;
    CekSenetYon m_yon = CekSenetYon::alinan;
    CekSenetTuru m_tur = CekSenetTuru::cek;
    QLabel* m_personLabel;
    LinkChoice* m_person;
    MoneyField* m_amount;
    DayRow* m_due;
    QLineEdit* m_bank;
    QLineEdit* m_note;
    QPushButton* m_save = nullptr;
};
