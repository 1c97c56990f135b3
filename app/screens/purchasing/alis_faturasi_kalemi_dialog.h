#pragma once

#include <QList>

#include "models/alis_faturasi_kalemi.h"
#include "models/stok_malzeme.h"
#include "widgets/form_dialog.h"

// "Malzeme Ekle" or "Malzeme Düzenle": a purchase line's description, quantity, unit and unit
// price, optionally tied to a stock material ("Stoktan seç (opsiyonel)"), whose name and unit
// then fill the texts. "Kaydet" closes once the description is given and the quantity is above
// 0; a unit price left empty is 0.
class AlisFaturasiKalemiDialog : public FormDialog {
    Q_OBJECT
public:
    // `line` fills the fields; `editing` names the dialog "Malzeme Düzenle".
    AlisFaturasiKalemiDialog(const AlisFaturasiKalemi& line, bool editing,
                             const QList<StokMalzeme>& materials, QWidget* parent = nullptr);

    // The line as typed, trimmed; its id, invoice and time are kept.
    AlisFaturasiKalemi record() const;

protected:
    void check() override;

private:
    void chooseMaterial(std::optional<qint64> id);

    AlisFaturasiKalemi m_line;
    QList<StokMalzeme> m_materials;
    LinkChoice* m_material = nullptr;
    QLineEdit* m_description;
    QLineEdit* m_quantity;
    QLineEdit* m_unit;
    MoneyField* m_price;
    QLabel* m_error;
    QLabel* m_costNote;
};
