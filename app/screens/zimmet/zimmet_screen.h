#pragma once

#include <QCoroTask>

#include "models/employee.h"
#include "models/zimmet_kaydi.h"
#include "widgets/record_table_model.h"
#include "widgets/shell_page.h"

class ListScreenFrame;
class QLabel;

// One worker's items: how many are held, then every item as a card ("Baret (2 adet)", when it
// was handed over and returned or lost, the note, the status badge). A tap changes the status
// and shows the item's QR code; "Zimmet Ekle" hands over a new item; a swipe deletes one with
// "Geri Al".
class ZimmetScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ZimmetScreen(Employee person, QWidget* parent = nullptr);

    const Employee& person() const { return m_person; }
    bool isLoading() const;
    RecordTableModel<ZimmetKaydi>* model() const { return m_model; }
    int activeCount() const;

    QCoro::Task<> load();
    // The add dialog, then the write; one that fails says why and shows the dialog again as
    // typed. The same for the status dialog of the item.
    QCoro::Task<> showAddDialog();
    QCoro::Task<> showStatusDialog(ZimmetKaydi item);
    void swipeDelete(qint64 itemId);

    // "Veriliş: 3 Mart 2025  ·  İade: 9 Nisan 2025  ·  not".
    static QString subtitle(const ZimmetKaydi& item);

signals:
    void loaded();

private:
    Employee m_person;
    ListScreenFrame* m_frame;
    QLabel* m_active;
    RecordTableModel<ZimmetKaydi>* m_model;
};
