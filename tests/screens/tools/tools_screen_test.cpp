/*
 * Checks for each card of the tools list that it shows its texts, opens a page with the same title
 * and comes back to the list. The table at the end supplies the cases; for each one the fixture
 * pushes a new list screen, and the test finds the card by object name, clicks it and pops the
 * page.
 */
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/settings/settings_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "screens/tools/tools_screen.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/settings_row.h"
#include "widgets/shell_page.h"

namespace {

// `row` is the card's object name and also the suffix of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct ToolCase {
    const char* row;
    QString title;
    QString subtitle;
};

class ToolsScreenTest : public SettingsPageFixture, public ::testing::WithParamInterface<ToolCase> {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        screen = new ToolsScreen;
        push(screen);
    }

    ToolsScreen* screen = nullptr;
};

TEST_P(ToolsScreenTest, CardOpensItsToolAndBackReturnsToTheList)
{
    EXPECT_EQ(screen->title(), "Araçlar");
    EXPECT_EQ(screen->findChild<ModuleSubtitleBar*>()->text(), "PDF, QR ve diğer yardımcı araçlar");
    auto* row = findIn<SettingsRow>(screen, GetParam().row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title(), GetParam().title);
    EXPECT_EQ(row->subtitle(), GetParam().subtitle);

    QTest::mouseClick(row, Qt::LeftButton);
    auto* page = qobject_cast<ShellPage*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), GetParam().title);
    EXPECT_TRUE(stack->pop());
    // The comparison is by pointer: going back must uncover the same list screen, not build
    // another.
    EXPECT_EQ(stack->top(), screen);
    saveScreenShot(&window, QStringLiteral("tools_screen"));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolsScreenTest,
    ::testing::Values(
        ToolCase{"toolScanToPdf", "Belge Tara → PDF",
                 "Kenarları otomatik bul, kırp, çok sayfayı tek PDF yap"},
        ToolCase{"toolMergePdf", "PDF Birleştir", "Birden çok PDF'i tek dosyada topla"},
        ToolCase{"toolConvert", "Dosya Dönüştürücü",
                 "Resim/metin/Word/Excel/PowerPoint'i PDF'e çevir, PDF'i resme/metne çevir"},
        ToolCase{"toolVoiceEntry", "Sesle Gün Sonu Girişi",
                 "Bugünü anlat — puantaj ve saha raporu taslağı otomatik oluşsun"},
        ToolCase{"toolQrSearch", "QR ile Ara",
                 "Araç/Zimmet/Malzeme etiketindeki QR kodu okutup doğrudan kayda git"}),
    [](const auto& info) { return std::string(info.param.row); });

}  // namespace
