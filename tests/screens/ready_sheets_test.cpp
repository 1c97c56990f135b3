// The sheets that offer a made file ("Rapor hazır", "Kasa tablosu PDF hazır", "Servis Formu
// hazır", a tool's result) have ways out besides their choices: a close button, Esc and a click
// beside them. Each takes the keyboard when it opens and never holds its window.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "screens/personal_docs/stamped_copy_sheet.h"
#include "screens/servis/servis_formu_sheet.h"
#include "screens/tools/tool_results.h"
#include "support/ui_test_environment.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/sheet_exits.h"
#include "widgets/tool_sheet.h"

namespace {

// One way of opening a sheet. The name becomes part of the test's name and of the picture file, so
// it must be unique and made of letters and digits.
struct ReadySheetCase {
    const char* name;
    // Must return a sheet that is already being shown: SetUp() waits for it to appear but does not
    // show it.
    std::function<QDialog*(QWidget* page)> open;
};

class ReadySheetTest : public UiTestEnvironment,
                       public ::testing::WithParamInterface<ReadySheetCase> {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(1280, 720);
        // The layout belongs to `window`, as do the page and the button on it, so Qt deletes them
        // along with the window member.
        auto* column = new QVBoxLayout(&window);
        page = new QWidget(&window);
        column->addWidget(page);
        behind = new QPushButton(QStringLiteral("Arkadaki"), page);
        behind->setGeometry(20, 20, 160, 40);
        // Counts clicks that get through to the page behind the sheet.
        QObject::connect(behind, &QPushButton::clicked, [this] { ++behindClicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // The window must be active before the sheet opens; otherwise the test could not tell
        // whether the sheet takes the keyboard over from it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        sheet = GetParam().open(page);
        ASSERT_NE(sheet.data(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    }
    // A sheet may be deleted on closing or just hidden. The QPointer turns null in the first case,
    // so both count as closed.
    bool gone() const { return !sheet || !sheet->isVisible(); }

    QWidget window;
    QWidget* page = nullptr;
    QPushButton* behind = nullptr;
    int behindClicks = 0;
    QPointer<QDialog> sheet;
};

TEST_P(ReadySheetTest, TakesTheKeyboardAndEscClosesIt)
{
    // The window system may activate the sheet a little after showing it, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; }));
    // The whole screen, the sheet over its window, for a look when asked for.
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        // Gives the desktop a moment to draw the sheet before the screen is grabbed.
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(keep).filePath(QStringLiteral("sheet_%1.png").arg(GetParam().name)));
    }
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Esc is sent to whichever widget holds the focus, so it has to work from there and not just
    // on the sheet itself.
    EXPECT_EQ(focused->window(), sheet.data());
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone(); }));
}

TEST_P(ReadySheetTest, ItsCloseButtonClosesIt)
{
    auto* close = sheet->findChild<QToolButton*>(QStringLiteral("sheetClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Kapat"));
    EXPECT_TRUE(close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone(); }));
}

TEST_P(ReadySheetTest, AClickBesideItClosesItAndDoesNothingElse)
{
    // The click goes to the middle of the button behind. It must close the sheet and be used up by
    // that, so the button's counter stays at 0.
    QTest::mouseClick(behind, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone(); }));
    EXPECT_EQ(behindClicks, 0);
}

TEST_P(ReadySheetTest, TheWindowIsNotHeldAndClosesWithTheSheetUp)
{
    // A modal sheet would block input to the window under it. Here the window can be closed
    // directly, and the sheet must go with it.
    EXPECT_FALSE(sheet->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone(); }));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sheets, ReadySheetTest, ::testing::Values(
    ReadySheetCase{"raporHazir", [](QWidget* page) -> QDialog* {
        // The path names a file these tests do not create; the sheet has to open without it.
        return PdfReadySheet::showFor(page, QStringLiteral("Rapor hazır"),
                                      QStringLiteral("/yok/rapor.pdf"),
                                      QStringLiteral("Proje Günlük Raporu"));
    }},
    ReadySheetCase{"kasaPdfHazir", [](QWidget* page) -> QDialog* {
        return PdfReadySheet::showFor(page, QStringLiteral("Kasa tablosu PDF hazır"),
                                      QStringLiteral("/yok/kasa.pdf"),
                                      QStringLiteral("Merkez kasa tablosu"));
    }},
    ReadySheetCase{"servisFormuHazir", [](QWidget* page) -> QDialog* {
        // This sheet is built by hand, so SheetExits::show() has to show it; the PDF and tool
        // result cases use functions that return a sheet already shown.
        auto* sheet = new ServisFormuSheet(QStringLiteral("/yok/form.pdf"), QByteArray(), page);
        SheetExits::show(sheet);
        return sheet;
    }},
    ReadySheetCase{"damgaliKopyaHazir", [](QWidget* page) -> QDialog* {
        auto* sheet = new StampedCopySheet(page);
        SheetExits::show(sheet);
        return sheet;
    }},
    ReadySheetCase{"aracSonucu", [](QWidget* page) -> QDialog* {
        return ToolResults::showSheet(page, QStringLiteral("Dönüştürüldü"), false);
    }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
