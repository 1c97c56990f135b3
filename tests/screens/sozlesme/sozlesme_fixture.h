/*
 * Opens the contract pages on the base fixture's page stack and database, with the clock held at
 * one moment so that dates relative to it come out the same on each run. Tests insert persons and
 * contracts first and then call an opener, which loads the state, pushes the page and waits until
 * its data is there. The remaining helpers read back titles, as shown or as stored, and take
 * pictures.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QListView>
#include <QTest>

#include <optional>

#include "screens/shell/screen_shot.h"

#include "models/sozlesme.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/sozlesme/sozlesmeler_screen.h"
#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "widgets/record_table_model.h"

// The contract screens over a real AppState and database, pushed on a page stack, with the
// program's clock set to noon of 15 June 2026.
class SozlesmeFixture : public AppStatePageFixture {
protected:
    static constexpr qint64 kDayMs = 86'400'000;

    void SetUp() override
    {
        // The base comes first because it provides the window and the stack resized below.
        AppStatePageFixture::SetUp();
        window.resize(560, 900);
        stack->resize(560, 900);
        clock.emplace(now());
    }
    // Undoes the set-up in reverse: pending deletes, then the clock, then the base.
    void TearDown() override
    {
        // The service is reached through static calls, so a delete still in its grace time could
        // otherwise run on into the next test.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        clock.reset();
        AppStatePageFixture::TearDown();
    }

    // Built in local time, like the midnights the tests compare with.
    static qint64 now() { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)).toMSecsSinceEpoch(); }
    // `days` from the fixed now; none stays none.
    static std::optional<qint64> inDays(std::optional<int> days)
    {
        // `inDays(-1)` is noon of 14 June 2026; negative days lie in the past.
        return days ? std::optional<qint64>(now() + qint64(*days) * kDayMs) : std::nullopt;
    }
    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // The start lies 100 days back, so even an end ten days ago comes after it. Left-out days give
    // a contract without that date.
    Sozlesme contract(const QString& title, std::optional<int> endDays = {},
                      std::optional<int> renewalDays = {}, SozlesmeTuru tur = SozlesmeTuru::musteri)
    {
        Sozlesme sozlesme(title, tur);
        sozlesme.startDate = now() - 100 * kDayMs;
        sozlesme.endDate = inDays(endDays);
        sozlesme.renewalDate = inDays(renewalDays);
        return db().site().insertSozlesme(sozlesme);
    }

    SozlesmelerScreen* openList()
    {
        QCoro::waitFor(state->load());
        auto* screen = new SozlesmelerScreen(*state);
        push(screen);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function returning
        // void.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    SozlesmeEditor* openEditor(std::optional<Sozlesme> sozlesme)
    {
        QCoro::waitFor(state->load());
        auto* editor = new SozlesmeEditor(*state, std::move(sozlesme));
        push(editor);
        // Waits for the projects, so no test touches a half-loaded form.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->projectsLoaded(); }));
        return editor;
    }

    // Keeps the list's own order, so sorting can be checked with it.
    static QStringList shownTitles(const SozlesmelerScreen* screen)
    {
        QStringList titles;
        for (const Sozlesme& sozlesme : screen->proxy()->shown()) {
            titles.append(sozlesme.title);
        }
        return titles;
    }
    QStringList storedTitles()
    {
        QStringList titles;
        for (const Sozlesme& sozlesme : db().site().getSozlesmeler()) {
            titles.append(sozlesme.title);
        }
        // Sorted here, so expectations do not depend on the order the database returns.
        titles.sort();
        return titles;
    }

    // A picture of the window as a user's 1280×720 screen shows it, when pictures are asked for.
    void shot(const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("ORVANTA_SCREENSHOT_DIR")) {
            return;
        }
        // The window keeps this size afterwards.
        window.resize(1280, 720);
        stack->resize(1280, 720);
        saveScreenShot(&window, name);
    }

    // Optional so that it can start in SetUp and end in TearDown, before the base goes.
    std::optional<FakeClock> clock;
};
