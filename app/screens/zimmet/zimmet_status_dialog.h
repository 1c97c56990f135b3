#pragma once

#include <optional>

#include "models/zimmet_kaydi.h"
#include "widgets/form_dialog.h"

class QButtonGroup;
class QPushButton;

// One item's status: "Zimmette", "İade Edildi" or "Kayıp", and for a returned or lost item the
// day it happened. "QR" shows the item's code and leaves the dialog open; "Kaydet" accepts.
class ZimmetStatusDialog : public FormDialog {
    Q_OBJECT
public:
    explicit ZimmetStatusDialog(ZimmetKaydi item, QWidget* parent = nullptr);

    // Choosing "Zimmette" empties the day; another status keeps it, or takes now when empty.
    void chooseStatus(ZimmetDurumu status);
    ZimmetDurumu status() const { return m_status; }
    // The chosen day in milliseconds (a picked one at its local midnight); none while held.
    std::optional<qint64> date() const { return m_date; }

    void pickDate();
    void showQr();

protected:
    // Every status stands, with or without its day.
    void check() override {}

private:
    void refresh();

    ZimmetKaydi m_item;
    ZimmetDurumu m_status;
    std::optional<qint64> m_date;
    QButtonGroup* m_chips;
    QPushButton* m_dateRow;
};
