#pragma once

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <functional>
#include <type_traits>
#include <ostream>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "utils/clock.h"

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

    // A window of its own (a dialog, a sheet) at the size it takes: shown, `prepare` done, left
    // `settleMs` to settle, and saved as <fileName>.png.
    template <typename Window>
    static void takeWindow(Window* own, const QString& fileName,
                           const std::function<void(std::type_identity_t<Window>*)>& prepare = {},
                           int settleMs = 300)
    {
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
        ASSERT_FALSE(folder.isEmpty()) << "ORVANTA_SCREENSHOT_DIR names the folder of the pictures";
        own->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(own));
        if (prepare) {
            prepare(own);
        }
        QTest::qWait(settleMs);
        QDir().mkpath(folder);
        ASSERT_TRUE(own->grab().save(QDir(folder).filePath(fileName + QStringLiteral(".png"))));
    }
};

// One picture of a page on this machine's database: the rows it needs, the page it opens and
// when that page is complete.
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

// Complete once the screen's first read has ended.
template <typename Screen>
std::function<bool(QWidget*)> loaded()
{
    return [](QWidget* page) { return !static_cast<Screen*>(page)->isLoading(); };
}

// The pictures of a table of PageShot: each seeds its rows, loads the app state and takes its
// page.
class PageShots : public ShotFixture, public ::testing::WithParamInterface<PageShot> {
protected:
    void takeShot()
    {
        const PageShot& shot = GetParam();
        shot.seed(db());
        QCoro::waitFor(state->load());
        take(shot.open(*state), shot.name, shot.ready, shot.prepare);
    }
};
