/*
 * Lets the user type a cash box or bank account and hands the result back as a record; nothing is
 * stored here. The constructor fills the form from a copy of the given book, or from an empty one.
 * The type buttons drive showType(), which swaps captions and shows or hides the bank fields,
 * while check() refuses a blank name. The caller reads record() from the dialog to do the write.
 */
#include "screens/cash/book_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "models/text_limits.h"
#include "widgets/cash_colors.h"

BookDialog::BookDialog(const CashBook* existing, QWidget* parent)
    : FormDialog(parent, Frame::window)
{
    setObjectName(QStringLiteral("bookDialog"));
    if (existing) {
        m_book = *existing;
    }
    setMessageColor(CashColors::expense());
    QVBoxLayout* layout =
        startForm(existing ? QStringLiteral("Düzenle") : QStringLiteral("Yeni Kasa/Hesap"),
                  "bookDialogTitle", Look::Plain);

    auto* types = new QHBoxLayout;
    auto* cash = new QRadioButton(QStringLiteral("Nakit Kasa"), this);
    cash->setObjectName(QStringLiteral("bookTypeCash"));
    m_bank = new QRadioButton(QStringLiteral("Banka Hesabı"), this);
    m_bank->setObjectName(QStringLiteral("bookTypeBank"));
    (m_book.isBank ? m_bank : cash)->setChecked(true);
    types->addWidget(cash);
    types->addWidget(m_bank);
    types->addStretch();
    layout->addLayout(types);

    // Its label follows the type.
    m_nameLabel = new QLabel(this);
    layout->addWidget(m_nameLabel);
    m_name = new QLineEdit(m_book.name, this);
    m_name->setObjectName(QStringLiteral("bookName"));
    m_name->setMaxLength(TextLimits::kName);
    layout->addWidget(m_name);
    m_nameError = addMessage("bookNameError", nullptr, MessageLook::Body);

    m_bankName = new QLineEdit(m_book.bankName, this);
    m_bankName->setObjectName(QStringLiteral("bookBankName"));
    m_bankName->setMaxLength(TextLimits::kName);
    m_bankName->setPlaceholderText(QStringLiteral("Banka adı (opsiyonel)"));
    m_iban = new QLineEdit(m_book.iban, this);
    m_iban->setObjectName(QStringLiteral("bookIban"));
    m_iban->setMaxLength(TextLimits::kName);
    m_iban->setPlaceholderText(QStringLiteral("IBAN (opsiyonel)"));
    layout->addWidget(m_bankName);
    layout->addWidget(m_iban);

    addBoxAnswers("bookSave", QStringLiteral("Kaydet"), "bookCancel", true);
    // Two radio buttons under one parent exclude each other, so m_bank toggles on each switch in
    // either direction and one connection is enough. The button was checked before this connection
    // existed, so showType() must also be called once by hand to set the label and the bank
    // fields.
    connect(m_bank, &QRadioButton::toggled, this, &BookDialog::showType);
    showType();
    m_name->setFocus();
}

CashBook BookDialog::record() const
{
    // Starting from the stored copy carries over whatever the form does not show, such as the id
    // that an update needs.
    CashBook book = m_book;
    book.name = m_name->text().trimmed();
    book.isBank = m_bank->isChecked();
    book.bankName = m_bankName->text().trimmed();
    book.iban = m_iban->text().trimmed();
    return book;
}

void BookDialog::showType()
{
    const bool bank = m_bank->isChecked();
    m_nameLabel->setText(bank ? QStringLiteral("Hesap adı") : QStringLiteral("Kasa adı"));
    m_name->setPlaceholderText(bank ? QStringLiteral("ör. Ziraat Vadesiz")
                                    : QStringLiteral("ör. Balıkesir, İstanbul, Proje"));
    m_bankName->setVisible(bank);
    m_iban->setVisible(bank);
}

void BookDialog::check()
{
    // Trimmed as in record(), so a name of blanks alone is refused too.
    refuseIf(m_name->text().trimmed().isEmpty(), m_name, m_nameError, QStringLiteral("Ad girin"));
}
