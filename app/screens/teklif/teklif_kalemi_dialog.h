#pragma once

#include <optional>

#include "models/teklif_kalemi.h"
#include "widgets/cut_corner_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;

// "Kalem Ekle" or "Kalemi Düzenle": a quote line's description, unit, quantity and unit price.
// "Kaydet" closes only when the description is given and both numbers are above 0; otherwise
// each refused field shows its message under it.
class TeklifKalemiDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing,
                                QWidget* parent = nullptr);

    // The line as typed, trimmed; the edited line's id, quote, place and time are kept.
    TeklifKalemi record() const;

    void accept() override;

private:
    QLineEdit* addField(QLayout* into, const char* name, const QString& label, const QString& text);
    QLabel* addError(QLayout* into, const char* name);

    TeklifKalemi m_line;
    QLineEdit* m_description;
    QLineEdit* m_unit;
    QLineEdit* m_quantity;
    MoneyField* m_price;
    QLabel* m_descriptionError;
    QLabel* m_quantityError;
    QLabel* m_priceError;
};
