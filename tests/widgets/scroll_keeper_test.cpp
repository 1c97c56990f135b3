#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/scroll_keeper.h"

namespace {

class ScrollKeeperTest : public UiTestEnvironment {};

QStringList numbered(int count, const QString& prefix)
{
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        rows.append(prefix + QString::number(i));
    }
    return rows;
}

// A list kept through a reset of its rows is back where it was scrolled once the layouts the
// reset asked for have run, a shorter one at its new end. A list laid out in batches grows its
// range a batch per turn: the place is taken again as the range reaches it, unless the user
// scrolled meanwhile.
TEST_F(ScrollKeeperTest, AListIsScrolledWhereItWasAfterItsRowsAreReplaced)
{
    struct Case {
        const char* name;
        int rowsAfter;
        bool batched;
        // The scroll expected: the one before, or the new end when the rows are fewer.
        bool atNewEnd;
        // A second change right after the first, before the batches have come.
        bool changedTwice = false;
        // Where the user scrolls before the batches have come; none when 0.
        int userScroll = 0;
    };
    const Case cases[] = {
        {"the same rows read again", 400, false, false},
        {"more rows", 800, false, false},
        {"rows ending above the place", 30, false, true},
        {"the same rows in batches", 400, true, false},
        {"fewer rows in batches", 100, true, true},
        {"two changes in a row in batches", 400, true, false, true},
        {"the user scrolls while the batches come", 400, true, false, false, 300},
    };
    constexpr int kPlace = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringListModel model(numbered(400, QStringLiteral("Satır ")));
        QListView view;
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        if (c.batched) {
            view.setLayoutMode(QListView::Batched);
            view.setBatchSize(40);
        }
        view.setModel(&model);
        view.resize(240, 200);
        view.show();
        QScrollBar* bar = view.verticalScrollBar();
        for (int turn = 0; turn < 50 && bar->maximum() <= kPlace; ++turn) {
            QCoreApplication::processEvents();
        }
        ASSERT_GT(bar->maximum(), kPlace);
        bar->setValue(kPlace);

        const auto replace = [&model, &c] {
            model.setStringList(numbered(c.rowsAfter, QStringLiteral("Yeni ")));
        };
        keepScrollThrough(&view, replace);
        if (c.changedTwice) {
            keepScrollThrough(&view, replace);
        }
        if (c.userScroll > 0) {
            bar->setValue(c.userScroll);
        }
        // What the user sees: after the layouts the reset asked for have run.
        for (int turn = 0; turn < 50; ++turn) {
            QCoreApplication::processEvents();
        }

        if (c.userScroll > 0) {
            EXPECT_EQ(bar->value(), c.userScroll);
        } else if (c.atNewEnd) {
            EXPECT_GT(bar->maximum(), 0);
            EXPECT_LT(bar->maximum(), kPlace);
            EXPECT_EQ(bar->value(), bar->maximum());
        } else {
            EXPECT_EQ(bar->value(), kPlace);
        }
    }
}

}  // namespace
