/*
 * Gives the whole page body to one ScanNotice; no field, signal or handler is set up, so the page
 * produces no result.
 */
#include "screens/stock/qr_scan_screen.h"

#include <QVBoxLayout>

#include "screens/stock/scan_notice.h"

QrScanScreen::QrScanScreen(QWidget* parent) : ShellPage(QStringLiteral("QR ile Ara"), parent)
{
    setObjectName(QStringLiteral("qrScanScreen"));
    body()->addWidget(
        new ScanNotice(QStringLiteral("QR tarama sadece telefonda (Android/iOS) çalışır — bu "
                                      "ekran kamera gerektirir."),
                       this),
        1);
}
