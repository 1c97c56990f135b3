#pragma once

#include "models/zimmet_kaydi.h"
#include "widgets/form_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Yeni Zimmet": the item's name, how many, the day it was handed over (the moment the dialog
// opened until another day is picked) and a note. "Kaydet" refuses an empty name and a count
// that is not a whole number of at least 1; an empty count is 1.
class ZimmetAddDialog : public FormDialog {
    Q_OBJECT
public:
    ZimmetAddDialog(qint64 personId, qint64 nowMs, QWidget* parent = nullptr);

    // The item as typed; call after the dialog was accepted.
    ZimmetKaydi item() const;
    void pickDate();

protected:
    void check() override;

private:
    void showDate();

    qint64 m_personId;
    qint64 m_date;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QLineEdit* m_quantity;
    QLabel* m_quantityError;
    QPushButton* m_dateRow;
    QLineEdit* m_note;
};
