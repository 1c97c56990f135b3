// The breadcrumb names the page shown: a destination opened from another page and the search
// page too, while a detail page over them leaves it as it is.
#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "screens/shell/breadcrumb.h"
#include "support/shell_test_environment.h"

namespace {

struct CrumbCase {
    const char* label;
    // The button pressed on the dashboard's shell.
    const char* button;
    const char* path;
};

void PrintTo(const CrumbCase& c, std::ostream* out)
{
    *out << c.label;
}

class BreadcrumbTest : public ShellTestEnvironment,
                       public ::testing::WithParamInterface<CrumbCase> {
protected:
    QString shownPath() const
    {
        auto* crumb = shell->findChild<Breadcrumb*>();
        return crumb ? crumb->groupTitle() + QStringLiteral(" › ") + crumb->label() : QString();
    }
};

TEST_P(BreadcrumbTest, TheStripFollowsThePageShown)
{
    const CrumbCase& c = GetParam();
    openShell();
    ASSERT_TRUE(shell->isWide());
    EXPECT_EQ(shownPath(), QStringLiteral("Genel › Bugün"));
    QWidget* dashboard = shell->innerStack()->top();
    auto* button = findIn<QAbstractButton>(shell.data(), c.button);
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_NE(shell->innerStack()->top(), dashboard);
    EXPECT_EQ(shownPath(), QString::fromUtf8(c.path));

    // A detail page over it keeps the place's name; back on the dashboard it reads as before.
    shell->innerStack()->push(new QLabel(QStringLiteral("Ayrıntı")));
    EXPECT_EQ(shownPath(), QString::fromUtf8(c.path));
    shell->goBack();
    shell->goBack();
    EXPECT_EQ(shell->innerStack()->top(), dashboard);
    EXPECT_EQ(shownPath(), QStringLiteral("Genel › Bugün"));
}

INSTANTIATE_TEST_SUITE_P(Pages, BreadcrumbTest,
                         ::testing::Values(CrumbCase{"settingsFromTheDashboard",
                                                     "dashboardSettingsButton", "Sistem › Ayarlar"},
                                           CrumbCase{"search", "sidebarSearch", "Genel › Arama"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
