#include "screens/projects/poz_kalemi_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/money_field.h"

namespace {

QLineEdit* pozField(QBoxLayout* into, QWidget* owner, const char* name, const QString& label,
                    const QString& text)
{
    into->addWidget(new QLabel(label, owner));
    auto* field = new QLineEdit(text, owner);
    field->setObjectName(QLatin1String(name));
    into->addWidget(field);
    return field;
}

QLabel* pozError(QBoxLayout* into, QWidget* owner, const char* name)
{
    auto* label = new QLabel(owner);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    into->addWidget(label);
    return label;
}

void showPozError(QLabel* label, bool refused, const QString& message)
{
    label->setText(refused ? message : QString());
    label->setVisible(refused);
}

}  // namespace

PozKalemiDialog::PozKalemiDialog(const std::optional<PozKalemi>& existing, QWidget* parent)
    : CutCornerDialog(parent), m_item(existing.value_or(PozKalemi()))
{
    setObjectName(QStringLiteral("pozKalemiDialog"));
    const QString titleText =
        existing ? QStringLiteral("Poz Kalemini Düzenle") : QStringLiteral("Poz Kalemi Ekle");
    setWindowTitle(titleText);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppTheme::current().titleLarge());
    column->addWidget(title);

    m_kod = pozField(column, this, "pozKod", QStringLiteral("Poz kodu (opsiyonel, ör. KL 255)"),
                     existing ? existing->kod : QString());
    m_description =
        pozField(column, this, "pozDescription", QStringLiteral("Açıklama (ör. Sıva işi)"),
                 existing ? existing->description : QString());
    m_descriptionError = pozError(column, this, "pozDescriptionError");
    auto* row = new QHBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    m_unit = pozField(unitColumn, this, "pozUnit", QStringLiteral("Birim (m², adet...)"),
                      existing ? existing->unit : QString());
    unitColumn->addStretch();
    m_quantity =
        pozField(quantityColumn, this, "pozQuantity", QStringLiteral("Sözleşme miktarı"),
                 existing ? TurkishFormat::fieldText(existing->contractQuantity) : QString());
    m_quantityError = pozError(quantityColumn, this, "pozQuantityError");
    row->addLayout(unitColumn, 1);
    row->addLayout(quantityColumn, 1);
    column->addLayout(row);
    m_price = MoneyField::addLabelled(column, this, QStringLiteral("Birim fiyat"),
                                      QStringLiteral("pozUnitPrice"));
    m_price->setUnitPrice(true);
    if (existing) {
        m_price->setAmount(existing->unitPrice);
    }
    m_priceError = pozError(column, this, "pozUnitPriceError");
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
    showPozError(m_descriptionError, noDescription, QStringLiteral("Açıklama girin"));
    showPozError(m_quantityError, noQuantity, QStringLiteral("Geçerli bir miktar girin"));
    showPozError(m_priceError, noPrice, QStringLiteral("Geçerli bir fiyat girin"));
    if (!noDescription && !noQuantity && !noPrice) {
        CutCornerDialog::accept();
    }
}
