#include "screens/stock/hareket_dialog.h"

#include <QDateTime>
#include <QLabel>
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
    : CutCornerDialog(parent), m_tur(tur), m_projects(projects), m_ts(nowMs)
{
    setObjectName(QStringLiteral("hareketDialog"));
    const auto& theme = AppTheme::current();
    const bool in = tur == StokHareketTuru::giris;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);
    auto* heading =
        new QLabel(in ? QStringLiteral("Giriş Ekle") : QStringLiteral("Çıkış Ekle"), this);
    heading->setObjectName(QStringLiteral("hareketTitle"));
    heading->setFont(theme.titleLarge());
    column->addWidget(heading);

    column->addWidget(new QLabel(QStringLiteral("Miktar (%1)").arg(unit), this));
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("hareketMiktar"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_quantity);
    m_quantityError = new QLabel(this);
    m_quantityError->setObjectName(QStringLiteral("hareketMiktarError"));
    QPalette errorPalette = m_quantityError->palette();
    errorPalette.setColor(QPalette::WindowText, theme.scheme.error);
    m_quantityError->setPalette(errorPalette);
    m_quantityError->hide();
    column->addWidget(m_quantityError);

    if (in) {
        column->addWidget(new QLabel(QStringLiteral("Birim Fiyat (opsiyonel)"), this));
        // Any sign: a cost of 0 or below counts as none.
        m_unitCost = new MoneyField(QStringLiteral("hareketBirimFiyat"),
                                    {Validators::AmountSign::Any, true}, this);
        m_unitCost->setUnitPrice(true);
        column->addWidget(m_unitCost);
        auto* costError = new QLabel(this);
        costError->setObjectName(QStringLiteral("hareketBirimFiyatError"));
        costError->setPalette(errorPalette);
        costError->hide();
        column->addWidget(costError);
        m_unitCost->setMessageLabel(costError);
    }

    m_date = new QPushButton(this);
    m_date->setObjectName(QStringLiteral("hareketTarih"));
    m_date->setIcon(MaterialIcons::icon(QStringLiteral("calendar_today"), theme.scheme.onSurface));
    m_date->setProperty("variant", QStringLiteral("text"));
    connect(m_date, &QPushButton::clicked, this, &HareketDialog::pickDate);
    column->addWidget(m_date, 0, Qt::AlignLeft);

    if (!in) {
        column->addWidget(new QLabel(QStringLiteral("Proje (opsiyonel)"), this));
        m_project = new LinkChoice(QStringLiteral("hareketProje"), this);
        m_project->setNoneText(QStringLiteral("—"));
        m_project->offer(m_projects, &Project::name);
        column->addWidget(m_project);
    }

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), this));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("hareketNot"));
    column->addWidget(m_note);
    addAnswerRow(column, QStringLiteral("Kaydet"), "hareketSave");
    showDate();
    m_quantity->setFocus();
}

void HareketDialog::accept()
{
    if (amountOf(m_quantity) <= 0) {
        m_quantityError->setText(QStringLiteral("Geçerli bir miktar girin"));
        m_quantityError->show();
        return;
    }
    if (m_unitCost && !m_unitCost->check()) {
        return;
    }
    CutCornerDialog::accept();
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
