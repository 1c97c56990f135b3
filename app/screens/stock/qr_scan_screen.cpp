#include "screens/stock/qr_scan_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/material_icons.h"

namespace {

constexpr int kIconSize = 96;

}  // namespace

QrScanScreen::QrScanScreen(QWidget* parent) : ShellPage(QStringLiteral("QR ile Ara"), parent)
{
    setObjectName(QStringLiteral("qrScanScreen"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(32, 16, 32, 32);
    column->setSpacing(16);
    column->addStretch();
    auto* icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("qr_code_scanner"), Qt::gray, kIconSize));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* notice = new QLabel(
        QStringLiteral("QR tarama sadece telefonda (Android/iOS) çalışır — bu ekran kamera "
                       "gerektirir."),
        this);
    notice->setObjectName(QStringLiteral("scanNotice"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    column->addWidget(notice);
    column->addStretch();
    body()->addLayout(column, 1);
}
