#include "screens/stock/hareket_dialog.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/variant_button.h"

namespace {

const QDate kFirstDay(2015, 1, 1);
const QDate kLastDay(2100, 1, 1);

double amountOf(const QLineEdit* field)
{
    return TurkishFormat::parseAmount(field->text()).value_or(0);
}

}  // namespace

HareketDialog::HareketDialog(StokHareketTuru tur, const QString& unit,
                             const QList<Project>& projects, qint64 nowMs, QWidget* parent)
    : FormDialog(parent), m_tur(tur), m_projects(projects), m_ts(nowMs)
{
    setObjectName(QStringLiteral("hareketDialog"));
    const bool in = tur == StokHareketTuru::giris;
    QVBoxLayout* column =
        startForm(in ? QStringLiteral("Giriş Ekle") : QStringLiteral("Çıkış Ekle"), "hareketTitle");
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);

    m_quantity = addLine(QStringLiteral("Miktar (%1)").arg(unit), "hareketMiktar");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_quantityError = addMessage("hareketMiktarError", nullptr, MessageLook::Body);

    if (in) {
        // Any sign: a cost of 0 or below counts as none.
        m_unitCost = addMoney(QStringLiteral("Birim Fiyat (opsiyonel)"), "hareketBirimFiyat",
                              {Validators::AmountSign::Any, true});
        m_unitCost->setUnitPrice(true);
        m_unitCost->setMessageLabel(
            addMessage("hareketBirimFiyatError", nullptr, MessageLook::Body));
    }

    m_date = variantButton(QStringLiteral("hareketTarih"), QStringLiteral("text"), this, {},
                           MaterialIcons::icon(QStringLiteral("calendar_today"),
                                               AppTheme::current().scheme.onSurface));
    connect(m_date, &QPushButton::clicked, this, &HareketDialog::pickDate);
    column->addWidget(m_date, 0, Qt::AlignLeft);

    if (!in) {
        m_project = addChoice(QStringLiteral("Proje (opsiyonel)"), "hareketProje");
        m_project->setNoneText(QStringLiteral("—"));
        m_project->offer(m_projects, &Project::name);
    }

    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "hareketNot");
    addAnswers("hareketSave");
    showDate();
    m_quantity->setFocus();
}

void HareketDialog::check()
{
    if (refuseIf(amountOf(m_quantity) <= 0, m_quantity, m_quantityError,
                 QStringLiteral("Geçerli bir miktar girin")) &&
        m_unitCost) {
        checkMoney(m_unitCost);
    }
}

StokHareket HareketDialog::movement(qint64 malzemeId) const
{
    StokHareket movement(malzemeId, m_ts, m_tur, amountOf(m_quantity), m_note->text().trimmed());
    if (m_unitCost) {
        const double cost = m_unitCost->amount();
        if (cost > 0) {
            movement.unitCost = cost;
        }
    }
    if (m_project) {
        movement.projectId = m_project->chosenId();
    }
    return movement;
}

void HareketDialog::setDate(const QDate& day)
{
    m_ts = day.startOfDay().toMSecsSinceEpoch();
    showDate();
}

void HareketDialog::showDate()
{
    m_date->setText(TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(m_ts)));
}

void HareketDialog::pickDate()
{
    const QDate initial = QDateTime::fromMSecsSinceEpoch(m_ts).date();
    if (const std::optional<QDate> day =
            DatePickerDialog::pick(this, initial, kFirstDay, kLastDay)) {
        setDate(*day);
    }
}
