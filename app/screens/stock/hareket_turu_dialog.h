#pragma once

#include <optional>

#include "models/stok_hareket.h"
#include "widgets/cut_corner_dialog.h"

// Asks which way a material moves: "Vazgeç", "Çıkış" or "Giriş".
class HareketTuruDialog : public CutCornerDialog {
    Q_OBJECT
public:
    HareketTuruDialog(const QString& materialName, QWidget* parent = nullptr);

    std::optional<StokHareketTuru> chosen() const { return m_chosen; }

private:
    std::optional<StokHareketTuru> m_chosen;
};
