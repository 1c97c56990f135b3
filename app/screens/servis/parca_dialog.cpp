/*
 * Collects one part for a service request: a material, a quantity and, in office mode, a unit
 * price. The constructor builds the price field only for the office, so a null m_price is what
 * marks remote mode for check(). check() validates the input and fills m_part only when everything
 * passes, which makes part() the single place to read the answer.
 */
#include "screens/servis/parca_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "utils/money.h"
#include "utils/validators.h"
#include "widgets/labelled_field.h"
#include "widgets/money_field.h"

ParcaDialog::ParcaDialog(QList<StokMalzeme> materials, Mode mode, QWidget* parent)
    : FormDialog(parent), m_materials(std::move(materials))
{
    setObjectName(QStringLiteral("parcaDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Parça Ekle"), "dialogTitle", Look::Medium);
    column->addWidget(new QLabel(QStringLiteral("Malzeme"), this));
    m_material = new QComboBox(this);
    m_material->setObjectName(QStringLiteral("partMaterial"));
    // The loop reads the member because the parameter has been moved from. Items keep the list's
    // order, so a combo index is also an index into m_materials.
    for (const StokMalzeme& material : m_materials) {
        m_material->addItem(mode == Mode::remote ? material.name + QStringLiteral(" (") +
                                                       material.unit + QLatin1Char(')')
                                                 : material.name);
    }
    // A combo box selects its first item by itself when filled; clearing that makes the user
    // choose a material deliberately.
    m_material->setCurrentIndex(-1);
    column->addWidget(m_material);
    m_quantity = addLine(QStringLiteral("Miktar"), "partQuantity", QStringLiteral("1"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_quantityError = addMessageFor(m_quantity, "partQuantityError", nullptr, MessageLook::Wrapped);
    if (mode == Mode::office) {
        // Any sign: a negative price is the completion rule's to refuse.
        m_price = addMoney(QStringLiteral("Birim fiyat"), "partPrice",
                           {Validators::AmountSign::Any, true});
        m_price->setUnitPrice(true);
        m_priceError = addMessageFor(m_price, "partPriceError", nullptr, MessageLook::Wrapped);
        connect(m_material, &QComboBox::currentIndexChanged, this, [this](int index) {
            // The index can be -1 when nothing is selected. A material without a sale price leaves
            // the price field as it is.
            if (index >= 0 && index < m_materials.size() && m_materials[index].salePrice > 0) {
                m_price->setAmount(m_materials[index].salePrice);
            }
        });
    }
    addAnswers("partAdd", QStringLiteral("Ekle"));
}

void ParcaDialog::check()
{
    // An answer from an earlier attempt must not survive a refusal now.
    m_part.reset();
    const int index = m_material->currentIndex();
    // No material chosen: "Ekle" stays on the dialog without a word.
    if (!refuseIf(index < 0 || index >= m_materials.size() || !m_materials[index].id, m_material,
                  nullptr, {})) {
        return;
    }
    // Both fields say what is wrong with them at once.
    const std::optional<QString> quantity = Validators::validatePositiveAmount(
        m_quantity->text(), QStringLiteral("Geçerli bir miktar girin"));
    // refuseIf() returns true when the field passes, so this flag means the quantity is usable.
    const bool quantityRead =
        refuseIf(quantity.has_value(), m_quantity, m_quantityError, quantity.value_or(QString()));
    const std::optional<QString> price =
        m_price ? m_price->reading().message : std::optional<QString>();
    // A line whose amount no longer fits a kuruş-exact column is refused with its price.
    const bool priceRead =
        !m_price || refuseIf(price.has_value() ||
                                 (quantityRead && !Money::lineFits(typedNumberOrZero(m_quantity),
                                                                   m_price->amount())),
                             m_price, m_priceError, price.value_or(m_price->rule().message));
    if (quantityRead && priceRead) {
        // The material's id was checked above, so it can be dereferenced here. Without a price
        // field the part carries a price of 0.
        m_part = Part{*m_materials[index].id, typedNumberOrZero(m_quantity),
                      m_price ? m_price->amount() : 0};
    }
}
