#include "screens/cari/mutabakat_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/money_field.h"

MutabakatDialog::MutabakatDialog(qint64 employeeId, double balance, const QDateTime& opened,
                                 QWidget* parent)
    : FormDialog(parent), m_employeeId(employeeId)
{
    setObjectName(QStringLiteral("mutabakatDialog"));
    setMinimumWidth(360);
    QVBoxLayout* column =
        startForm(QStringLiteral("Mutabakat Kaydı Ekle"), "dialogTitle", Look::Compact);
    // The agreed balance may be either side's.
    m_balance =
        MoneyField::addTo(column, this, QStringLiteral("Mutabık kalınan bakiye"),
                          QStringLiteral("mutabakatBalance"), {Validators::AmountSign::Any});
    m_balance->setText(balanceText(balance));

    column->addWidget(new QLabel(QStringLiteral("Yöntem"), this));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("mutabakatMethod"));
    for (int i = 0; i < kMutabakatYontemiCount; ++i) {
        m_method->addItem(CariMutabakat::methodLabel(static_cast<MutabakatYontemi>(i)), i);
    }
    column->addWidget(m_method);

    m_day = addDayRow({.name = QStringLiteral("mutabakatDay"), .slim = true}, column);
    // The time of opening until a day is picked.
    m_day->setValue(opened.toMSecsSinceEpoch());

    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "mutabakatNote");

    addAnswers("mutabakatSave");
    m_balance->setFocus();
}

QString MutabakatDialog::balanceText(double balance)
{
    // In kuruş first, so that a tiny negative rest does not read "-0"; written as every field
    // writes a number, so that it reads back as the same amount. A zero balance is agreed on too.
    const double rounded = Money::lira(Money::kurus(balance));
    return rounded == 0 ? QStringLiteral("0") : TurkishFormat::fieldText(rounded);
}

void MutabakatDialog::check()
{
    checkMoney(m_balance);
}

CariMutabakat MutabakatDialog::record() const
{
    return CariMutabakat(m_employeeId, m_day->value().value_or(0), m_balance->amount(),
                         static_cast<MutabakatYontemi>(m_method->currentData().toInt()),
                         m_note->text().trimmed());
}
