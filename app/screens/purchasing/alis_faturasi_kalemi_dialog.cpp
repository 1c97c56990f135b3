/*
 * Builds the form for one purchase line, fills it from the line handed in, and turns the fields
 * back into a line. The constructor creates the widgets from top to bottom and wires the optional
 * material choice to chooseMaterial(), which writes into the description and unit fields. record()
 * lays the typed values over a copy of the original line, and check() tests that same result, so
 * the values tested are the ones the caller gets.
 */
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"

#include <QLabel>

#include <algorithm>

#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "utils/validators.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

AlisFaturasiKalemiDialog::AlisFaturasiKalemiDialog(const AlisFaturasiKalemi& line, bool editing,
                                                   const QList<StokMalzeme>& materials,
                                                   QWidget* parent)
    : FormDialog(parent), m_line(line), m_materials(materials)
{
    setObjectName(QStringLiteral("alisKalemDialog"));
    setMinimumWidth(400);
    startForm(editing ? QStringLiteral("Malzeme Düzenle") : QStringLiteral("Malzeme Ekle"));

    // Without materials the choice is not created and m_material stays null, so later uses test
    // the pointer first.
    if (!m_materials.isEmpty()) {
        m_material = addChoice(QStringLiteral("Stoktan seç (opsiyonel)"), "alisKalemMaterial");
        // Sorts the dialog's own copy, the one chooseMaterial() searches by id; the caller's list
        // keeps its order.
        TurkishText::sortBy(m_materials, &StokMalzeme::name);
        m_material->setNoneText(QStringLiteral("— elle gir —"));
        m_material->offer(m_materials, &StokMalzeme::name);
        m_material->setStored(line.stokMalzemeId);
    }

    m_description = addLine(QStringLiteral("Açıklama"), "alisKalemDescription", line.description);
    const Pair pair = addPair();
    m_quantity = addLine(QStringLiteral("Miktar"), "alisKalemQuantity",
                         TurkishFormat::fieldText(line.miktar), pair.left);
    m_unit = addLine(QStringLiteral("Birim"), "alisKalemUnit", line.unit, pair.right);
    // The message in this rule serves twice: check() also shows it when the price reads well but
    // the line total does not fit.
    m_price = addMoney(
        QStringLiteral("Birim Fiyat"), "alisKalemUnitPrice",
        {Validators::AmountSign::Any, true, QStringLiteral("Geçerli bir birim fiyat girin")});
    m_price->setUnitPrice(true);
    m_price->setAmount(line.birimFiyat);
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_error = addMessage("alisKalemError", nullptr, MessageLook::SmallWrapped);
    m_costNote =
        hintLabel(QStringLiteral("Kaydedince bu malzemenin maliyet fiyatı otomatik güncellenir."),
                  this, QStringLiteral("alisKalemCostNote"));
    form()->addWidget(m_costNote);
    m_costNote->setVisible(m_material && m_material->chosenId());
    if (m_material) {
        // Connected after the fields are filled, so setting the stored link cannot replace the
        // line's own description and unit with the material's.
        connect(m_material, &LinkChoice::picked, this, &AlisFaturasiKalemiDialog::chooseMaterial);
    }

    addAnswers("alisKalemSave");
    m_description->setFocus();
}

void AlisFaturasiKalemiDialog::chooseMaterial(std::optional<qint64> id)
{
    // "— elle gir —" only drops the link; a listed material brings its name and unit.
    if (const StokMalzeme* material = recordWithId(m_materials, id)) {
        m_description->setText(material->name);
        m_unit->setText(material->unit);
    }
    m_costNote->setVisible(id.has_value());
}

// With no choice on the form, the copy of m_line keeps its stored material link untouched.
AlisFaturasiKalemi AlisFaturasiKalemiDialog::record() const
{
    AlisFaturasiKalemi line = m_line;
    if (m_material) {
        line.stokMalzemeId = m_material->chosenId();
    }
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.miktar = typedNumberOrZero(m_quantity);
    line.birimFiyat = m_price->amount();
    return line;
}

void AlisFaturasiKalemiDialog::check()
{
    // One message under the fields: the first refusal is the one shown.
    const AlisFaturasiKalemi line = record();
    // refuseIf() gives false when it refused, hence the early return. The description goes first:
    // with both fields missing, it is the one handed over as the field at fault. Writing the test
    // as !(miktar > 0) also refuses a value that is not a number.
    if (!refuseIf(line.description.isEmpty() || !(line.miktar > 0),
                  line.description.isEmpty() ? static_cast<QWidget*>(m_description) : m_quantity,
                  m_error, QStringLiteral("Açıklama ve miktar gerekli"))) {
        return;
    }
    // A typed price that is no number, or a line too large for whole kuruş, is not taken as 0.
    const std::optional<QString> refusal = m_price->reading().message;
    if (refuseIf(refusal.has_value(), m_price, m_error, refusal.value_or(QString()))) {
        refuseIf(!Money::lineFits(line.miktar, line.birimFiyat), m_price, m_error,
                 m_price->rule().message);
    }
}
