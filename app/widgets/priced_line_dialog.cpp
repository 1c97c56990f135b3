/*
 * Asks for one priced line and reads it back as trimmed texts and numbers. addLineFields() creates
 * the fields that typed() and check() read, so it has to run before either. check() judges the
 * result of typed(), not the raw texts, and refuses each field separately, so several messages can
 * stand at once.
 */
#include "widgets/priced_line_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/labelled_field.h"
#include "widgets/money_field.h"

PricedLineDialog::PricedLineDialog(Spec spec, QWidget* parent)
    : FormDialog(parent), m_spec(std::move(spec))
{}

QByteArray PricedLineDialog::nameOf(const char* suffix) const
{
    // A prefix "line" with the suffix "Unit" gives "lineUnit". Keep prefixes within Latin-1, as
    // other characters are lost here. Callers take constData() of the temporary result, which is
    // valid only until their full expression ends.
    return m_spec.prefix.toLatin1() + suffix;
}

QLineEdit* PricedLineDialog::addLineFields(const std::optional<Line>& start)
{
    m_description =
        addLine(QStringLiteral("Açıklama (ör. Sıva işi)"), nameOf("Description").constData(),
                start ? start->description : QString());
    m_descriptionError = addMessage(nameOf("DescriptionError").constData());
    const Pair pair = addPair();
    m_unit = addLine(QStringLiteral("Birim (m², adet...)"), nameOf("Unit").constData(),
                     start ? start->unit : QString(), pair.left);
    // Holds the unit at the top of its column when the quantity's message makes the other one
    // taller.
    pair.left->addStretch();
    m_quantity = addLine(m_spec.quantityLabel, nameOf("Quantity").constData(),
                         start ? TurkishFormat::fieldText(start->quantity) : QString(), pair.right);
    m_quantityError = addMessage(nameOf("QuantityError").constData(), pair.right);
    m_price = addMoney(QStringLiteral("Birim fiyat"), nameOf("UnitPrice").constData());
    m_price->setUnitPrice(true);
    if (start) {
        m_price->setAmount(start->unitPrice);
    }
    m_priceError = addMessage(nameOf("UnitPriceError").constData());
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addAnswers(nameOf("Save").constData());
    return m_description;
}

PricedLineDialog::Line PricedLineDialog::typed() const
{
    return {.description = m_description->text().trimmed(),
            .unit = m_unit->text().trimmed(),
            .quantity = typedNumberOrZero(m_quantity),
            .unitPrice = m_price->amount()};
}

void PricedLineDialog::check()
{
    const Line line = typed();
    refuseIf(line.description.isEmpty(), m_description, m_descriptionError,
             QStringLiteral("Açıklama girin"));
    // Written as a negated comparison so that a NaN is refused along with 0 and negative numbers.
    refuseIf(!(line.quantity > 0), m_quantity, m_quantityError,
             QStringLiteral("Geçerli bir miktar girin"));
    // AboveZero looks at the amount alone, so 0.125 passes this test and 0 does not; FieldRule
    // refuses whenever the field's own reading carries a message.
    const bool badPrice = m_spec.price == Price::AboveZero ? !(line.unitPrice > 0)
                                                           : m_price->reading().message.has_value();
    // A line whose amount no longer fits a kuruş-exact column is refused with its price.
    refuseIf(badPrice || !Money::lineFits(line.quantity, line.unitPrice), m_price, m_priceError,
             QStringLiteral("Geçerli bir fiyat girin"));
}
