#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/purchasing/purchasing_form.h"
#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

AlisFaturasiKalemiDialog::AlisFaturasiKalemiDialog(const AlisFaturasiKalemi& line, bool editing,
                                                   const QList<StokMalzeme>& materials,
                                                   QWidget* parent)
    : CutCornerDialog(parent), m_line(line), m_materials(materials)
{
    setObjectName(QStringLiteral("alisKalemDialog"));
    const QString titleText =
        editing ? QStringLiteral("Malzeme Düzenle") : QStringLiteral("Malzeme Ekle");
    setWindowTitle(titleText);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppTheme::current().titleLarge());
    column->addWidget(title);

    if (!m_materials.isEmpty()) {
        m_material = PurchasingForm::addChoice(
            column, this, QStringLiteral("Stoktan seç (opsiyonel)"), "alisKalemMaterial");
        std::stable_sort(
            m_materials.begin(), m_materials.end(),
            [](const StokMalzeme& a, const StokMalzeme& b) { return a.name < b.name; });
        m_material->setNoneText(QStringLiteral("— elle gir —"));
        m_material->offer(m_materials, &StokMalzeme::name);
        m_material->setStored(line.stokMalzemeId);
    }

    m_description =
        PurchasingForm::addLine(column, this, QStringLiteral("Açıklama"), "alisKalemDescription");
    m_description->setText(line.description);
    auto* row = new QHBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    m_quantity = PurchasingForm::addLine(quantityColumn, this, QStringLiteral("Miktar"),
                                         "alisKalemQuantity");
    m_quantity->setText(TurkishFormat::fieldText(line.miktar));
    m_unit = PurchasingForm::addLine(unitColumn, this, QStringLiteral("Birim"), "alisKalemUnit");
    m_unit->setText(line.unit);
    row->addLayout(quantityColumn, 1);
    row->addLayout(unitColumn, 1);
    column->addLayout(row);
    m_price = MoneyField::addLabelled(
        column, this, QStringLiteral("Birim Fiyat"), QStringLiteral("alisKalemUnitPrice"),
        {Validators::AmountSign::Any, true, QStringLiteral("Geçerli bir birim fiyat girin")});
    m_price->setUnitPrice(true);
    m_price->setAmount(line.birimFiyat);
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_error = PurchasingForm::addError(column, this, "alisKalemError");
    m_costNote = new QLabel(
        QStringLiteral("Kaydedince bu malzemenin maliyet fiyatı otomatik güncellenir."), this);
    m_costNote->setObjectName(QStringLiteral("alisKalemCostNote"));
    m_costNote->setWordWrap(true);
    m_costNote->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    column->addWidget(m_costNote);
    m_costNote->setVisible(m_material && m_material->chosenId());
    if (m_material) {
        connect(m_material, &LinkChoice::picked, this, &AlisFaturasiKalemiDialog::chooseMaterial);
    }

    addAnswerRow(column, QStringLiteral("Kaydet"), "alisKalemSave");
    m_description->setFocus();
}

void AlisFaturasiKalemiDialog::chooseMaterial(std::optional<qint64> id)
{
    // "— elle gir —" only drops the link; a listed material brings its name and unit.
    if (const StokMalzeme* material = recordWithId(m_materials, id)) {
        m_description->setText(material->name);
        m_unit->setText(material->unit);
    }
    m_costNote->setVisible(id.has_value());
}

AlisFaturasiKalemi AlisFaturasiKalemiDialog::record() const
{
    AlisFaturasiKalemi line = m_line;
    if (m_material) {
        line.stokMalzemeId = m_material->chosenId();
    }
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.miktar = TurkishFormat::parseAmount(m_quantity->text()).value_or(0);
    line.birimFiyat = m_price->amount();
    return line;
}

void AlisFaturasiKalemiDialog::accept()
{
    const AlisFaturasiKalemi line = record();
    if (line.description.isEmpty() || !(line.miktar > 0)) {
        PurchasingForm::showError(m_error, QStringLiteral("Açıklama ve miktar gerekli"));
        return;
    }
    // A typed price that is no number, or a line too large for whole kuruş, is not taken as 0.
    if (const std::optional<QString> refusal = m_price->reading().message) {
        PurchasingForm::showError(m_error, *refusal);
        return;
    }
    if (!Money::fits(Money::lineKurus(line.miktar, line.birimFiyat))) {
        PurchasingForm::showError(m_error, m_price->rule().message);
        return;
    }
    PurchasingForm::showError(m_error, {});
    CutCornerDialog::accept();
}
