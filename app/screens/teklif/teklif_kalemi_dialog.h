#pragma once

#include <optional>

#include "models/teklif_kalemi.h"
#include "widgets/priced_line_dialog.h"

// "Kalem Ekle" or "Kalemi Düzenle": a quote line's description, unit, quantity and unit price.
// "Kaydet" closes only when the description is given and both numbers are above 0; otherwise
// each refused field shows its message under it.
class TeklifKalemiDialog : public PricedLineDialog {
    Q_OBJECT
public:
    explicit TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing,
                                QWidget* parent = nullptr);
    // Opened again on `shown`, what a save that failed was given.
    TeklifKalemiDialog(const std::optional<TeklifKalemi>& existing,
                       const std::optional<TeklifKalemi>& shown, QWidget* parent = nullptr);

    // The line as typed, trimmed; the edited line's id, quote, place and time are kept.
    TeklifKalemi record() const;

private:
    TeklifKalemi m_line;
};
