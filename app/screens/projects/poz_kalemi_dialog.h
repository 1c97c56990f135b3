#pragma once

#include <optional>

#include "models/poz_kalemi.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;

// "Poz Kalemi Ekle" or "Poz Kalemini Düzenle": a unit-price item's code, description, unit,
// contract quantity and unit price. "Kaydet" closes only with a description and both numbers
// above 0; otherwise each refused field shows its message under it.
class PozKalemiDialog : public FormDialog {
    Q_OBJECT
public:
    explicit PozKalemiDialog(const std::optional<PozKalemi>& existing, QWidget* parent = nullptr);

    // The item as typed, trimmed; an edited item keeps its id, project, place and time.
    PozKalemi record() const;

protected:
    void check() override;

private:
    PozKalemi m_item;
    QLineEdit* m_kod;
    QLineEdit* m_description;
    QLineEdit* m_unit;
    QLineEdit* m_quantity;
    MoneyField* m_price;
    QLabel* m_descriptionError;
    QLabel* m_quantityError;
    QLabel* m_priceError;
};
