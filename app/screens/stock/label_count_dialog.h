#pragma once

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QLineEdit;

// Asks how many labels to print: one number field prefilled "1", "Vazgeç" and "Yazdır".
class LabelCountDialog : public CutCornerDialog {
    Q_OBJECT
public:
    LabelCountDialog(const QString& title, const QString& label, QWidget* parent = nullptr);

    QLineEdit* countField() const { return m_count; }
    // The trimmed field as a whole number; 1 when it is none.
    int count() const;

    // Opens the dialog and answers the count, or none when it was closed without "Yazdır".
    static std::optional<int> ask(QWidget* parent, const QString& title, const QString& label);

private:
    QLineEdit* m_count;
};
