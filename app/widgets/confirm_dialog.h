#pragma once

#include "widgets/cut_corner_dialog.h"

class QPushButton;

// A yes-or-no question: the "no" button answers no, the filled (or red) button yes, and any
// other way of closing it counts as no.
class ConfirmDialog : public CutCornerDialog {
    Q_OBJECT
public:
    ConfirmDialog(const QString& title, const QString& text, const QString& noLabel,
                  const QString& yesLabel, bool danger, QWidget* parent = nullptr);

    QPushButton* noButton() const { return m_no; }
    QPushButton* yesButton() const { return m_yes; }

private:
    QPushButton* m_no;
    QPushButton* m_yes;
};
