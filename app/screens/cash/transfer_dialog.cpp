#include "screens/cash/transfer_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/cash/cash_colors.h"
#include "widgets/money_field.h"

namespace {

QLabel* redLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CashColors::expense());
    label->setPalette(palette);
    return label;
}

}  // namespace

TransferDialog::TransferDialog(const QList<CashBook>& books, QWidget* parent)
    : QDialog(parent), m_books(books), m_openedAt(QDateTime::currentMSecsSinceEpoch())
{
    setObjectName(QStringLiteral("transferDialog"));
    setWindowTitle(QStringLiteral("Virman (Kasalar Arası Transfer)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(windowTitle(), this));
    auto* form = new QFormLayout;
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("transferSource"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("transferTarget"));
    for (const CashBook& book : m_books) {
        m_source->addItem(book.name, book.id.value_or(0));
        m_target->addItem(book.name, book.id.value_or(0));
    }
    m_target->setCurrentIndex(m_books.size() > 1 ? 1 : 0);
    form->addRow(QStringLiteral("Kaynak"), m_source);
    form->addRow(QString(), new QLabel(QStringLiteral("↓"), this));
    form->addRow(QStringLiteral("Hedef"), m_target);
    m_amount = new MoneyField(this);
    m_amount->setObjectName(QStringLiteral("transferAmount"));
    form->addRow(QStringLiteral("Tutar"), m_amount);
    m_amountError = redLabel(QString(), this);
    m_amountError->setObjectName(QStringLiteral("transferAmountError"));
    m_amountError->hide();
    m_amount->setMessageLabel(m_amountError);
    form->addRow(QString(), m_amountError);
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("transferDate"));
    m_date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    m_date->setCalendarPopup(true);
    m_date->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    form->addRow(QStringLiteral("Tarih"), m_date);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("transferNote"));
    form->addRow(QStringLiteral("Not (opsiyonel)"), m_note);
    layout->addLayout(form);
    m_sameBook = redLabel(QStringLiteral("Kaynak ve hedef aynı olamaz"), this);
    m_sameBook->setObjectName(QStringLiteral("transferSameBook"));
    layout->addWidget(m_sameBook);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("transferCancel"));
    m_confirm = buttons->addButton(QStringLiteral("Transfer Et"), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("transferConfirm"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &TransferDialog::confirm);
    connect(m_source, &QComboBox::currentIndexChanged, this, &TransferDialog::checkBooks);
    connect(m_target, &QComboBox::currentIndexChanged, this, &TransferDialog::checkBooks);
    checkBooks();
    m_amount->setFocus();
}

TransferDialog::Transfer TransferDialog::transfer() const
{
    Transfer result;
    result.sourceBookId = m_source->currentData().toLongLong();
    result.targetBookId = m_target->currentData().toLongLong();
    result.amount = m_amount->amount();
    // A day picked by hand starts at midnight; the default keeps the time the dialog opened.
    const QDateTime opened = QDateTime::fromMSecsSinceEpoch(m_openedAt);
    result.ts = m_date->date() == opened.date() ? m_openedAt
                                                : m_date->date().startOfDay().toMSecsSinceEpoch();
    result.note = m_note->text().trimmed();
    return result;
}

void TransferDialog::checkBooks()
{
    const bool same = m_source->currentData() == m_target->currentData();
    m_sameBook->setVisible(same);
    m_confirm->setEnabled(!same);
}

void TransferDialog::confirm()
{
    if (!m_amount->check()) {
        return;
    }
    if (m_source->currentData() == m_target->currentData()) {
        return;
    }
    accept();
}
