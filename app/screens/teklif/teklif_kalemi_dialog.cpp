/*
 * Fills the shared priced-line form from a quote line and turns the typed values back into one.
 */
#include "screens/teklif/teklif_kalemi_dialog.h"

#include <QLineEdit>

TeklifKalemiDialog::TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing, QWidget* parent)
    : TeklifKalemiDialog(existing, existing, parent)
{}

// `existing` only picks the title and `shown` fills the fields, so a new line reopened after a
// failed save is still titled "Kalem Ekle".
TeklifKalemiDialog::TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing,
                                       const std::optional<TeklifKalemi>& shown, QWidget* parent)
    : PricedLineDialog({QStringLiteral("kalem"), QStringLiteral("Miktar"), Price::AboveZero},
                       parent),
      m_line(shown.value_or(TeklifKalemi()))
{
    setObjectName(QStringLiteral("teklifKalemiDialog"));
    setMinimumWidth(380);
    startForm(existing ? QStringLiteral("Kalemi Düzenle") : QStringLiteral("Kalem Ekle"));
    std::optional<Line> start;
    if (shown) {
        start = Line{shown->description, shown->unit, shown->quantity, shown->unitPrice};
    }
    addLineFields(start)->setFocus();
}

// Starting from a copy of m_line carries over what the form has no field for; a new line starts
// from a default one.
TeklifKalemi TeklifKalemiDialog::record() const
{
    const Line typedLine = typed();
    TeklifKalemi line = m_line;
    line.description = typedLine.description;
    line.unit = typedLine.unit;
    line.quantity = typedLine.quantity;
    line.unitPrice = typedLine.unitPrice;
    return line;
}
