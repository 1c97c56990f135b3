#pragma once

#include "widgets/shell_page.h"

// "QR ile Ara": a notice that QR scanning needs a phone's camera; it answers nothing.
class QrScanScreen : public ShellPage {
    Q_OBJECT
public:
    explicit QrScanScreen(QWidget* parent = nullptr);
};
