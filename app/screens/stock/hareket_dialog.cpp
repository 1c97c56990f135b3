/*
 * Builds the form for one stock movement and turns what was typed into a StokHareket. The
 * constructor makes the price field for an entry and the project choice for an exit; the other
 * pointer stays null, and check() and movement() use that null to tell the two forms apart.
 * check() judges the fields, and movement() later reads the same widgets again, so the dialog must
 * still exist then.
 */
#include "screens/stock/hareket_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/validators.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

HareketDialog::HareketDialog(StokHareketTuru tur, const QString& unit,
                             const QList<Project>& projects, qint64 nowMs, QWidget* parent)
    : FormDialog(parent), m_tur(tur)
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

    // The day row's own text, the long date ("5 Mart 2026").
    m_date = addDayRow({.name = QStringLiteral("hareketTarih"), .text = true});
    // The preset keeps the time of day in nowMs, whereas setDate() puts the start of the day in
    // its place.
    m_date->setValue(nowMs);

    if (!in) {
        m_project = addChoice(QStringLiteral("Proje (opsiyonel)"), "hareketProje");
        m_project->setNoneText(QStringLiteral("—"));
        m_project->offer(projects, &Project::name);
    }

    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "hareketNot");
    addAnswers("hareketSave");
    m_quantity->setFocus();
}

void HareketDialog::check()
{
    // An empty quantity reads as 0, so the one test refuses it along with 0 and -3.
    if (refuseIf(typedNumberOrZero(m_quantity) <= 0, m_quantity, m_quantityError,
                 QStringLiteral("Geçerli bir miktar girin")) &&
        m_unitCost) {
        checkMoney(m_unitCost);
    }
}

StokHareket HareketDialog::movement(qint64 malzemeId) const
{
    StokHareket movement(malzemeId, m_date->value().value_or(0), m_tur,
                         typedNumberOrZero(m_quantity), m_note->text().trimmed());
    if (m_unitCost) {
        const double cost = m_unitCost->amount();
        // A typed 12,50 is stored; 0, -5 or an empty field leaves unitCost as the constructor of
        // StokHareket set it.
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
    m_date->setValue(day.startOfDay().toMSecsSinceEpoch());
}
