#pragma once

#include <QDateTime>

#include "models/receipt.h"
#include "widgets/cut_corner_dialog.h"

class QLabel;
class QLineEdit;

// "Fiş / fatura": the note and the time of one receipt. Nothing is checked; "Kaydet" gives the
// note trimmed and the chosen time.
class ReceiptDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit ReceiptDialog(const Receipt& receipt, QWidget* parent = nullptr);

    Receipt record() const;
    // A day, then an hour and minute; a dismissed day changes nothing, a dismissed time keeps
    // the previous hour and minute on the new day. Seconds become 0.
    void changeTime();

private:
    void showTime();

    Receipt m_receipt;
    QDateTime m_time;
    QLineEdit* m_note;
    QLabel* m_when;
};
