#pragma once

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QLineEdit;

// "Barkod Okut" on the desktop: a hand scanner types the code into the field and presses
// Enter, or the user types it. Answers the trimmed code, or nothing when left or blank.
class BarcodeEntryDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit BarcodeEntryDialog(QWidget* parent = nullptr);

    // Opens the dialog and waits for its answer.
    static std::optional<QString> ask(QWidget* parent);

private:
    QLineEdit* m_field;
};
