#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/shell_page.h"

namespace {

class ShellPageTest : public UiTestEnvironment {
protected:
    void TearDown() override
    {
        AppTheme::apply(*qApp, AppTheme::light());
        UiTestEnvironment::TearDown();
    }
};

QImage drawn(const QIcon& icon)
{
    return icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The back arrow is in the theme's text colour, after a switch too: a dark theme left it dark
// grey on a dark bar, next to invisible.
TEST_F(ShellPageTest, BackArrowFollowsTheTheme)
{
    ShellPage page(QStringLiteral("Sayfa"));
    page.show();
    auto* back = page.findChild<QToolButton*>(QStringLiteral("pageBack"));
    ASSERT_NE(back, nullptr);
    for (const bool dark : {false, true, false}) {
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
        const QColor text = AppTheme::current().scheme.onSurface;
        EXPECT_EQ(drawn(back->icon()),
                  drawn(MaterialIcons::icon(QStringLiteral("arrow_back"), text, 22)))
            << (dark ? "dark" : "light");
    }
}
