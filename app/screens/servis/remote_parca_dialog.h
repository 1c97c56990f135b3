#pragma once

#include <QList>

#include <optional>

#include "models/stok_malzeme.h"
#include "widgets/cut_corner_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Parça Ekle" on a technician's machine: one of the office's materials and a quantity above
// zero. "Ekle" stays on the dialog until both are given.
class RemoteParcaDialog : public CutCornerDialog {
    Q_OBJECT
public:
    struct Part {
        qint64 malzemeId = 0;
        double miktar = 0;
    };

    explicit RemoteParcaDialog(QList<StokMalzeme> materials, QWidget* parent = nullptr);

    const std::optional<Part>& part() const { return m_part; }
    void accept() override;

private:
    QList<StokMalzeme> m_materials;
    std::optional<Part> m_part;
    QComboBox* m_material;
    QLineEdit* m_quantity;
};
