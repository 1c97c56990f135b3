#include "screens/projects/poz_kalemi_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/projects/project_dialog_parts.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/money_field.h"

PozKalemiDialog::PozKalemiDialog(const std::optional<PozKalemi>& existing, QWidget* parent)
    : CutCornerDialog(parent), m_item(existing.value_or(PozKalemi()))
{
    setObjectName(QStringLiteral("pozKalemiDialog"));
    auto* column =
        ProjectDialogParts::column(this, existing ? QStringLiteral("Poz Kalemini Düzenle")
                                                  : QStringLiteral("Poz Kalemi Ekle"));

    m_kod = ProjectDialogParts::addLine(column, this, "pozKod",
                                        QStringLiteral("Poz kodu (opsiyonel, ör. KL 255)"),
                                        existing ? existing->kod : QString());
    m_description = ProjectDialogParts::addLine(column, this, "pozDescription",
                                                QStringLiteral("Açıklama (ör. Sıva işi)"),
                                                existing ? existing->description : QString());
    m_descriptionError = ProjectDialogParts::addMessage(column, this, "pozDescriptionError");
    auto* row = new QHBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    m_unit = ProjectDialogParts::addLine(unitColumn, this, "pozUnit",
                                         QStringLiteral("Birim (m², adet...)"),
                                         existing ? existing->unit : QString());
    unitColumn->addStretch();
    m_quantity = ProjectDialogParts::addLine(
        quantityColumn, this, "pozQuantity", QStringLiteral("Sözleşme miktarı"),
        existing ? TurkishFormat::fieldText(existing->contractQuantity) : QString());
    m_quantityError = ProjectDialogParts::addMessage(quantityColumn, this, "pozQuantityError");
    row->addLayout(unitColumn, 1);
    row->addLayout(quantityColumn, 1);
    column->addLayout(row);
    m_price = MoneyField::addLabelled(column, this, QStringLiteral("Birim fiyat"),
                                      QStringLiteral("pozUnitPrice"));
    m_price->setUnitPrice(true);
    if (existing) {
        m_price->setAmount(existing->unitPrice);
    }
    m_priceError = ProjectDialogParts::addMessage(column, this, "pozUnitPriceError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addAnswerRow(column, QStringLiteral("Kaydet"), "pozSave");
    m_kod->setFocus();
}

PozKalemi PozKalemiDialog::record() const
{
    PozKalemi item = m_item;
    item.kod = m_kod->text().trimmed();
    item.description = m_description->text().trimmed();
    item.unit = m_unit->text().trimmed();
    item.contractQuantity = TurkishFormat::parseAmount(m_quantity->text()).value_or(0);
    item.unitPrice = m_price->amount();
    return item;
}

void PozKalemiDialog::accept()
{
    const PozKalemi item = record();
    const bool noDescription = item.description.isEmpty();
    const bool noQuantity = !(item.contractQuantity > 0);
    // A value that no longer fits a kuruş-exact column is refused with its price.
    const bool noPrice = m_price->reading().message.has_value() ||
                         !Money::fits(Money::lineKurus(item.contractQuantity, item.unitPrice));
    ProjectDialogParts::showMessage(m_descriptionError,
                                    noDescription ? QStringLiteral("Açıklama girin") : QString());
    ProjectDialogParts::showMessage(
        m_quantityError, noQuantity ? QStringLiteral("Geçerli bir miktar girin") : QString());
    ProjectDialogParts::showMessage(
        m_priceError, noPrice ? QStringLiteral("Geçerli bir fiyat girin") : QString());
    if (!noDescription && !noQuantity && !noPrice) {
        CutCornerDialog::accept();
    }
}
