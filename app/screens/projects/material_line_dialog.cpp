#include "screens/projects/material_line_dialog.h"

#include <algorithm>

#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

MaterialLineDialog::MaterialLineDialog(const std::optional<Line>& existing,
                                       QList<StokMalzeme> materials, const Names& names,
                                       const Validators::AmountRule& costRule, QWidget* parent,
                                       std::optional<bool> editing)
    : FormDialog(parent),
      m_stored(existing ? existing->stokMalzemeId : std::nullopt),
      m_materials(std::move(materials))
{
    setMinimumWidth(400);
    startForm(editing.value_or(existing.has_value()) ? QStringLiteral("Malzeme Düzenle")
                                                     : QStringLiteral("Malzeme Ekle"));
    TurkishText::sortBy(m_materials, &StokMalzeme::name);
    if (!m_materials.isEmpty()) {
        m_stock = addChoice(QStringLiteral("Stoktan seç (opsiyonel)"), names.stock);
        m_stock->setNoneText(QStringLiteral("— elle gir —"));
        m_stock->offer(m_materials, &StokMalzeme::name);
        m_stock->setStored(m_stored);
    }
    m_description = addLine(QStringLiteral("Açıklama"), names.description,
                            existing ? existing->description : QString());
    const Pair pair = addPair();
    m_quantity =
        addLine(QStringLiteral("Miktar"), names.quantity,
                existing ? TurkishFormat::fieldText(existing->miktar) : QString(), pair.left);
    m_unit = addLine(QStringLiteral("Birim"), names.unit, existing ? existing->unit : QString(),
                     pair.right);
    m_cost = addMoney(QStringLiteral("Birim Maliyet"), names.cost, costRule);
    // The typed decimals are kept for the line to round once.
    m_cost->setUnitPrice(true);
    if (existing) {
        m_cost->setAmount(existing->birimMaliyet);
    }
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_error = addMessage(names.error, nullptr, names.errorLook);
    if (m_stock) {
        // Connected after the first choice, so that opening a line keeps its own texts.
        connect(m_stock, &QComboBox::currentIndexChanged, this, &MaterialLineDialog::pick);
    }
    addAnswers(names.save);
}

void MaterialLineDialog::pick()
{
    const StokMalzeme* material = recordWithId(m_materials, m_stock->chosenId());
    if (!material) {
        return;
    }
    m_description->setText(material->name);
    m_unit->setText(material->unit);
    if (material->costPrice > 0) {
        m_cost->setAmount(material->costPrice);
    }
}

MaterialLineDialog::Line MaterialLineDialog::typed() const
{
    Line line;
    line.stokMalzemeId = m_stock ? m_stock->chosenId() : m_stored;
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.miktar = typedNumberOrZero(m_quantity);
    line.birimMaliyet = m_cost->amount();
    return line;
}

void MaterialLineDialog::check()
{
    const Line line = typed();
    const bool noDescription = line.description.isEmpty();
    if (!refuseIf(noDescription || !(line.miktar > 0), noDescription ? m_description : m_quantity,
                  m_error, QStringLiteral("Açıklama ve miktar gerekli"))) {
        return;
    }
    // A typed cost that is no number is not taken as 0 behind the user's back.
    const std::optional<QString> badCost = m_cost->reading().message;
    // A line whose amount no longer fits a kuruş-exact column is refused with its cost, a
    // template's line as a budget's: a project made from the template takes it as it is.
    refuseIf(badCost || !Money::lineFits(line.miktar, line.birimMaliyet), m_cost, m_error,
             badCost.value_or(MoneyField::kMessage));
}
