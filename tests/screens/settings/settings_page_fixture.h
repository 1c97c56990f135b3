#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/card_list_view.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"

// A settings page pushed on a page stack over a stand-in settings screen, as the program
// opens it, with the ways in to drive its card lists.
class SettingsPageFixture : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(480, 700);
        stack = new PageStack(&window);
        stack->resize(480, 700);
        stack->push(new QLabel(QStringLiteral("Ayarlar")));
    }

    void push(QWidget* page)
    {
        stack->push(page);
        window.show();
    }

    // Clicks the end of the card in `row` and chooses the entry of the menu it opens.
    static void choose(CardListView* list, const char* menuName, int row, const char* action)
    {
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->trailingRect(row).center());
        auto* menu = list->window()->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr) << menuName;
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        menu->close();
        entry->trigger();
    }

    // The text of the snack bar shown now; empty when there is none.
    QString snack() const
    {
        const SnackBar* bar = SnackBar::current(stack);
        return bar ? bar->text() : QString();
    }

    // A picture of the page for a look when asked for: ORVANTA_REPORT_SAMPLES=<folder>.
    void keepPicture(const char* name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            QCoreApplication::processEvents();
            window.grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }

    QWidget window;
    PageStack* stack = nullptr;
};
