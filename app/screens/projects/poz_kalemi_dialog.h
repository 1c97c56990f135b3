#pragma once

#include <optional>

#include "models/poz_kalemi.h"
#include "widgets/priced_line_dialog.h"

class QLineEdit;

// "Poz Kalemi Ekle" or "Poz Kalemini Düzenle": a unit-price item's code, description, unit,
// contract quantity and unit price. "Kaydet" closes only with a description and both numbers
// above 0; otherwise each refused field shows its message under it.
class PozKalemiDialog : public PricedLineDialog {
    Q_OBJECT
public:
    explicit PozKalemiDialog(const std::optional<PozKalemi>& existing, QWidget* parent = nullptr);
    // Opened on `shown` (as typed before a failed write); `editing` names a stored item.
    PozKalemiDialog(const std::optional<PozKalemi>& shown, bool editing, QWidget* parent);

    // The item as typed, trimmed; an edited item keeps its id, project, place and time.
    PozKalemi record() const;

private:
    PozKalemi m_item;
    QLineEdit* m_kod;
};
