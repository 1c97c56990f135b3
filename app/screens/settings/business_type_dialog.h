#pragma once

#include <optional>

#include "models/business_type.h"
#include "widgets/cut_corner_dialog.h"

class QButtonGroup;
class QPushButton;

// "İşletme Tipi": one sector to mark among all of them. "Seç" stays disabled until one is
// marked; the dialog starts with the current sector marked, when there is one.
class BusinessTypeDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit BusinessTypeDialog(std::optional<BusinessType> current, QWidget* parent = nullptr);

    std::optional<BusinessType> marked() const { return m_marked; }

private:
    QButtonGroup* m_cards;
    QPushButton* m_select;
    std::optional<BusinessType> m_marked;
};
