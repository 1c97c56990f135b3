/*
 * Gives the waybill tests their steps: store persons and waybills, open the list or the editor,
 * and compare the numbers shown with those stored. Both open methods load the state before
 * building the page, so records it should start with are stored first.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QListView>
#include <QTest>

#include "screens/shell/screen_shot.h"

#include "models/irsaliye.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/irsaliye/irsaliyeler_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "widgets/record_table_model.h"

// The waybill screens over a real AppState and database, pushed on a page stack.
class IrsaliyeFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(560, 900);
        stack->resize(560, 900);
    }
    void TearDown() override
    {
        // The service is reached through static calls, so an undo still pending would outlive the
        // test; it is cancelled before the base class tears down.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    static qint64 dayMs(int year, int month, int day, int hour = 0)
    {
        // Counted in local time, with midnight as the default hour, so the value depends on the
        // machine's time zone.
        return QDateTime(QDate(year, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
    }
    Irsaliye waybill(IrsaliyeYon yon, qint64 personId, qint64 date, const QString& no = {},
                     const QString& icerik = {}, bool faturalandi = false)
    {
        Irsaliye irsaliye(yon, personId, date);
        irsaliye.irsaliyeNo = no;
        irsaliye.icerik = icerik;
        irsaliye.faturalandi = faturalandi;
        return db().trade().insertIrsaliye(irsaliye);
    }

    IrsaliyelerScreen* openList()
    {
        QCoro::waitFor(state->load());
        auto* screen = new IrsaliyelerScreen(*state);
        push(screen);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
        // timeout the page is returned still loading.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    IrsaliyeEditor* openEditor(std::optional<Irsaliye> irsaliye)
    {
        QCoro::waitFor(state->load());
        auto* editor = new IrsaliyeEditor(*state, std::move(irsaliye));
        push(editor);
        // The editor's projects arrive after it is pushed, so tests get it only once they are
        // there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->projectsLoaded(); }));
        return editor;
    }

    // The numbers of the waybills the list shows now, in order.
    static QStringList shownNumbers(const IrsaliyelerScreen* screen)
    {
        QStringList numbers;
        for (const Irsaliye& irsaliye : screen->proxy()->shown()) {
            numbers.append(irsaliye.irsaliyeNo);
        }
        return numbers;
    }
    QStringList storedNumbers()
    {
        QStringList numbers;
        for (const Irsaliye& irsaliye : db().trade().getIrsaliyeler()) {
            numbers.append(irsaliye.irsaliyeNo);
        }
        // Sorted, unlike shownNumbers(), so comparisons do not depend on the database's order.
        numbers.sort();
        return numbers;
    }

    // A picture of the window as a user's 1280×720 screen shows it, when pictures are asked for.
    void shot(const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("ORVANTA_SCREENSHOT_DIR")) {
            return;
        }
        // The new size stays after the picture is taken, so later layout checks would see it.
        window.resize(1280, 720);
        stack->resize(1280, 720);
        saveScreenShot(&window, name);
    }
};
