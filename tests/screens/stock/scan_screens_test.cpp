/*
 * Drives the two scan pages on the fixture's page stack. A typed barcode reaches the asker's
 * callback trimmed and once, and the scan page then leaves; going back leaves without a call. The
 * QR page is only a text.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include "screens/settings/settings_page_fixture.h"
#include "screens/stock/barcode_scan_screen.h"
#include "screens/stock/qr_scan_screen.h"

namespace {

class ScanScreensTest : public SettingsPageFixture {};

TEST_F(ScanScreensTest, BarcodePageAnswersATypedCodeOnEnterOnlyOnce)
{
    QStringList answers;
    // Kept to check at the end that the page which asked is on top again.
    QWidget* asker = stack->top();
    BarcodeScanScreen* page = BarcodeScanScreen::open(
        asker, QStringLiteral("Barkod Okut"), [&](const QString& code) { answers << code; });
    ASSERT_NE(page, nullptr);
    window.show();
    EXPECT_EQ(findIn<QLabel>(page, "pageTitle")->text(), QStringLiteral("Barkod Okut"));
    EXPECT_EQ(findIn<QLabel>(page, "scanNotice")->text(),
              QStringLiteral("Barkod tarama sadece telefonda (Android/iOS) çalışır — bu ekran "
                             "kamera gerektirir."));
    // Blanks answer nothing and keep the page.
    QTest::keyClicks(page->codeField(), QStringLiteral("   "));
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(stack->top(), page);

    // The leading space and the trailing tab must both go: the answer is ORV000042 alone.
    page->codeField()->setText(QStringLiteral(" ORV000042\t"));
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    // A second Enter right behind the first must not add a second answer.
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }));
    // Gives a late second answer its chance to arrive before the list is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, QStringList{QStringLiteral("ORV000042")});
    EXPECT_EQ(stack->top(), asker);
}

TEST_F(ScanScreensTest, GoingBackAnswersNothing)
{
    bool answered = false;
    BarcodeScanScreen* page = BarcodeScanScreen::open(stack->top(), QStringLiteral("Barkod Okut"),
                                                      [&](const QString&) { answered = true; });
    window.show();
    // Turns null when the page is destroyed, so it can be asked after the raw pointer is no longer
    // valid.
    const QPointer<BarcodeScanScreen> watched(page);
    QTest::mouseClick(findIn<QWidget>(page, "pageBack"), Qt::LeftButton);
    // Runs the pending deleteLater calls now, as the test does not return to an event loop that
    // would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(answered);
}

TEST_F(ScanScreensTest, QrPageIsANotice)
{
    auto* page = new QrScanScreen;
    push(page);
    EXPECT_EQ(findIn<QLabel>(page, "pageTitle")->text(), QStringLiteral("QR ile Ara"));
    EXPECT_EQ(findIn<QLabel>(page, "scanNotice")->text(),
              QStringLiteral("QR tarama sadece telefonda (Android/iOS) çalışır — bu ekran kamera "
                             "gerektirir."));
    EXPECT_EQ(page->findChild<QLineEdit*>(), nullptr);
}

}  // namespace
