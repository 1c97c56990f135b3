#include "screens/teklif/teklif_kalemi_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/money_field.h"

TeklifKalemiDialog::TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing, QWidget* parent)
    : FormDialog(parent), m_line(existing.value_or(TeklifKalemi()))
{
    setObjectName(QStringLiteral("teklifKalemiDialog"));
    setMinimumWidth(380);
    startForm(existing ? QStringLiteral("Kalemi Düzenle") : QStringLiteral("Kalem Ekle"));
    m_description = addLine(QStringLiteral("Açıklama (ör. Sıva işi)"), "kalemDescription",
                            existing ? existing->description : QString());
    m_descriptionError = addMessage("kalemDescriptionError");

    const Pair pair = addPair();
    m_unit = addLine(QStringLiteral("Birim (m², adet...)"), "kalemUnit",
                     existing ? existing->unit : QString(), pair.left);
    pair.left->addStretch();
    m_quantity =
        addLine(QStringLiteral("Miktar"), "kalemQuantity",
                existing ? TurkishFormat::fieldText(existing->quantity) : QString(), pair.right);
    m_quantityError = addMessage("kalemQuantityError", pair.right);

    m_price = addMoney(QStringLiteral("Birim fiyat"), "kalemUnitPrice");
    m_price->setUnitPrice(true);
    if (existing) {
        m_price->setAmount(existing->unitPrice);
    }
    m_priceError = addMessage("kalemUnitPriceError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    addAnswers("kalemSave");
    m_description->setFocus();
}

TeklifKalemi TeklifKalemiDialog::record() const
{
    TeklifKalemi line = m_line;
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.quantity = TurkishFormat::parseAmount(m_quantity->text()).value_or(0);
    line.unitPrice = m_price->amount();
    return line;
}

void TeklifKalemiDialog::check()
{
    const TeklifKalemi line = record();
    refuseIf(line.description.isEmpty(), m_description, m_descriptionError,
             QStringLiteral("Açıklama girin"));
    refuseIf(!(line.quantity > 0), m_quantity, m_quantityError,
             QStringLiteral("Geçerli bir miktar girin"));
    // A line whose amount no longer fits a kuruş-exact column is refused with its price.
    refuseIf(!(line.unitPrice > 0) || !Money::fits(line.amountKurus()), m_price, m_priceError,
             QStringLiteral("Geçerli bir fiyat girin"));
}
