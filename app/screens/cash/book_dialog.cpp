#include "screens/cash/book_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "models/text_limits.h"
#include "screens/cash/cash_colors.h"

BookDialog::BookDialog(const CashBook* existing, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("bookDialog"));
    if (existing) {
        m_book = *existing;
    }
    setWindowTitle(existing ? QStringLiteral("Düzenle") : QStringLiteral("Yeni Kasa/Hesap"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("bookDialogTitle"));
    layout->addWidget(title);

    auto* types = new QHBoxLayout;
    m_cash = new QRadioButton(QStringLiteral("Nakit Kasa"), this);
    m_cash->setObjectName(QStringLiteral("bookTypeCash"));
    m_bank = new QRadioButton(QStringLiteral("Banka Hesabı"), this);
    m_bank->setObjectName(QStringLiteral("bookTypeBank"));
    (m_book.isBank ? m_bank : m_cash)->setChecked(true);
    types->addWidget(m_cash);
    types->addWidget(m_bank);
    types->addStretch();
    layout->addLayout(types);

    m_nameLabel = new QLabel(this);
    m_name = new QLineEdit(m_book.name, this);
    m_name->setObjectName(QStringLiteral("bookName"));
    m_name->setMaxLength(TextLimits::kName);
    m_nameError = new QLabel(this);
    m_nameError->setObjectName(QStringLiteral("bookNameError"));
    QPalette errorPalette = m_nameError->palette();
    errorPalette.setColor(QPalette::WindowText, CashColors::expense());
    m_nameError->setPalette(errorPalette);
    m_nameError->hide();
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(m_nameError);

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

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("bookCancel"));
    QPushButton* save = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("bookSave"));
    save->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &BookDialog::save);
    connect(m_bank, &QRadioButton::toggled, this, &BookDialog::showType);
    showType();
    m_name->setFocus();
}

CashBook BookDialog::record() const
{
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

void BookDialog::save()
{
    if (m_name->text().trimmed().isEmpty()) {
        m_nameError->setText(QStringLiteral("Ad girin"));
        m_nameError->show();
        return;
    }
    accept();
}
