#pragma once

#include <QCoroTask>

#include "models/alis_faturasi.h"
#include "widgets/editor_page.h"

class AppState;
class DayRow;
class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Yeni Alış Faturası": supplier, project, incoming waybill, number, amount, dates and note of
// a new purchase invoice. The save books the supplier's debt with the invoice and opens the
// invoice's material lines; leaving those closes the editor too. Writes go to this machine's
// database.
class AlisFaturasiEditor : public EditorPage {
    Q_OBJECT
public:
    explicit AlisFaturasiEditor(AppState& state, QWidget* parent = nullptr);

    // Reads the projects and incoming waybills offered as choices.
    QCoro::Task<> loadRefs();
    // The choices were read (or their read failed).
    bool hasChoices() const { return m_choicesRead; }
    // The invoice as the form holds it, with the given amount.
    AlisFaturasi record(double amount) const;

signals:
    // The invoice was stored; its lines page opens over the editor.
    void saved(const AlisFaturasi& fatura);

protected:
    // A readable amount; a refused amount says why under it.
    bool validate() override;
    QCoro::Task<bool> write() override;
    // The stored invoice's lines, over the editor.
    void afterSave() override;

private:
    LinkChoice* m_supplier;
    LinkChoice* m_project;
    QWidget* m_waybillBox;
    LinkChoice* m_waybill;
    QLineEdit* m_number;
    MoneyField* m_amount;
    QLabel* m_amountError;
    DayRow* m_date;
    DayRow* m_due;
    QPlainTextEdit* m_note;

    AlisFaturasi m_stored;
    bool m_choicesRead = false;
};
