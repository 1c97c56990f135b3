#include "screens/teklif/teklif_kalemi_dialog.h"

#include <QLineEdit>

TeklifKalemiDialog::TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing, QWidget* parent)
    : PricedLineDialog({QStringLiteral("kalem"), QStringLiteral("Miktar"), Price::AboveZero},
                       parent),
      m_line(existing.value_or(TeklifKalemi()))
{
    setObjectName(QStringLiteral("teklifKalemiDialog"));
    setMinimumWidth(380);
    startForm(existing ? QStringLiteral("Kalemi Düzenle") : QStringLiteral("Kalem Ekle"));
    std::optional<Line> start;
    if (existing) {
        start =
            Line{existing->description, existing->unit, existing->quantity, existing->unitPrice};
    }
    addLineFields(start)->setFocus();
}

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
