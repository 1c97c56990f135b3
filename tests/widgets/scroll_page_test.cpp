#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/scroll_page.h"

class ScrollPageTest : public UiTestEnvironment {};

// A page redrawn while a dialog its click opened is still open stays until that dialog is gone
// (the click that opened it is still running on the old page); with no dialog it goes at once.
TEST_F(ScrollPageTest, TheOldPageOutlivesTheDialogOpenedFromIt)
{
    for (const bool underDialog : {true, false}) {
        SCOPED_TRACE(underDialog ? "under a dialog" : "no dialog");
        QScrollArea scroll;
        scroll.resize(400, 300);
        auto* first = new QWidget;
        scroll.setWidget(first);
        scroll.show();
        const QPointer<QWidget> old(first);
        auto* second = new QWidget;
        bool keptWhileOpen = false;
        if (underDialog) {
            auto* dialog = new QDialog(&scroll);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            QTimer::singleShot(0, dialog, [&, dialog] {
                ScrollPage::replace(&scroll, second);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
                keptWhileOpen = !old.isNull();
                dialog->accept();
            });
            dialog->exec();
            EXPECT_TRUE(keptWhileOpen);
        } else {
            ScrollPage::replace(&scroll, second);
        }
        EXPECT_EQ(scroll.widget(), second);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(old.isNull());
    }
}

// The column's page follows the scroll area's width and grows it no scroll bar across; a column
// longer than the area scrolls.
TEST_F(ScrollPageTest, AColumnFollowsTheWidthAndScrollsDown)
{
    QWidget parent;
    const ScrollPage::Column column = ScrollPage::column(&parent, {16, 8, 16, 24}, 12);
    ASSERT_EQ(column.scroll->parentWidget(), &parent);
    EXPECT_EQ(column.scroll->widget(), column.page);
    EXPECT_EQ(column.page->layout(), column.layout);
    EXPECT_EQ(column.layout->contentsMargins(), QMargins(16, 8, 16, 24));
    EXPECT_EQ(column.layout->spacing(), 12);
    EXPECT_EQ(column.scroll->frameShape(), QFrame::NoFrame);
    for (int i = 0; i < 40; ++i) {
        auto* line = new QWidget(column.page);
        line->setMinimumHeight(30);
        column.layout->addWidget(line);
    }
    column.scroll->resize(300, 200);
    parent.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(column.page->width(), column.scroll->viewport()->width());
    EXPECT_GT(column.scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(column.scroll->horizontalScrollBar()->isVisible());
}

// A bare area is the column's frameless, width-following scroll area under the name it is
// given, with no page of its own until one is set.
TEST_F(ScrollPageTest, AnAreaIsNamedFramelessAndFollowsTheWidthOfThePageSetInIt)
{
    QWidget parent;
    QScrollArea* area = ScrollPage::area(&parent, QStringLiteral("reportScroll"));
    ASSERT_EQ(area->parentWidget(), &parent);
    EXPECT_EQ(area->objectName(), QStringLiteral("reportScroll"));
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(area->widget(), nullptr);
    auto* page = new QWidget;
    page->setMinimumSize(100, 600);
    ScrollPage::replace(area, page);
    area->resize(300, 200);
    parent.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->width(), area->viewport()->width());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}
