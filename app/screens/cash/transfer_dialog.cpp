/*
 * Builds the form for a transfer between two books and hands the answers back as a plain struct;
 * nothing is stored here. Both combos are filled from the same list and carry each book's id as
 * item data, and the two sides are compared by that data, not by name. checkBooks runs whenever a
 * combo changes and keeps the confirm button and the message in step, while check tests the amount
 * as well as the books. transfer() reads the widgets at the moment it is called.
 */
#include "screens/cash/transfer_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/clock.h"
#include "widgets/cash_colors.h"
#include "widgets/money_field.h"

TransferDialog::TransferDialog(const QList<CashBook>& books, QWidget* parent)
    : FormDialog(parent, Frame::window), m_openedAt(Clock::nowMs())
{
    setObjectName(QStringLiteral("transferDialog"));
    setMessageColor(CashColors::expense());
    QVBoxLayout* layout =
        startForm(QStringLiteral("Virman (Kasalar Arası Transfer)"), "transferTitle", Look::Plain);
    auto* form = new QFormLayout;
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("transferSource"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("transferTarget"));
    for (const CashBook& book : books) {
        m_source->addItem(book.name, book.id.value_or(0));
        m_target->addItem(book.name, book.id.value_or(0));
    }
    // With two or more books the target starts on the second, so the form opens on two different
    // entries. With a single book both sides hold it, and the confirm button stays off.
    m_target->setCurrentIndex(books.size() > 1 ? 1 : 0);
    form->addRow(QStringLiteral("Kaynak"), m_source);
    form->addRow(QString(), new QLabel(QStringLiteral("↓"), this));
    form->addRow(QStringLiteral("Hedef"), m_target);
    m_amount = new MoneyField(this);
    m_amount->setObjectName(QStringLiteral("transferAmount"));
    form->addRow(QStringLiteral("Tutar"), m_amount);
    QLabel* amountError = makeMessage("transferAmountError", MessageLook::Body);
    m_amount->setMessageLabel(amountError);
    form->addRow(QString(), amountError);
    // The opening time is read once and kept, so the day shown here and the day transfer()
    // compares with agree even if the dialog stays open past midnight.
    m_date = new QDateEdit(QDateTime::fromMSecsSinceEpoch(m_openedAt).date(), this);
    m_date->setObjectName(QStringLiteral("transferDate"));
    m_date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    m_date->setCalendarPopup(true);
    m_date->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    form->addRow(QStringLiteral("Tarih"), m_date);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("transferNote"));
    form->addRow(QStringLiteral("Not (opsiyonel)"), m_note);
    layout->addLayout(form);
    m_sameBook = addMessage("transferSameBook", nullptr, MessageLook::Body);
    m_sameBook->setText(QStringLiteral("Kaynak ve hedef aynı olamaz"));

    addBoxAnswers("transferConfirm", QStringLiteral("Transfer Et"), "transferCancel");
    // addBoxAnswers creates the button, so it can only be looked up afterwards. The combos are
    // connected after this because filling them already changes their index, and checkBooks uses
    // both m_sameBook and m_confirm.
    m_confirm = findChild<QPushButton*>(QStringLiteral("transferConfirm"));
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
    // Opened on 5 March at 14:30 and left on that day, the result is 14:30; with 4 March picked it
    // is 4 March 00:00 local time. Going back to 5 March gives 14:30 again, since only the day is
    // compared.
    result.ts = m_date->date() == opened.date() ? m_openedAt
                                                : m_date->date().startOfDay().toMSecsSinceEpoch();
    result.note = m_note->text().trimmed();
    return result;
}

void TransferDialog::checkBooks()
{
    // Two empty combos also compare equal, both giving an invalid QVariant, so without books
    // nothing can be confirmed.
    const bool same = m_source->currentData() == m_target->currentData();
    m_sameBook->setVisible(same);
    m_confirm->setEnabled(!same);
}

void TransferDialog::check()
{
    checkMoney(m_amount);
    refuseIf(m_source->currentData() == m_target->currentData(), m_target, m_sameBook,
             m_sameBook->text());
}
