#pragma once

#include "models/cash_book.h"
#include "widgets/form_dialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// "Yeni Kasa/Hesap" or "Düzenle": a book's type, name and bank fields. The bank fields keep
// what was typed when the type switches back to a cash box; they are only hidden.
class BookDialog : public FormDialog {
    Q_OBJECT
public:
    explicit BookDialog(const CashBook* existing, QWidget* parent = nullptr);

    // The book as typed, trimmed; id and createdAt of the edited book are kept.
    CashBook record() const;

protected:
    void check() override;

private:
    void showType();

    CashBook m_book;
    QRadioButton* m_bank;
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QLineEdit* m_bankName;
    QLineEdit* m_iban;
};
