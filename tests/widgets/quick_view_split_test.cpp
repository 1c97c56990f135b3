#include <QLabel>
#include <QListView>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/quick_view_split.h"

namespace {

// A page of a list and a panel that shows the name of the record chosen, while it is listed.
class SplitPage : public QWidget {
public:
    SplitPage()
    {
        auto* column = new QVBoxLayout(this);
        list = new QListView(this);
        split = new QuickViewSplit(this, column, list, 1);
        panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel"));
        split->setPanel(panel, [this](qint64 id) {
            if (!listed.contains(id)) {
                return false;
            }
            panel->setText(QStringLiteral("Kayıt ") + QString::number(id));
            return true;
        });
    }

    QListView* list;
    QuickViewSplit* split;
    QLabel* panel;
    QSet<qint64> listed{1, 2};
};

class QuickViewSplitTest : public UiTestEnvironment {};

// A tap in a page of `width`: whether it chose the record, and what the panel shows after it.
struct TapCase {
    const char* name;
    int width;
    qint64 tapped;
    bool chosen;
    bool panelShown;
    const char* panelText;
};

TEST_F(QuickViewSplitTest, ATapChoosesIntoThePanelOnlyInAWidePage)
{
    const TapCase cases[] = {
        {"wide", QuickViewSplit::kWideFrom, 2, true, true, "Kayıt 2"},
        {"narrow", QuickViewSplit::kWideFrom - 1, 2, false, false, ""},
        {"wide, no longer listed", 1000, 5, true, false, ""},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SplitPage page;
        page.resize(c.width, 400);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.split->refresh();
        EXPECT_FALSE(page.panel->isVisible());

        EXPECT_EQ(page.split->choose(c.tapped), c.chosen);
        page.split->refresh();

        EXPECT_EQ(page.panel->isVisible(), c.panelShown);
        EXPECT_EQ(page.panel->text(), QString::fromUtf8(c.panelText));
        // A record gone from the list is no longer the chosen one.
        EXPECT_EQ(page.split->selected(),
                  c.panelShown ? std::optional<qint64>(c.tapped) : std::nullopt);
    }
}

TEST_F(QuickViewSplitTest, ThePanelHidesWhenTheRecordLeavesTheListOrThePageNarrows)
{
    SplitPage page;
    page.resize(900, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(page.split->choose(1));
    page.split->refresh();
    ASSERT_TRUE(page.panel->isVisible());

    // Narrower, the choice stays for a wider page again but the panel hides, by itself.
    page.resize(QuickViewSplit::kWideFrom - 1, 400);
    EXPECT_FALSE(page.panel->isVisible());
    page.resize(600, 400);
    page.split->refresh();
    EXPECT_FALSE(page.panel->isVisible());
    EXPECT_EQ(page.split->selected(), 1);
    page.resize(QuickViewSplit::kWideFrom, 400);
    EXPECT_TRUE(page.panel->isVisible());
    page.resize(900, 400);
    page.split->refresh();
    EXPECT_TRUE(page.panel->isVisible());
    // The panel starts past 8 pixels and the one-pixel divider after the list.
    page.layout()->activate();
    EXPECT_EQ(page.panel->geometry().left(), page.list->geometry().right() + 1 + 8 + 1);

    page.listed.remove(1);
    page.split->refresh();
    EXPECT_FALSE(page.panel->isVisible());
    EXPECT_EQ(page.split->selected(), std::nullopt);

    ASSERT_TRUE(page.split->choose(2));
    page.split->clear();
    page.split->refresh();
    EXPECT_FALSE(page.panel->isVisible());
}

}  // namespace
