#pragma once

#include "widgets/cut_corner_dialog.h"

class QrCodeView;

// Shows a record's QR text as a code to print and stick on the item.
class QrCodeDialog : public CutCornerDialog {
    Q_OBJECT
public:
    QrCodeDialog(const QString& data, const QString& title, QWidget* parent = nullptr);
    QrCodeView* codeView() const { return m_view; }

private:
    QrCodeView* m_view;
};

// Opens the dialog modally and returns when it is closed.
void showQrCodeDialog(QWidget* parent, const QString& data, const QString& title);
