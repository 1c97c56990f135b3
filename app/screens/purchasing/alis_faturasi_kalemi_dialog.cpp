#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"

#include <QComboBox>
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
#include "widgets/money_field.h"

AlisFaturasiKalemiDialog::AlisFaturasiKalemiDialog(const AlisFaturasiKalemi& line, bool editing,
                                                   const QList<StokMalzeme>& materials,
                                                   QWidget* parent)
    : CutCornerDialog(parent), m_line(line)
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

    if (!materials.isEmpty()) {
        m_material = PurchasingForm::addCombo(
            column, this, QStringLiteral("Stoktan seç (opsiyonel)"), "alisKalemMaterial");
        QList<StokMalzeme> byName = materials;
        std::stable_sort(
            byName.begin(), byName.end(),
            [](const StokMalzeme& a, const StokMalzeme& b) { return a.name < b.name; });
        m_material->addItem(QStringLiteral("— elle gir —"));
        for (const StokMalzeme& material : byName) {
            if (material.id) {
                m_material->addItem(material.name, *material.id);
                m_material->setItemData(m_material->count() - 1, material.unit, Qt::UserRole + 1);
            }
        }
        PurchasingForm::choose(m_material, line.stokMalzemeId);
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
    m_costNote->setVisible(m_material && PurchasingForm::chosenId(m_material));
    if (m_material) {
        connect(m_material, &QComboBox::activated, this, &AlisFaturasiKalemiDialog::chooseMaterial);
    }

    addAnswerRow(column, QStringLiteral("Kaydet"), "alisKalemSave");
    m_description->setFocus();
}

void AlisFaturasiKalemiDialog::chooseMaterial(int index)
{
    // "— elle gir —" only drops the link; a material brings its name and unit.
    if (index > 0) {
        m_description->setText(m_material->itemText(index));
        m_unit->setText(m_material->itemData(index, Qt::UserRole + 1).toString());
    }
    m_costNote->setVisible(index > 0);
}

AlisFaturasiKalemi AlisFaturasiKalemiDialog::record() const
{
    AlisFaturasiKalemi line = m_line;
    line.stokMalzemeId = m_material ? PurchasingForm::chosenId(m_material) : m_line.stokMalzemeId;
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
