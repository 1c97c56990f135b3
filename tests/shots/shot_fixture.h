#pragma once

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "providers/app_state.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "utils/clock.h"

class DatabaseHelper;

// One picture of a page: the rows it needs, the page it opens, and when that page is complete.
struct PageShot {
    const char* name;
    std::function<void(DatabaseHelper&)> seed;
    std::function<QWidget*(AppState&)> open;
    std::function<bool(QWidget*)> ready;
    // What is done on the complete page before the picture, as entering selection.
    std::function<void(QWidget*)> prepare = {};
};

inline void PrintTo(const PageShot& shot, std::ostream* out)
{
    *out << shot.name;
}

// A page that reads its rows is complete once it is no longer loading.
template <typename Screen>
std::function<bool(QWidget*)> pageLoaded()
{
    return [](QWidget* page) { return !static_cast<Screen*>(page)->isLoading(); };
}

// The pictures of screens at 1280×720, taken the same way by every screenshot program: a fixed
// day, a steady caret, and the page drawn once it is complete and its slides have ended.
class ShotFixture : public AppStatePageFixture {
public:
    static constexpr qint64 kDayMs = 86'400'000;

    // Noon of the day the pictures are taken, so that colours by nearness of a date hold all day.
    static qint64 today()
    {
        return QDateTime(QDate::currentDate(), QTime(12, 0)).toMSecsSinceEpoch();
    }
    static qint64 inDays(int days) { return today() + qint64(days) * kDayMs; }

protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        Clock::setSourceForTesting([] { return today(); });
        // A steady caret: the same picture whenever it is taken.
        QApplication::setCursorFlashTime(0);
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    void TearDown() override
    {
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    // Seeds the rows of `shot`, reads the app state, and takes the picture of its page.
    void take(const PageShot& shot)
    {
        shot.seed(db());
        QCoro::waitFor(state->load());
        take(shot.open(*state), shot.name, shot.ready, shot.prepare);
    }

    // Shows `page`, waits until `ready`, does `prepare`, and saves the window as <name>.png in
    // the folder ORVANTA_SCREENSHOT_DIR names.
    void take(QWidget* page, const char* name, const std::function<bool(QWidget*)>& ready,
              const std::function<void(QWidget*)>& prepare)
    {
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
        ASSERT_FALSE(folder.isEmpty()) << "ORVANTA_SCREENSHOT_DIR names the folder of the pictures";
        push(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(page); })) << name;
        if (prepare) {
            prepare(page);
        }
        // Lets slides and fades end, and posted layouts settle.
        QTest::qWait(500);
        QDir().mkpath(folder);
        ASSERT_TRUE(window.grab().save(
            QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
    }
};
