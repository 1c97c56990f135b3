#pragma once

#include "widgets/form_dialog.h"

// Asks how many labels to print: one number field prefilled "1", "Vazgeç" and "Yazdır".
class LabelCountDialog : public FormDialog {
    Q_OBJECT
public:
    // More labels than a printer's day's work is a slip of the keyboard.
    static constexpr int kMostLabels = 1000;

    LabelCountDialog(const QString& title, const QString& label, QWidget* parent = nullptr);

    QLineEdit* countField() const { return m_count; }
    // The field as a whole number (0 and below print nothing); 1 when it is none.
    int count() const;

protected:
    // A count above kMostLabels is said and keeps the dialog open.
    void check() override;

private:
    QLineEdit* m_count;
    QLabel* m_error;
};
