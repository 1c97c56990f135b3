#include "screens/teklif/teklif_kalemi_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/money_field.h"

namespace {

void showError(QLabel* label, bool refused, const QString& message)
{
    label->setText(refused ? message : QString());
    label->setVisible(refused);
}

}  // namespace

TeklifKalemiDialog::TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing, QWidget* parent)
    : CutCornerDialog(parent), m_line(existing.value_or(TeklifKalemi()))
{
    setObjectName(QStringLiteral("teklifKalemiDialog"));
    const QString titleText =
        existing ? QStringLiteral("Kalemi Düzenle") : QStringLiteral("Kalem Ekle");
    setWindowTitle(titleText);
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppTheme::current().titleLarge());
    column->addWidget(title);

    m_description = addField(column, "kalemDescription", QStringLiteral("Açıklama (ör. Sıva işi)"),
                             existing ? existing->description : QString());
    m_descriptionError = addError(column, "kalemDescriptionError");

    auto* row = new QHBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    m_unit = addField(unitColumn, "kalemUnit", QStringLiteral("Birim (m², adet...)"),
                      existing ? existing->unit : QString());
    unitColumn->addStretch();
    m_quantity = addField(quantityColumn, "kalemQuantity", QStringLiteral("Miktar"),
                          existing ? TurkishFormat::fieldText(existing->quantity) : QString());
    m_quantityError = addError(quantityColumn, "kalemQuantityError");
    row->addLayout(unitColumn, 1);
    row->addLayout(quantityColumn, 1);
    column->addLayout(row);

    m_price = MoneyField::addLabelled(column, this, QStringLiteral("Birim fiyat"),
                                      QStringLiteral("kalemUnitPrice"));
    m_price->setUnitPrice(true);
    if (existing) {
        m_price->setAmount(existing->unitPrice);
    }
    m_priceError = addError(column, "kalemUnitPriceError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    addAnswerRow(column, QStringLiteral("Kaydet"), "kalemSave");
    m_description->setFocus();
}

QLineEdit* TeklifKalemiDialog::addField(QLayout* into, const char* name, const QString& label,
                                        const QString& text)
{
    into->addWidget(new QLabel(label, this));
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QLatin1String(name));
    into->addWidget(field);
    return field;
}

QLabel* TeklifKalemiDialog::addError(QLayout* into, const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    into->addWidget(label);
    return label;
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

void TeklifKalemiDialog::accept()
{
    const TeklifKalemi line = record();
    const bool noDescription = line.description.isEmpty();
    const bool noQuantity = !(line.quantity > 0);
    // A line whose amount no longer fits a kuruş-exact column is refused with its price.
    const bool noPrice = !(line.unitPrice > 0) || !Money::fits(line.amountKurus());
    showError(m_descriptionError, noDescription, QStringLiteral("Açıklama girin"));
    showError(m_quantityError, noQuantity, QStringLiteral("Geçerli bir miktar girin"));
    showError(m_priceError, noPrice, QStringLiteral("Geçerli bir fiyat girin"));
    if (!noDescription && !noQuantity && !noPrice) {
        CutCornerDialog::accept();
    }
}
