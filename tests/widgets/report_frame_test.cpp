#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "operations/data_changes.h"
#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/report_frame.h"
#include "widgets/snack_bar.h"

namespace {

// A read that ends with `value`, or with `failure` when it is set, after a short wait unless
// it is `instant`.
QCoro::Task<int> figuresOf(int value, std::exception_ptr failure, bool instant = false)
{
    if (!instant) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return value;
}

// A report page on the frame: each read takes the next planned outcome.
class ReportFrameTest : public UiTestEnvironment {
protected:
    void build(ReportFrame::Options options)
    {
        window.resize(400, 300);
        page = new QWidget(&window);
        page->resize(400, 300);
        frame = new ReportFrame(std::move(options), page);
        content = new QWidget(frame);
        content->setObjectName(QStringLiteral("figures"));
        frame->setContent(content);
        frame->start([this] { return load(); });
        // A page made after the window was first shown is not shown with it.
        page->show();
        window.show();
    }
    QCoro::Task<> load()
    {
        co_await frame->read<int>(
            [this] {
                ++fetched;
                const std::exception_ptr failure = plan.isEmpty() ? nullptr : plan.takeFirst();
                return figuresOf(fetched, failure, instant);
            },
            [this](int value) { shown = value; });
    }
    // Clicks "Yenile" and waits for the read it starts.
    bool refreshOnce()
    {
        QSignalSpy loaded(frame, &ReportFrame::loaded);
        QTest::mouseClick(frame->refreshButton(), Qt::LeftButton);
        return QTest::qWaitFor([&] { return loaded.count() == 1; });
    }
    QString currentName() const { return frame->currentWidget()->objectName(); }
    QString snack() const
    {
        const SnackBar* bar = SnackBar::current(frame);
        return bar ? bar->text() : QString();
    }

    QWidget window;
    QWidget* page = nullptr;
    ReportFrame* frame = nullptr;
    QWidget* content = nullptr;
    QList<std::exception_ptr> plan;
    int fetched = 0;
    // Reads end without waiting: within the call that starts them.
    bool instant = false;
    std::optional<int> shown;
};

const auto kRefused = std::make_exception_ptr(AppError(QStringLiteral("Erişim yok (403)")));
const auto kGone = std::make_exception_ptr(AppError(QStringLiteral("Sunucu kapalı")));

// Reads fail, fail, succeed, fail: what the page shows after each under each later rule.
TEST_F(ReportFrameTest, EachLaterRuleShowsTheFailuresAsItSays)
{
    struct Step {
        QString page;
        QString snack;
    };
    struct Case {
        const char* label;
        ListRead::Later later;
        Step steps[4];
    };
    const Case cases[] = {
        {"snack over the figures",
         ListRead::Later::snackOverContent,
         {{"rError", ""}, {"rError", ""}, {"figures", ""}, {"figures", "Sunucu kapalı"}}},
        {"failure page",
         ListRead::Later::failurePage,
         {{"rError", ""}, {"rError", ""}, {"figures", ""}, {"rError", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        plan = {kRefused, kGone, nullptr, kGone};
        fetched = 0;
        shown.reset();
        build({.name = QStringLiteral("r"), .later = c.later});
        EXPECT_EQ(currentName(), QStringLiteral("loadingPage"));
        EXPECT_TRUE(frame->isLoading());
        QSignalSpy loaded(frame, &ReportFrame::loaded);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            if (step > 0) {
                ASSERT_TRUE(refreshOnce());
            }
            EXPECT_FALSE(frame->isLoading());
            EXPECT_EQ(currentName(), c.steps[step].page);
            EXPECT_EQ(snack(), c.steps[step].snack);
            EXPECT_TRUE(frame->refreshButton()->isEnabled());
        }
        // The figures of the one good read stay, whatever came after.
        EXPECT_EQ(shown, 3);
        EXPECT_EQ(frame->errorText().isEmpty(), c.later != ListRead::Later::failurePage);
        if (SnackBar* bar = SnackBar::current(frame)) {
            bar->dismiss();
        }
        delete page;
    }
}

TEST_F(ReportFrameTest, OneReadRunsAtATimeWithTheButtonResting)
{
    build({.name = QStringLiteral("r")});
    QSignalSpy loaded(frame, &ReportFrame::loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));
    EXPECT_EQ(frame->refreshButton()->objectName(), QStringLiteral("rRefresh"));
    EXPECT_EQ(frame->refreshButton()->toolTip(), QStringLiteral("Yenile"));

    load();
    EXPECT_TRUE(frame->isReading());
    EXPECT_FALSE(frame->refreshButton()->isEnabled());
    // Asked again meanwhile, twice: never two fetches at once, but one more after the running
    // one (which may have begun before what was asked for), and loaded() only after it.
    load();
    load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 2; }));
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(frame->isReading());
    QTest::qWait(20);
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(loaded.count(), 2);
}

// A write announced while a read runs is read after it: the running read may have begun before
// the write was stored, so its figures alone would stay behind.
TEST_F(ReportFrameTest, AWriteAnnouncedDuringAReadIsReadAfterIt)
{
    build({.name = QStringLiteral("r")});
    frame->reloadOnChanges({QStringLiteral("cash_entries")});
    QSignalSpy loaded(frame, &ReportFrame::loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));
    frame->refreshButton()->click();
    ASSERT_TRUE(frame->isReading());
    emit DataChanges::instance().changed({QStringLiteral("cash_entries")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 2; }));
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(shown, 3);
}

// A later read, started by "Yenile" or by the page itself, shows the spinner in the figures'
// place only where the options ask for it.
TEST_F(ReportFrameTest, TheSpinnerTakesTheFiguresPlaceOnlyForTheReadsAskedFor)
{
    struct Case {
        const char* label;
        bool onRefresh;
        bool onEachRead;
        bool byButton;
        bool spinner;
    };
    const Case cases[] = {
        {"Yenile, no spinner", false, false, true, false},
        {"Yenile, spinner on refresh", true, false, true, true},
        {"page's read, spinner on refresh", true, false, false, false},
        {"Yenile, spinner on each read", false, true, true, true},
        {"page's read, spinner on each read", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fetched = 0;
        plan = {nullptr, kGone};
        build({.name = QStringLiteral("r"),
               .later = ListRead::Later::failurePage,
               .spinnerOnRefresh = c.onRefresh,
               .spinnerOnEachRead = c.onEachRead});
        QSignalSpy loaded(frame, &ReportFrame::loaded);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));
        // The second read fails; the third, through the same way, reads well again.
        for (const int read : {2, 3}) {
            SCOPED_TRACE(read);
            if (c.byButton) {
                QTest::mouseClick(frame->refreshButton(), Qt::LeftButton);
            } else {
                load();
            }
            EXPECT_EQ(frame->isLoading(), c.spinner);
            EXPECT_EQ(currentName(), c.spinner   ? QStringLiteral("loadingPage")
                                     : read == 2 ? QStringLiteral("figures")
                                                 : QStringLiteral("rError"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == read; }));
            EXPECT_FALSE(frame->isLoading());
            EXPECT_EQ(currentName(),
                      read == 2 ? QStringLiteral("rError") : QStringLiteral("figures"));
        }
        delete page;
    }
}

TEST_F(ReportFrameTest, F5ReadsAgainWhenTheFrameAsksForIt)
{
    build({.name = QStringLiteral("r"), .refreshKey = true});
    QSignalSpy loaded(frame, &ReportFrame::loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));
    EXPECT_EQ(frame->refreshButton()->toolTip(), QStringLiteral("Yenile (F5)"));
    auto* key = page->findChild<QAction*>(QStringLiteral("rRefreshKey"));
    ASSERT_NE(key, nullptr);
    key->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 2; }));
    EXPECT_EQ(shown, 2);

    // F5 while a read runs (the button rests) is not lost: the running read may have begun
    // before what the user wants to see, so one more follows, and loaded() waits for it.
    frame->refreshButton()->click();
    ASSERT_TRUE(frame->isReading());
    ASSERT_FALSE(frame->refreshButton()->isEnabled());
    key->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 3; }));
    EXPECT_EQ(fetched, 4);
    EXPECT_EQ(shown, 4);
}

// Writes announced in a row read once; and a read that ends while a write's read is still to
// begin does not say loaded(): whoever waits for it would take figures from before that write.
TEST_F(ReportFrameTest, WritesInARowReadOnceAndLoadedWaitsForTheReadAWriteAskedFor)
{
    build({.name = QStringLiteral("r")});
    frame->reloadOnChanges({QStringLiteral("cash_entries")});
    QSignalSpy loaded(frame, &ReportFrame::loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));

    emit DataChanges::instance().changed(
        {QStringLiteral("employees"), QStringLiteral("cash_entries")});
    emit DataChanges::instance().changed({QStringLiteral("cash_entries")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 2; }));
    QTest::qWait(20);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(loaded.count(), 2);

    emit DataChanges::instance().changed({QStringLiteral("cash_entries")});
    instant = true;
    load();
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(loaded.count(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 3; }));
    EXPECT_EQ(fetched, 4);
    EXPECT_EQ(shown, 4);
}

// A write to a shown table reads again; one to another table does not, nor one while hidden
// when asked so, until the page is shown again (a page closed over it, the window back from
// the tray).
TEST_F(ReportFrameTest, AWriteToAShownTableReadsAgain)
{
    struct Case {
        const char* label;
        QStringList tables;
        bool onlyInView;
        QStringList changed;
        bool hidden;
        int fetches;
        int fetchesShownAgain;
    };
    const Case cases[] = {
        {"shown table", {"cash_entries"}, false, {"stock", "cash_entries"}, false, 2, 2},
        {"other table", {"cash_entries"}, false, {"stock"}, false, 1, 1},
        {"any table", {}, false, {"stock"}, false, 2, 2},
        {"hidden, read anyway", {}, false, {"stock"}, true, 2, 2},
        {"hidden, only in view", {}, true, {"stock"}, true, 1, 2},
        {"hidden, only in view, other table", {"cash_entries"}, true, {"stock"}, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fetched = 0;
        build({.name = QStringLiteral("r")});
        frame->reloadOnChanges(c.tables, c.onlyInView);
        QSignalSpy loaded(frame, &ReportFrame::loaded);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }));
        if (c.hidden) {
            frame->hide();
        }
        emit DataChanges::instance().changed(c.changed);
        // The read it starts begins on the next turn of the loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isReading(); }));
        EXPECT_EQ(fetched, c.fetches);
        frame->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isReading(); }));
        EXPECT_EQ(fetched, c.fetchesShownAgain);
        delete page;
    }
}

// A read whose fill shows the figures for an even count and the empty state for an odd one.
QCoro::Task<> readByParity(ReportFrame* frame, int* count)
{
    co_await frame->read<int>([count] { return figuresOf(++*count, nullptr); },
                              [frame](int value) { frame->showFigures(value % 2 == 0); });
}

// A page with nothing to refresh by hand and figures that may be empty: no "Yenile" anywhere,
// and each read shows the figures or the empty state as its fill says, inside the margins.
TEST_F(ReportFrameTest, APageWithoutYenileShowsItsFiguresOrItsEmptyState)
{
    window.resize(400, 300);
    page = new QWidget(&window);
    page->resize(400, 300);
    frame = new ReportFrame({.name = QStringLiteral("r"), .refreshButton = false}, page);
    auto* figures = new QLabel(QStringLiteral("12"), frame);
    auto* empty = new QLabel(QStringLiteral("Henüz veri yok"), frame);
    frame->setContent(figures, empty, {16, 8, 16, 8});
    frame->reloadOnChanges({QStringLiteral("servis_talepleri")});
    frame->start([this] { return readByParity(frame, &fetched); });
    window.show();

    EXPECT_EQ(frame->refreshButton(), nullptr);
    EXPECT_EQ(page->findChild<QToolButton*>(), nullptr);
    // The first read on start, each later one after a change.
    const QLabel* shownAt[] = {empty, figures, empty};
    for (int read = 1; read <= 3; ++read) {
        SCOPED_TRACE(read);
        if (read > 1) {
            emit DataChanges::instance().changed({QStringLiteral("servis_talepleri")});
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetched == read && !frame->isReading(); }));
        EXPECT_TRUE(shownAt[read - 1]->isVisible());
        EXPECT_FALSE((shownAt[read - 1] == empty ? figures : empty)->isVisible());
    }
    EXPECT_EQ(figures->parentWidget()->parentWidget()->layout()->contentsMargins(),
              QMargins(16, 8, 16, 8));
}

}  // namespace
