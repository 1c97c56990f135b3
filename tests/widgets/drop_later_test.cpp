// A part of a page dropped from inside its own button's click: it leaves the page at once and
// is deleted only once the click has ended.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/drop_later.h"

using DropLaterTest = UiTestEnvironment;

TEST_F(DropLaterTest, APartDroppedByItsOwnButtonLeavesAtOnceAndDiesAfterTheClick)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* part = new QWidget(&page);
    column->addWidget(part);
    auto* button = new QPushButton(QStringLiteral("Yenile"), part);
    page.show();
    const QPointer<QWidget> watched(part);
    bool aliveAfterDrop = false;
    QObject::connect(button, &QPushButton::clicked, button, [&] {
        dropLater(part);
        // The click's own code still runs on the button after the drop.
        aliveAfterDrop = watched && button->isEnabled();
    });
    button->click();
    EXPECT_TRUE(aliveAfterDrop);
    ASSERT_TRUE(watched);
    EXPECT_FALSE(watched->isVisible());
    EXPECT_EQ(watched->parentWidget(), nullptr);
    EXPECT_FALSE(page.findChildren<QWidget*>().contains(watched.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}
