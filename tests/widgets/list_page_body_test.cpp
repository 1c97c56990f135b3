/*
 * Tests a page body that switches between loading, failure, list and empty state, and a list head
 * that switches between page actions and a bulk selection bar. The first fixture builds a page
 * under one long-lived window, feeds the body reads through a coroutine that yields rows or
 * throws, then asks the stacked widgets which page is current. The second builds a head and a list
 * over a sort and filter proxy, with a shared selection state, and drives them with real mouse
 * clicks. In both, build() may run again within a test; it replaces the widgets and sets the raw
 * pointers anew, so a pointer kept from before it is dead.
 */
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_page_body.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/record_table_model.h"
#include "widgets/selectable_list_head.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"

namespace {

// A coroutine because of its co_return, so the throw does not reach the caller of readOf: it is
// stored in the task and comes out where the task is awaited, as with a real failing read. The
// parameters are taken by value since they must live in the coroutine frame after the call has
// returned.
QCoro::Task<QStringList> readOf(QStringList rows, std::exception_ptr failure)
{
    // A null exception_ptr tests false, so a case that passes nullptr goes on to return its rows,
    // which may be an empty list.
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return rows;
}

// A list page as the screens build one: a head row, then the body with a list and an empty state.
class ListPageBodyTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(640, 480);
        build();
    }
    // A new page in place of the last.
    void build()
    {
        // Null on the first call, where delete does nothing. Later it takes the whole old page
        // with it, so body, header, list and empty dangle until they are set again below.
        delete page;
        // Rows left by the previous case must not decide the state of the new page.
        rows.clear();
        page = new QWidget(&window);
        page->resize(640, 480);
        auto* layout = new QVBoxLayout(page);
        body = new ListPageBody(page, QMargins(16, 8, 16, 80),
                                {QStringLiteral("pageError"), QStringLiteral("error_outline"),
                                 ListRead::Wording::sentence, QStringLiteral("Liste okunamadı")});
        layout->addWidget(body, 1);
        header = new QPushButton(QStringLiteral("Başlık"), body->content());
        body->column()->addWidget(header);
        list = new QListView(body->results());
        list->setObjectName(QStringLiteral("pageList"));
        // Made with the results holder as parent, like the list, then both are handed over
        // together in setResults, which must come before any call to shownResult.
        empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("Kayıt yok"),
                               QStringLiteral("Henüz bir şey yok."), nullptr, body->results());
        empty->setObjectName(QStringLiteral("pageEmpty"));
        body->setResults(list, empty);
        window.show();
    }

    // One read into the body, then the state for the rows read.
    void read(QCoro::Task<QStringList> task)
    {
        // waitFor runs an event loop until the task ends, so the caller can check the page
        // straight afterwards. The callback stores the rows that showResults then judges. The
        // result must be true after a failed read too, since the failure cases pass through here
        // as well.
        const bool shown =
            QCoro::waitFor(body->read()->run(QPointer<QWidget>(page), std::move(task),
                                             [this](QStringList read) { rows = std::move(read); }));
        ASSERT_TRUE(shown);
        // Called after a failed read as well, so the failure cases also check that this call does
        // not put the results in place of the error page.
        body->showResults(!rows.isEmpty());
    }
    QString shownPage() const { return body->currentWidget()->objectName(); }
    // Goes through the list's parent, which has to be the QStackedWidget that holds both list and
    // empty state; with another parent the cast would give null.
    QWidget* shownResult() const
    {
        return qobject_cast<QStackedWidget*>(list->parentWidget())->currentWidget();
    }
    // findChildren searches the whole subtree and does not look at visibility, so hidden labels
    // are found too. Callers pass the current page to keep the search to what is shown.
    QStringList texts(QWidget* of) const
    {
        QStringList found;
        for (const QLabel* label : of->findChildren<QLabel*>()) {
            found.append(label->text());
        }
        return found;
    }

    QWidget window;
    // Does not own the page, the window does. It turns null when the page is deleted, which makes
    // it fit as the guard handed to a read.
    QPointer<QWidget> page;
    ListPageBody* body = nullptr;
    QPushButton* header = nullptr;
    QListView* list = nullptr;
    EmptyState* empty = nullptr;
    QStringList rows;
};

TEST_F(ListPageBodyTest, TheSpinnerThenTheFailureOrTheListOrTheEmptyState)
{
    // One exception object shared by the cases; its text is what errorText() and a label on the
    // failure page must give back, beside the fixed heading set in build().
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Erişim yok (403)")));
    enum class Shows { list, empty, failure };
    // Each case reads these in turn; the last read decides what shows.
    struct Case {
        const char* label;
        std::vector<std::pair<QStringList, std::exception_ptr>> reads;
        Shows shows;
    };
    const Case cases[] = {
        {"rows", {{{"a", "b"}, nullptr}}, Shows::list},
        {"no rows", {{{}, nullptr}}, Shows::empty},
        {"failed first", {{{}, refused}}, Shows::failure},
        {"failed after rows", {{{"a"}, nullptr}, {{}, refused}}, Shows::failure},
        {"rows after a failure", {{{}, refused}, {{"a"}, nullptr}}, Shows::list},
        {"no rows after rows", {{{"a"}, nullptr}, {{}, nullptr}}, Shows::empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        build();
        // shownPage() compares object names, so the content page needs one of its own to be told
        // from the loading and error pages.
        body->content()->setObjectName(QStringLiteral("content"));
        // Reporting no rows before the first read must leave the spinner up: an empty state here
        // would claim there is nothing while nothing has been read.
        body->showResults(false);
        EXPECT_TRUE(body->isLoading());
        EXPECT_FALSE(body->isReady());
        EXPECT_EQ(shownPage(), QStringLiteral("loadingPage"));

        for (const auto& [read, failure] : c.reads) {
            // The loop variable named read hides the method, hence this->. readOf copies its
            // arguments, so the case table stays as it was.
            this->read(readOf(read, failure));
        }
        EXPECT_FALSE(body->isLoading());
        if (c.shows == Shows::failure) {
            EXPECT_EQ(shownPage(), QStringLiteral("pageError"));
            EXPECT_FALSE(body->isReady());
            EXPECT_EQ(body->errorText(), QStringLiteral("Erişim yok (403)"));
            EXPECT_TRUE(texts(body->currentWidget()).contains(QStringLiteral("Liste okunamadı")));
            EXPECT_TRUE(texts(body->currentWidget()).contains(QStringLiteral("Erişim yok (403)")));
        } else {
            EXPECT_EQ(shownPage(), QStringLiteral("content"));
            EXPECT_TRUE(body->isReady());
            EXPECT_TRUE(body->errorText().isEmpty());
            // A list and an empty state are unrelated pointer types to the conditional operator,
            // so one side is cast to their common base.
            EXPECT_EQ(shownResult(), c.shows == Shows::list ? static_cast<QWidget*>(list) : empty);
        }
    }
}

TEST_F(ListPageBodyTest, WhatThePageAddsComesAboveTheResultsAndBeforeThemInTheTabOrder)
{
    QVBoxLayout* column = body->column();
    EXPECT_EQ(column->contentsMargins(), QMargins(16, 8, 16, 80));
    EXPECT_EQ(column->indexOf(header), 0);
    EXPECT_EQ(column->indexOf(list->parentWidget()), 1);
    // The results take the spare height, while the header at index 0 keeps to its own.
    EXPECT_EQ(column->stretch(1), 1);
    EXPECT_GE(body->indexOf(body->content()), 0);

    bool headerFirst = false;
    // The focus chain is a ring, so the walk ends on returning to its start. The first of header
    // or list that it meets settles the order; if it meets neither, headerFirst stays false and
    // the test fails.
    for (QWidget* next = body->content()->nextInFocusChain(); next != body->content();
         next = next->nextInFocusChain()) {
        if (next == header || next == list) {
            headerFirst = next == header;
            break;
        }
    }
    EXPECT_TRUE(headerFirst);
}

TEST_F(ListPageBodyTest, TheAddButtonKeepsToTheBottomRightCornerAboveThePage)
{
    EXPECT_EQ(body->fab(), nullptr);
    body->placeFab();  // none yet: nothing to move

    FloatingActionButton* fab =
        body->addFab(QStringLiteral("Kayıt Ekle"), QStringLiteral("pageAddFab"));
    EXPECT_EQ(fab, body->fab());
    EXPECT_EQ(fab->parentWidget(), page);
    EXPECT_EQ(fab->objectName(), QStringLiteral("pageAddFab"));
    EXPECT_EQ(fab->text(), QStringLiteral("Kayıt Ekle"));

    const QSize sizes[] = {{1280, 720}, {480, 700}, {900, 400}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        page->resize(size);
        QCoreApplication::processEvents();
        // QRect::right() is left + width - 1, hence the + 1, and bottom() works alike. On a
        // 1280x720 page the button's edges must lie at 1256 and 696, 24 pixels in from each side.
        EXPECT_EQ(fab->geometry().right() + 1, size.width() - 24);
        EXPECT_EQ(fab->geometry().bottom() + 1, size.height() - 24);
    }

    // A child the page makes later would cover the button until it is placed again.
    auto* later = new QWidget(page);
    later->show();
    // Child widgets are listed in stacking order with the last on top. This first proves that the
    // new child does lie over the button, so the check after placeFab() means something.
    EXPECT_EQ(page->children().last(), later);
    body->placeFab();
    EXPECT_EQ(page->children().last(), fab);
}

TEST_F(ListPageBodyTest, EveryChangeOfTheRowsRefreshes)
{
    QStandardItemModel source;
    for (const char* name : {"c", "a", "b"}) {
        source.appendRow(new QStandardItem(QString::fromLatin1(name)));
    }
    QSortFilterProxyModel shown;
    shown.setSourceModel(&source);
    int refreshes = 0;
    QObject context;
    ListPageBody::refreshOn(&shown, &context, [&refreshes] { ++refreshes; });

    struct Case {
        const char* label;
        std::function<void()> change;
    };
    // The cases share the models and run in order, each on what the last one left: c, a, b gains
    // d, loses c, is sorted as a, b, d, is filtered to a, then cleared. The check is for at least
    // one refresh, as one change may send several signals.
    const Case cases[] = {
        {"added", [&] { source.appendRow(new QStandardItem(QStringLiteral("d"))); }},
        {"removed", [&] { source.removeRow(0); }},
        {"sorted", [&] { shown.sort(0); }},
        {"filtered", [&] { shown.setFilterFixedString(QStringLiteral("a")); }},
        {"reset", [&] { source.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        refreshes = 0;
        c.change();
        EXPECT_GE(refreshes, 1);
    }
    // Changed data alone leaves the rows as they are.
    source.appendRow(new QStandardItem(QStringLiteral("e")));
    refreshes = 0;
    source.item(0)->setText(QStringLiteral("f"));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ListPageBodyTest, TheEmptyStatesFirstButtonIsAFilledAddButton)
{
    // The button is made without a parent here, so the test has to own it.
    std::unique_ptr<QPushButton> first(
        ListPageBody::firstButton(QStringLiteral("İlk kaydı ekle"), QStringLiteral("firstButton")));
    EXPECT_EQ(first->text(), QStringLiteral("İlk kaydı ekle"));
    EXPECT_EQ(first->objectName(), QStringLiteral("firstButton"));
    EXPECT_EQ(first->property("variant").toString(), QStringLiteral("filled"));
    EXPECT_FALSE(first->icon().isNull());
}

// The id may be absent, but build() gives one to each record, which the tap test relies on when it
// dereferences it.
struct Rec {
    std::optional<qint64> id;
    QString name;
};

// A list with bulk selection under each shape of head, over a filter that hides some records.
class SelectableListHeadTest : public UiTestEnvironment {
protected:
    // There is no SetUp, so a test must call this before it touches any member. The widgets and
    // models hang on the window, and assigning a new window deletes the previous set.
    void build(SelectableListHead::Shape shape, bool selectable = true)
    {
        window = std::make_unique<QWidget>();
        window->resize(640, 480);
        layout = new QVBoxLayout(window.get());
        selection = new SelectionState(window.get());
        model = new RecordTableModel<Rec>(
            {{QStringLiteral("Ad"), [](const Rec& r) { return r.name; }}}, window.get());
        model->setRows({{1, QStringLiteral("elma")},
                        {2, QStringLiteral("armut")},
                        {3, QStringLiteral("erik")},
                        {4, QStringLiteral("ayva")}});
        shown = new QSortFilterProxyModel(window.get());
        shown->setSourceModel(model);
        // The selection goes in twice: always as the state the head works with, and in the options
        // only when the list is selectable. With null there, the head has no select button. It
        // gets the proxy, not the source model, so it sees the filtered rows.
        head = new SelectableListHead(window.get(), layout, selection, QStringLiteral("Meyveler"),
                                      {QStringLiteral("fruit"),
                                       {QStringLiteral("Ada göre")},
                                       selectable ? selection : nullptr,
                                       true},
                                      shown, shape);
        list = new QListView(window.get());
        list->setModel(shown);
        layout->addWidget(list, 1);
        window->show();
        // Lets pending layout and show events run, so that visibility and row rectangles are
        // settled before a test reads them.
        QCoreApplication::processEvents();
    }
    QToolButton* selectButton() const { return head->actions()->selectButton(); }
    // The row counts in the proxy, as sorted and filtered, not in the source model. The click goes
    // to the viewport because an item view takes its mouse events there and visualRect() is in its
    // coordinates.
    void clickRow(int row)
    {
        const QRect rect = list->visualRect(shown->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    SelectionState* selection = nullptr;
    RecordTableModel<Rec>* model = nullptr;
    QSortFilterProxyModel* shown = nullptr;
    SelectableListHead* head = nullptr;
    QListView* list = nullptr;
};

TEST_F(SelectableListHeadTest, EachShapePlacesTheBarAndHidesWhatItHidesWhileSelecting)
{
    using Shape = SelectableListHead::Shape;
    struct Case {
        const char* label;
        Shape shape;
        bool barFirst;
        QMargins barMargins;
        // The subtitle stays while selecting.
        bool subtitleStays;
    };
    const Case cases[] = {
        {"bar replaces row", Shape::barReplacesRow, true, QMargins(), false},
        {"bar under row", Shape::barUnderRow, false, QMargins(8, 0, 16, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        build(c.shape);
        auto* subtitle = window->findChild<ModuleSubtitleBar*>();
        ASSERT_NE(subtitle, nullptr);
        const int barAt = layout->indexOf(head->bar());
        EXPECT_EQ(barAt, c.barFirst ? 0 : 1);
        // The margins are part of the expectation only for the bar under the row; the value in the
        // other case is a filler that is not compared.
        if (c.shape == Shape::barUnderRow) {
            EXPECT_EQ(head->bar()->contentsMargins(), c.barMargins);
        }

        head->refresh(true);
        EXPECT_TRUE(head->actions()->isVisible());
        EXPECT_TRUE(subtitle->isVisible());
        EXPECT_FALSE(head->bar()->isVisible());
        EXPECT_TRUE(selectButton()->isEnabled());

        // The head is refreshed after each change of the selection mode, before its parts are
        // checked.
        selection->setActive(true);
        head->refresh(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(head->actions()->isVisible());
        EXPECT_EQ(subtitle->isVisible(), c.subtitleStays);
        EXPECT_TRUE(head->bar()->isVisible());

        selection->setActive(false);
        // With false the actions stay visible and only the select button is disabled, unlike the
        // second argument below, which hides the actions altogether.
        head->refresh(false);
        EXPECT_TRUE(head->actions()->isVisible());
        EXPECT_FALSE(selectButton()->isEnabled());
        // Not offered (a failed read): the actions go whatever the selection.
        head->refresh(true, false);
        EXPECT_FALSE(head->actions()->isVisible());
    }
}

TEST_F(SelectableListHeadTest, SelectAllTicksJustTheShownRowsInEitherShape)
{
    using Shape = SelectableListHead::Shape;
    struct Case {
        const char* label;
        Shape shape;
    };
    const Case cases[] = {
        {"bar replaces the row", Shape::barReplacesRow},
        {"bar under the row", Shape::barUnderRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        build(c.shape);
        // "elma" is ticked, then the filter shows the names with an "a" in front: the hidden
        // tick is dropped.
        selection->setActive(true);
        selection->toggle(1);
        // The anchor matters: "elma" also contains an "a" and would stay visible without it. With
        // it, only armut (2) and ayva (4) are left, so the tick on 1 must be gone from the result.
        shown->setFilterRegularExpression(QRegularExpression(QStringLiteral("^a")));
        auto* all = findIn<QPushButton>(head->bar(), "selectAllButton");
        ASSERT_NE(all, nullptr);
        QTest::mouseClick(all, Qt::LeftButton);
        EXPECT_EQ(selection->selected(), (QSet<qint64>{2, 4}));
    }
}

TEST_F(SelectableListHeadTest, ATapTicksWhileSelectingElseOpens)
{
    build(SelectableListHead::Shape::barReplacesRow);
    QList<qint64> opened;
    // The list shows the proxy but the records come from the source model, so a tapped row has to
    // be mapped. After the sort, row 1 is ayva with id 4; the same row number in the source would
    // be armut with id 2.
    head->tapSelectsOrOpens(list, model, [&opened](const Rec& rec) { opened.append(*rec.id); });
    shown->sort(0);  // armut, ayva, elma, erik

    clickRow(1);
    EXPECT_EQ(opened, (QList<qint64>{4}));
    EXPECT_TRUE(selection->selected().isEmpty());

    selection->setActive(true);
    // Row 2 is elma (1) and row 0 is armut (2), giving {1, 2}. The second click on row 2 below
    // takes elma out again, and nothing more is opened in this mode.
    clickRow(2);
    clickRow(0);
    EXPECT_EQ(opened, (QList<qint64>{4}));
    EXPECT_EQ(selection->selected(), (QSet<qint64>{1, 2}));
    clickRow(2);
    EXPECT_EQ(selection->selected(), (QSet<qint64>{2}));
}

TEST_F(SelectableListHeadTest, AListThatOnlyReadsHasNoSelectButtonToRefresh)
{
    build(SelectableListHead::Shape::barReplacesRow, false);
    EXPECT_EQ(selectButton(), nullptr);
    // refresh() normally sets the enabled state of the select button, so here it must cope with
    // there being none and still show the other actions.
    head->refresh(true);
    EXPECT_TRUE(head->actions()->isVisible());
}

}  // namespace
