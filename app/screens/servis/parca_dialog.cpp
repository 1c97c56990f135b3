#include "screens/servis/parca_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/servis/servis_style.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/money_field.h"

ParcaDialog::ParcaDialog(QList<StokMalzeme> materials, Mode mode, QWidget* parent)
    : CutCornerDialog(parent), m_materials(std::move(materials))
{
    setObjectName(QStringLiteral("parcaDialog"));
    QVBoxLayout* column = ServisStyle::dialogColumn(this, QStringLiteral("Parça Ekle"));
    column->addWidget(new QLabel(QStringLiteral("Malzeme"), this));
    m_material = new QComboBox(this);
    m_material->setObjectName(QStringLiteral("partMaterial"));
    for (const StokMalzeme& material : m_materials) {
        m_material->addItem(mode == Mode::remote ? material.name + QStringLiteral(" (") +
                                                       material.unit + QLatin1Char(')')
                                                 : material.name);
    }
    m_material->setCurrentIndex(-1);
    column->addWidget(m_material);
    column->addWidget(new QLabel(QStringLiteral("Miktar"), this));
    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("partQuantity"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_quantity);
    m_quantityError =
        ServisStyle::fieldError(m_quantity, QStringLiteral("partQuantityError"), column);
    if (mode == Mode::office) {
        column->addWidget(new QLabel(QStringLiteral("Birim fiyat"), this));
        // Any sign: a negative price is the completion rule's to refuse.
        m_price =
            new MoneyField(QStringLiteral("partPrice"), {Validators::AmountSign::Any, true}, this);
        m_price->setUnitPrice(true);
        column->addWidget(m_price);
        m_priceError = ServisStyle::fieldError(m_price, QStringLiteral("partPriceError"), column);
        connect(m_material, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0 && index < m_materials.size() && m_materials[index].salePrice > 0) {
                m_price->setAmount(m_materials[index].salePrice);
            }
        });
    }
    addAnswerRow(column, QStringLiteral("Ekle"), "partAdd");
}

void ParcaDialog::accept()
{
    const int index = m_material->currentIndex();
    if (index < 0 || index >= m_materials.size() || !m_materials[index].id) {
        return;
    }
    // Both fields say what is wrong with them at once.
    const bool badQuantity = ServisStyle::showFieldError(
        m_quantityError, Validators::validatePositiveAmount(
                             m_quantity->text(), QStringLiteral("Geçerli bir miktar girin")));
    const bool badPrice =
        m_price && ServisStyle::showFieldError(m_priceError, m_price->reading().message);
    if (badQuantity || badPrice) {
        return;
    }
    const double miktar = TurkishFormat::parseAmount(m_quantity->text()).value_or(0);
    const double price = m_price ? m_price->amount() : 0;
    m_part = Part{*m_materials[index].id, miktar, price};
    CutCornerDialog::accept();
}
