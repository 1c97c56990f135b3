#pragma once

#include <QList>

#include <optional>

#include "models/stok_malzeme.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QComboBox;
class QLabel;
class QLineEdit;

// "Parça Ekle": one stock material and a quantity above zero, and on the office machine a unit
// price that choosing a priced material fills in. "Ekle" stays on the dialog until a material
// and a quantity are given; an unreadable quantity or price gets a message, not a silent 0.
class ParcaDialog : public FormDialog {
    Q_OBJECT
public:
    // `remote`: a technician's machine; the office prices the part, so there is no price field
    // and the materials show their unit.
    enum class Mode { office, remote };

    struct Part {
        qint64 malzemeId = 0;
        double miktar = 0;
        double birimFiyat = 0;
    };

    ParcaDialog(QList<StokMalzeme> materials, Mode mode, QWidget* parent = nullptr);

    const std::optional<Part>& part() const { return m_part; }

protected:
    void check() override;

private:
    QList<StokMalzeme> m_materials;
    std::optional<Part> m_part;
    QComboBox* m_material;
    QLineEdit* m_quantity;
    QLabel* m_quantityError;
    MoneyField* m_price = nullptr;
    QLabel* m_priceError = nullptr;
};
