/*
 * Adds a code field to the priced-line form of the base class, which supplies the description,
 * unit, quantity and price. The constructor fills the fields from a given item, and record() lays
 * the typed values over the copy kept in m_item.
 */
#include "screens/projects/poz_kalemi_dialog.h"

#include <QLineEdit>

PozKalemiDialog::PozKalemiDialog(const std::optional<PozKalemi>& existing, QWidget* parent)
    : PozKalemiDialog(existing, existing.has_value(), parent)
{}

// `existing` supplies the texts and `editing` only picks the title, so a filled form can still be
// titled as a new item.
PozKalemiDialog::PozKalemiDialog(const std::optional<PozKalemi>& existing, bool editing,
                                 QWidget* parent)
    : PricedLineDialog(
          {QStringLiteral("poz"), QStringLiteral("Sözleşme miktarı"), Price::FieldRule}, parent),
      m_item(existing.value_or(PozKalemi()))
{
    setObjectName(QStringLiteral("pozKalemiDialog"));
    setMinimumWidth(400);
    startForm(editing ? QStringLiteral("Poz Kalemini Düzenle") : QStringLiteral("Poz Kalemi Ekle"));
    m_kod = addLine(QStringLiteral("Poz kodu (opsiyonel, ör. KL 255)"), "pozKod",
                    existing ? existing->kod : QString());
    std::optional<Line> start;
    if (existing) {
        start = Line{existing->description, existing->unit, existing->contractQuantity,
                     existing->unitPrice};
    }
    addLineFields(start);
    m_kod->setFocus();
}

PozKalemi PozKalemiDialog::record() const
{
    const Line typedLine = typed();
    // Starting from the kept copy preserves the item's members that have no field here.
    PozKalemi item = m_item;
    item.kod = m_kod->text().trimmed();
    item.description = typedLine.description;
    item.unit = typedLine.unit;
    item.contractQuantity = typedLine.quantity;
    item.unitPrice = typedLine.unitPrice;
    return item;
}
