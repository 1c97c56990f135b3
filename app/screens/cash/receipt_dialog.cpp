/*
 * Lets the user edit the note and time of one receipt. The dialog works on its own copy:
 * changeTime() replaces m_time and showTime() puts it on the label, while the note stays in its
 * line edit until record() reads it. The receipt given in is not written to; the caller gets the
 * result from record().
 */
#include "screens/cash/receipt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/time_picker_dialog.h"
#include "widgets/labelled_field.h"
#include "widgets/variant_button.h"

namespace {

// The day picker gets these as its limits; record() does not check the time against them.
const QDate kFirstDay(2015, 1, 1);
const QDate kLastDay(2100, 1, 1);

}  // namespace

ReceiptDialog::ReceiptDialog(const Receipt& receipt, QWidget* parent)
    : CutCornerDialog(parent), m_receipt(receipt), m_time(receipt.date())
{
    setObjectName(QStringLiteral("receiptDialog"));
    setWindowTitle(QStringLiteral("Fiş / fatura"));
    setMinimumWidth(380);
    const AppThemeData& theme = AppTheme::current();
    auto* column = paddedColumn(this, QMargins(20, 18, 20, 14), 10);
    column->addWidget(fontLabel(windowTitle(), theme.titleMedium(), this));

    m_note = addLabelledLine(column, this, QStringLiteral("Not"), "receiptNote");
    m_note->setText(receipt.note);
    m_note->setPlaceholderText(QStringLiteral("ör. Nalbur faturası"));

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(iconOnlyLabel(QStringLiteral("schedule"), theme.scheme.onSurface, 20, this));
    m_when = namedLabel(QStringLiteral("receiptWhen"), this);
    row->addWidget(m_when, 1);
    auto* change =
        namedButton(QStringLiteral("receiptChangeTime"), this, QStringLiteral("Değiştir"));
    row->addWidget(change);
    column->addLayout(row);
    connect(change, &QPushButton::clicked, this, &ReceiptDialog::changeTime);

    addAnswerRow(column, QStringLiteral("Kaydet"), "receiptSave");
    // Needs m_when, so it comes after the time row is built.
    showTime();
    m_note->setFocus();
}

Receipt ReceiptDialog::record() const
{
    // Starting from the copy carries over the fields this dialog does not edit, such as the id and
    // the photo's path.
    Receipt receipt = m_receipt;
    receipt.note = m_note->text().trimmed();
    receipt.capturedAt = m_time.toMSecsSinceEpoch();
    return receipt;
}

void ReceiptDialog::changeTime()
{
    // The dialog may be destroyed while a picker is open, so `self` is tested before members are
    // touched again.
    const QPointer<QWidget> self(this);
    const std::optional<QDate> day =
        DatePickerDialog::pick(this, m_time.date(), kFirstDay, kLastDay);
    if (!day || !self || !isVisible()) {
        return;
    }
    // Built from hour and minute alone, which drops the seconds: 14:35:20 with a new day and a
    // dismissed time becomes 14:35:00 on that day.
    const QTime before(m_time.time().hour(), m_time.time().minute());
    const std::optional<QTime> time = TimePickerDialog::pick(this, before);
    if (!self) {
        return;
    }
    m_time = QDateTime(*day, time.value_or(before));
    showTime();
}

void ReceiptDialog::showTime()
{
    m_when->setText(TurkishFormat::formatDateTime(m_time));
}
