/*
 * Tests how a page's reads, run through a StatePageRead, move its LoadingStack between the
 * spinner, the content, the error page and another widget. The fixture loads the state, builds the
 * page and counts reload requests in `reloads` without reading. A test starts reads with start(),
 * finishes them through their promises with end() in the order it wants, then calls settle()
 * before checking results. A delivered value lands in `shown`, while current() names the visible
 * child.
 */
#include <QFuture>
#include <QLabel>
#include <QPushButton>
#include <QPromise>
#include <QTest>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QCoroTask>

#include "screens/settings/app_state_page_fixture.h"
#include "utils/app_error.h"
#include "widgets/loading_stack.h"
#include "widgets/state_page_read.h"

namespace {

// A page of the state's lists on the real AppState: each read waits for a promise the test
// keeps, so the order in which reads end is the test's.
class StatePageReadTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the state loaded below comes from it.
        AppStatePageFixture::SetUp();
        QCoro::waitFor(state->load());
        page = new QWidget;
        body = new LoadingStack(page);
        content = new QLabel(QStringLiteral("içerik"), body);
        content->setObjectName(QStringLiteral("content"));
        body->addWidget(content);
        read = new StatePageRead(*state, page, body, QStringLiteral("pageError"),
                                 [this] { ++reloads; });
        push(page);
    }

    // Starts a read that ends when the returned promise does, failing when `fails`.
    std::shared_ptr<QPromise<int>> start(bool fails = false)
    {
        // Shared between the test and the caller's handle, so the promise can be finished after
        // this method has returned.
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        const QFuture<int> future = promise->future();
        tasks.push_back(read->run<int>(
            [future, fails]() -> QCoro::Task<int> {
                const int value = co_await future;
                // Checked after the wait, so a failing read also stays underway until end() is
                // called; the value passed then is discarded.
                if (fails) {
                    throw AppError(QStringLiteral("Okunamadı"));
                }
                co_return value;
            },
            [this](int value) { shown = value; }, content, true));
        return promise;
    }
    static void end(QPromise<int>& promise, int value)
    {
        // The result goes in before finish(), since a finished promise takes no more results and
        // the awaiting read would find none.
        promise.addResult(value);
        promise.finish();
    }
    void settle()
    {
        // Call this once the promises have been ended: waitFor blocks until the task is done, and
        // a read still waiting for its promise can hold it there.
        for (QCoro::Task<bool>& task : tasks) {
            QCoro::waitFor(std::move(task));
        }
        tasks.clear();
    }
    QString current() const { return body->currentWidget()->objectName(); }

    QWidget* page = nullptr;
    LoadingStack* body = nullptr;
    QLabel* content = nullptr;
    StatePageRead* read = nullptr;
    std::vector<QCoro::Task<bool>> tasks;
    // Empty until a read delivers, which tells a dropped or failed read from one that gave 0.
    std::optional<int> shown;
    int reloads = 0;
};

TEST_F(StatePageReadTest, TheNewestReadAloneIsTaken)
{
    auto older = start();
    EXPECT_TRUE(read->isLoading());
    EXPECT_EQ(current(), QStringLiteral("loadingPage"));
    auto newer = start();
    // The newer read delivers 2 first; the older one's 1 arrives afterwards and must not overwrite
    // it.
    end(*newer, 2);
    end(*older, 1);
    settle();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(read->isLoading());
    EXPECT_EQ(current(), QStringLiteral("content"));
}

TEST_F(StatePageReadTest, AFailureTakesThePageUntilAReadWorks)
{
    auto failing = start(true);
    end(*failing, 0);
    settle();
    EXPECT_FALSE(shown.has_value());
    EXPECT_FALSE(read->isLoading());
    EXPECT_EQ(current(), QStringLiteral("pageError"));
    EXPECT_EQ(read->errorText(), QStringLiteral("Okunamadı"));

    // Its "Tekrar Dene" shows the spinner and reads again.
    auto* retry = body->findChild<QPushButton*>(QStringLiteral("pageErrorRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    const int before = reloads;
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloads == before + 1; }, 1000));
    EXPECT_EQ(current(), QStringLiteral("loadingPage"));

    // The reload callback just counts, so the spinner stays until the test itself starts the read
    // that the retry asked for.
    auto working = start();
    end(*working, 3);
    settle();
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(read->errorText().isEmpty());
    EXPECT_FALSE(body->hasFailed());
    EXPECT_EQ(current(), QStringLiteral("content"));
}

TEST_F(StatePageReadTest, ShowingSomethingElseDropsTheReadUnderway)
{
    auto pending = start();
    auto* hint = new QLabel(QStringLiteral("ipucu"), body);
    hint->setObjectName(QStringLiteral("hint"));
    body->addWidget(hint);
    read->showInstead(hint);
    // The read still completes with 4 after the hint took its place, so an empty `shown` proves
    // the result was discarded.
    end(*pending, 4);
    settle();
    EXPECT_FALSE(shown.has_value());
    EXPECT_FALSE(read->isLoading());
    EXPECT_EQ(current(), QStringLiteral("hint"));
}

// The page reads again after a change of the state and when shown again, not on its first
// showing nor while a read is underway.
TEST_F(StatePageReadTest, AChangeOfTheStateOrAShowingAgainReadsAgain)
{
    auto first = start();
    EXPECT_EQ(reloads, 0);
    page->hide();
    page->show();
    EXPECT_EQ(reloads, 0) << "a read is underway";
    end(*first, 1);
    settle();

    // The counts go from 0 to 1 here and to 2 at the next showing, each checked without running
    // the event loop, so the reload has to be requested synchronously.
    emit state->changed();
    EXPECT_EQ(reloads, 1);
    page->hide();
    page->show();
    EXPECT_EQ(reloads, 2);
}

}  // namespace
