// The breadcrumb names the page shown: a destination opened from another page and the search
// page too, while a detail page over them leaves it as it is.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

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

class BreadcrumbDestinationTest : public ShellTestEnvironment {
protected:
    QString shownPath() const
    {
        auto* crumb = shell->findChild<Breadcrumb*>();
        return crumb ? crumb->groupTitle() + QStringLiteral(" › ") + crumb->label() : QString();
    }
};

class BreadcrumbTest : public BreadcrumbDestinationTest,
                       public ::testing::WithParamInterface<CrumbCase> {};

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

// A page's way to another destination ("Kişiler'e git" of an empty subcontractor list) goes
// through the shell: the sidebar and the breadcrumb name the page it opens.
TEST_F(BreadcrumbDestinationTest, AWayToAnotherDestinationMovesTheSidebarAndTheStrip)
{
    openShell();
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("taseron")));
    EXPECT_EQ(shownPath(), QStringLiteral("Saha ve Proje › Taşeron"));
    QAbstractButton* go = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        go = shell->innerStack()->top()->findChild<QAbstractButton*>(
            QStringLiteral("taseronEmptyAction"));
        return go && go->isVisible();
    }));
    go->click();

    EXPECT_EQ(shell->currentId(), QStringLiteral("kisiler"));
    EXPECT_EQ(shownPath(), QStringLiteral("İşletme › Kişiler"));
    EXPECT_EQ(innerTitle(), QStringLiteral("Kişiler"));
}

// The site diary has one name: the sidebar, the breadcrumb and the page all say it.
TEST_F(BreadcrumbDestinationTest, TheSiteDiaryIsNamedAsItsPageIsTitled)
{
    openShell();
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("santiye")));
    EXPECT_EQ(shownPath(), QStringLiteral("Saha ve Proje › Proje Günlüğü"));
    EXPECT_EQ(innerTitle(), QStringLiteral("Proje Günlüğü"));
}

}  // namespace
