#pragma once

#include <QDateTime>
#include <QWidget>

#include <optional>

#include <QCoroTask>

#include "models/alis_faturasi.h"

class AppState;
class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class UnsavedChangesGuard;

// "Yeni Alış Faturası": supplier, project, incoming waybill, number, amount, dates and note of
// a new purchase invoice. The save books the supplier's debt with the invoice and opens the
// invoice's material lines; leaving those closes the editor too. Writes go to this machine's
// database.
class AlisFaturasiEditor : public QWidget {
    Q_OBJECT
public:
    explicit AlisFaturasiEditor(AppState& state, QWidget* parent = nullptr);

    // Reads the projects and incoming waybills offered as choices.
    QCoro::Task<> loadRefs();
    // Checks the amount, stores the invoice with its debt and opens its lines.
    QCoro::Task<> save();
    UnsavedChangesGuard* guard() const { return m_guard; }
    bool isSaving() const { return m_saving; }
    // The choices were read (or their read failed).
    bool hasChoices() const { return m_choicesRead; }
    // The invoice as the form holds it, with the given amount.
    AlisFaturasi record(double amount) const;

signals:
    // The invoice was stored; its lines page is open over the editor.
    void saved(const AlisFaturasi& fatura);

private:
    void pickDate();
    void pickDueDate();
    void showDates();
    void updateSaveEnabled();

    AppState& m_state;
    UnsavedChangesGuard* m_guard;
    LinkChoice* m_supplier;
    LinkChoice* m_project;
    QWidget* m_waybillBox;
    LinkChoice* m_waybill;
    QLineEdit* m_number;
    MoneyField* m_amount;
    QLabel* m_amountError;
    QPushButton* m_dateCard;
    QPushButton* m_dueCard;
    QToolButton* m_dueClear;
    QPlainTextEdit* m_note;
    QPushButton* m_saveTop;

    QDateTime m_date;
    std::optional<QDate> m_dueDate;
    bool m_saving = false;
    bool m_choicesRead = false;
};
