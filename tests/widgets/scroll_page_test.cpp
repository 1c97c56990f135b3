#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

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
