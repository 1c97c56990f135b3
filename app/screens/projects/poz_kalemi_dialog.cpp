#include "screens/projects/poz_kalemi_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/money_field.h"

PozKalemiDialog::PozKalemiDialog(const std::optional<PozKalemi>& existing, QWidget* parent)
    : FormDialog(parent), m_item(existing.value_or(PozKalemi()))
{
    setObjectName(QStringLiteral("pozKalemiDialog"));
    setMinimumWidth(400);
    startForm(existing ? QStringLiteral("Poz Kalemini Düzenle")
                       : QStringLiteral("Poz Kalemi Ekle"));
    m_kod = addLine(QStringLiteral("Poz kodu (opsiyonel, ör. KL 255)"), "pozKod",
                    existing ? existing->kod : QString());
    m_description = addLine(QStringLiteral("Açıklama (ör. Sıva işi)"), "pozDescription",
                            existing ? existing->description : QString());
    m_descriptionError = addMessage("pozDescriptionError");
    const Pair pair = addPair();
    m_unit = addLine(QStringLiteral("Birim (m², adet...)"), "pozUnit",
                     existing ? existing->unit : QString(), pair.left);
    pair.left->addStretch();
    m_quantity = addLine(
        QStringLiteral("Sözleşme miktarı"), "pozQuantity",
        existing ? TurkishFormat::fieldText(existing->contractQuantity) : QString(), pair.right);
    m_quantityError = addMessage("pozQuantityError", pair.right);
    m_price = addMoney(QStringLiteral("Birim fiyat"), "pozUnitPrice");
    m_price->setUnitPrice(true);
    if (existing) {
        m_price->setAmount(existing->unitPrice);
    }
    m_priceError = addMessage("pozUnitPriceError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addAnswers("pozSave");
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

void PozKalemiDialog::check()
{
    const PozKalemi item = record();
    refuseIf(item.description.isEmpty(), m_description, m_descriptionError,
             QStringLiteral("Açıklama girin"));
    refuseIf(!(item.contractQuantity > 0), m_quantity, m_quantityError,
             QStringLiteral("Geçerli bir miktar girin"));
    // A value that no longer fits a kuruş-exact column is refused with its price.
    refuseIf(m_price->reading().message.has_value() ||
                 !Money::fits(Money::lineKurus(item.contractQuantity, item.unitPrice)),
             m_price, m_priceError, QStringLiteral("Geçerli bir fiyat girin"));
}
