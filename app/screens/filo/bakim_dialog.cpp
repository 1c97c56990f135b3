/*
 * Collects one maintenance entry for a vehicle and refuses it until its fields can be read. The
 * constructor lays out the fields with their hidden or shown messages, check() judges them when
 * the form is to be accepted, and bakim() turns them into a record. Nothing is stored here; the
 * caller takes the record and writes it.
 */
#include "screens/filo/bakim_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/money_field.h"

namespace {

// Kilometres are optional: empty is fine, anything else a number from 0 up to kMostKm.
std::optional<double> typedKm(const QLineEdit* field)
{
    // A blank field and an unreadable one both end without a value, so check() looks at the text
    // itself to tell them apart.
    return Validators::readNumber(field->text(), 0, BakimDialog::kMostKm).value;
}

}  // namespace

BakimDialog::BakimDialog(qint64 vehicleId, qint64 nowMs, QWidget* parent)
    : FormDialog(parent), m_vehicleId(vehicleId)
{
    setObjectName(QStringLiteral("bakimDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Bakım Ekle"), "bakimTitle");
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);

    m_kind = addLine(QStringLiteral("Bakım türü (ör. Yağ değişimi)"), "bakimTurField");
    // Stays under the field, also while the user types, until it passes.
    m_kindError = addMessage("bakimTurError", nullptr, MessageLook::Body);

    m_day = addDayRow({.name = QStringLiteral("bakimDateRow"),
                       .dayText = &TurkishFormat::formatShortDate,
                       .text = true,
                       .textIconSize = 18});
    m_day->setValue(nowMs);

    auto* numbers = new QGridLayout;
    numbers->setHorizontalSpacing(12);
    numbers->addWidget(new QLabel(QStringLiteral("Tutar"), this), 0, 0);
    numbers->addWidget(new QLabel(QStringLiteral("Kilometre (ops.)"), this), 0, 1);
    m_amount = new MoneyField(QStringLiteral("bakimTutarField"),
                              {Validators::AmountSign::NotNegative, true, kAmountMessage}, this);
    numbers->addWidget(m_amount, 1, 0);
    m_km = new QLineEdit(this);
    m_km->setObjectName(QStringLiteral("bakimKmField"));
    m_km->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    numbers->addWidget(m_km, 1, 1);
    QLabel* amountError = makeMessage("bakimTutarError", MessageLook::Body);
    // The amount field gets its label here, so checkMoney() in check() needs only the field.
    m_amount->setMessageLabel(amountError);
    m_kmError = makeMessage("bakimKmError", MessageLook::Body);
    numbers->addWidget(amountError, 2, 0);
    numbers->addWidget(m_kmError, 2, 1);
    column->addLayout(numbers);
    // textEdited comes from the user's typing, not from setText, so the first keystroke after a
    // refusal takes the message away.
    connect(m_km, &QLineEdit::textEdited, m_kmError, &QLabel::hide);

    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "bakimNotField");
    addAnswers("bakimSave");
    setMinimumWidth(420);
    m_kind->setFocus();
}

void BakimDialog::check()
{
    refuseIf(m_kind->text().trimmed().isEmpty(), m_kind, m_kindError, kKindMessage);
    checkMoney(m_amount);
    // Blank passes and is stored as no reading; "abc" or 10000000, one above kMostKm, is refused.
    refuseIf(!m_km->text().trimmed().isEmpty() && !typedKm(m_km), m_km, m_kmError, kKmMessage);
}

AracBakim BakimDialog::bakim() const
{
    // A day row without a value would give 0, the start of 1970, but the constructor has set one.
    AracBakim bakim(m_vehicleId, m_day->value().value_or(0), m_kind->text().trimmed(),
                    m_amount->amount());
    bakim.km = typedKm(m_km);
    bakim.note = m_note->text().trimmed();
    // Taken when the record is built, so it can be later than the moment the dialog opened with.
    bakim.createdAt = Clock::nowMs();
    return bakim;
}

void BakimDialog::pickDate()
{
    m_day->pick();
}
