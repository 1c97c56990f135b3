/*
 * Drives the project list over the local database: deletion with undo, selection, filters,
 * sorting, CSV export, and the way to the editor and the project page. The tests act through
 * buttons, keys and clicks or through the screen's own methods, then compare shownNames, what the
 * list displays, with storedNames, what the database holds. During the grace period of a deletion
 * the two differ on purpose: the row has left the list but is still stored. The fixture's timers
 * are advanced by hand, so that period can be checked to the millisecond.
 */
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/shell/screen_shot.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_fixture.h"
#include "support/save_dialog_answer.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"

namespace {

class ProjectsScreenTest : public ProjectsFixture {
protected:
    // Reads the database and not the list. The names are put in plain string order, not Turkish
    // order, which is enough for the ASCII names compared with it.
    QStringList storedNames()
    {
        QStringList names;
        for (const Project& p : db().projects().getProjects()) {
            names.append(p.name);
        }
        names.sort();
        return names;
    }
};

TEST_F(ProjectsScreenTest, BulkDeletionOfThreeWaitsForGeriAl)
{
    QList<qint64> ids;
    for (const char* name : {"Ada", "Bina", "Cami", "Depo"}) {
        ids.append(*project(QString::fromUtf8(name)).id);
    }
    openList();
    list->selection()->setActive(true);
    for (int i = 0; i < 3; ++i) {
        list->selection()->toggle(ids[i]);
    }
    findIn<QPushButton>(list, "deleteSelectedButton")->click();

    EXPECT_EQ(snack(), QStringLiteral("3 proje silindi"));
    EXPECT_FALSE(list->selection()->isActive());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Depo")});
    // One millisecond before the grace period ends all four rows are still stored, so the deletion
    // has not run yet.
    timers->advance(UndoService::kGraceMs - 1);
    EXPECT_EQ(storedNames().size(), 4);
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownNames(), (QStringList{"Ada", "Bina", "Cami", "Depo"}));
    // Time runs on after the undo to show that the pending deletion was cancelled, and not merely
    // that the rows were put back into the list.
    timers->advance(10'000);
    EXPECT_EQ(storedNames().size(), 4);

    // Not taken back: gone after the grace period, also from a fresh load.
    list->selection()->setActive(true);
    // ids[0] and ids[3] are Ada and Depo, which leaves Bina and Cami.
    list->selection()->toggle(ids[0]);
    list->selection()->toggle(ids[3]);
    findIn<QPushButton>(list, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("2 proje silindi"));
    // Advancing by exactly kGraceMs is enough: the deletion runs at the limit, not one tick after
    // it.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), (QStringList{"Bina", "Cami"}));
    // A reload builds the list from the database again, so a row that had only been hidden would
    // come back here.
    QCoro::waitFor(list->load());
    EXPECT_EQ(shownNames(), (QStringList{"Bina", "Cami"}));
}

TEST_F(ProjectsScreenTest, OneDeletionIsTakenBackOrRunsAfterFourSeconds)
{
    const qint64 villa = *project(QStringLiteral("Villa")).id;
    project(QStringLiteral("Ambar"));
    openList();
    list->swipeDelete(villa);
    EXPECT_EQ(snack(), QStringLiteral("Proje silindi"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Ambar")});
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    // Back in its sorted place, not at the end.
    EXPECT_EQ(shownNames(), (QStringList{"Ambar", "Villa"}));
    timers->advance(10'000);
    EXPECT_EQ(storedNames().size(), 2);

    // The same id can be deleted again after it was taken back, and this time nobody stops it.
    list->swipeDelete(villa);
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Ambar")});
}

TEST_F(ProjectsScreenTest, DeleteOnARowIsTheDesktopsSwipe)
{
    project(QStringLiteral("Villa"));
    openList();
    auto* view = findIn<QListView>(list, "projectList");
    // The Delete key acts on the view's current row, so the row is made current and the view
    // focused first.
    view->setCurrentIndex(view->model()->index(0, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(snack(), QStringLiteral("Proje silindi"));
    EXPECT_TRUE(shownNames().isEmpty());
    // The empty view follows what is shown: the project is still within its grace period, yet the
    // list already counts as empty.
    EXPECT_TRUE(findIn<QWidget>(list, "projectsEmpty")->isVisible());
}

TEST_F(ProjectsScreenTest, SelectAllTakesOnlyTheFilteredStatus)
{
    project(QStringLiteral("Ada"), ProjectStatus::aktif);
    const qint64 waiting = *project(QStringLiteral("Bina"), ProjectStatus::beklemede).id;
    project(QStringLiteral("Cami"), ProjectStatus::tamamlandi);
    openList();
    saveScreenShot(list->window(), QStringLiteral("projects_list"));
    list->chooseStatus(ProjectStatus::beklemede);
    list->selection()->setActive(true);
    findIn<QPushButton>(list, "selectAllButton")->click();
    saveScreenShot(list->window(), QStringLiteral("projects_selecting"));
    // Of the three projects only Bina has the filtered status, so its id is the whole selection;
    // rows hidden by the filter stay out.
    EXPECT_EQ(list->selection()->selected(), QSet<qint64>{waiting});
    // Leaving the mode empties the selection; entering again starts empty.
    list->selection()->setActive(false);
    list->selection()->setActive(true);
    EXPECT_EQ(list->selection()->count(), 0);
}

TEST_F(ProjectsScreenTest, AFilterWithoutMatchesShowsTheEmptyViewUnderTheChips)
{
    project(QStringLiteral("Ada"), ProjectStatus::aktif);
    openList();
    // The one stored project is aktif, so this filter matches nothing although the table is not
    // empty. The empty view must not cover the chips, or the user could not leave the filter
    // again.
    list->chooseStatus(ProjectStatus::iptal);
    auto* empty = findIn<QWidget>(list, "projectsEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(list, "firstProjectButton")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(list, "statusChip_3")->isChecked());
    EXPECT_TRUE(findIn<QPushButton>(list, "statusChip_all")->isVisible());
}

// One sort option: index goes to chooseSort, and name becomes the end of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct SortCase {
    const char* name;
    int index;
    QStringList expected;
};

class ProjectsSortTest : public ProjectsScreenTest,
                         public ::testing::WithParamInterface<SortCase> {};

TEST_P(ProjectsSortTest, OrdersByTheChosenOption)
{
    // The creation times follow neither name nor status, so each option gives its own order.
    // Newest first runs 400, 300, 200, 100. A plain comparison by code point would give Bahçe,
    // Zemin, avlu, Çatı, which the name case rules out.
    project(QStringLiteral("Zemin"), ProjectStatus::beklemede, {}, 300);
    project(QStringLiteral("Çatı"), ProjectStatus::aktif, {}, 100);
    project(QStringLiteral("avlu"), ProjectStatus::aktif, {}, 400);
    project(QStringLiteral("Bahçe"), ProjectStatus::iptal, {}, 200);
    openList();
    list->chooseSort(GetParam().index);
    EXPECT_EQ(shownNames(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sorts, ProjectsSortTest,
    ::testing::Values(SortCase{"byStatus", 0, {"avlu", "Çatı", "Zemin", "Bahçe"}},
                      // The Turkish alphabet: "avlu" among the a's, "Ç" after "B".
                      SortCase{"byName", 1, {"avlu", "Bahçe", "Çatı", "Zemin"}},
                      SortCase{"newestFirst", 2, {"avlu", "Zemin", "Bahçe", "Çatı"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectsScreenTest, TheCsvHoldsEveryLoadedProjectInTheLoadedOrder)
{
    // Has to exist before the export asks where to save. It keeps the requests in asked, which the
    // end of the test examines.
    SaveDialogAnswer answer(homeDir());
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const qint64 gone = person(QStringLiteral("Eski Müşteri"), QStringLiteral("musteri"));
    project(QStringLiteral("Zemin"), ProjectStatus::aktif, customer);
    project(QStringLiteral("Ambar"), ProjectStatus::iptal, gone);
    project(QStringLiteral("Bina"), ProjectStatus::beklemede);
    // The customer is removed after Ambar was linked to it. The export must still write Ambar's
    // row, with the customer column left empty.
    db().persons().deleteEmployee(gone);
    openList();
    list->chooseStatus(ProjectStatus::aktif);
    // Option 1 sorts by name and would put Ambar first, so the expected file shows that the chosen
    // sort did not reach the export.
    list->chooseSort(1);
    ASSERT_EQ(shownNames(), QStringList{QStringLiteral("Zemin")});
    // The filter is lifted for the picture alone and then set again, so the export runs while just
    // one of the three projects is shown.
    list->chooseStatus(std::nullopt);
    keepPicture("projects_list.png");
    list->chooseStatus(ProjectStatus::aktif);

    const QString path = QCoro::waitFor(list->exportCsv());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_Projeler_")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the three-byte UTF-8 byte order mark, by which spreadsheet programs
    // recognise the encoding; mid(3) skips it for the comparison.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The office's order: by status, then name; the filter and the sort leave it alone.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("Proje;Müşteri;Durum\nZemin;Ayşe Demir;Aktif\nBina;;Beklemede\n"
                             "Ambar;;İptal\n"));
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.first().title, QStringLiteral("Projeler"));
}

TEST_F(ProjectsScreenTest, ASavedNewProjectShowsInTheList)
{
    openList();
    EXPECT_TRUE(findIn<QWidget>(list, "projectsEmpty")->isVisible());
    list->openEditor();
    auto* editor = qobject_cast<ProjectEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // The name is typed with two spaces on either side and must be stored without them.
    typeText(findIn<QWidget>(editor, "projectNameField"), QStringLiteral("  Kadıköy Villa  "));
    findIn<QPushButton>(editor, "saveButton")->click();
    // Closing the editor and refreshing the list are separate steps, so each gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames().size() == 1; }));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Kadıköy Villa")});
}

TEST_F(ProjectsScreenTest, ATapOpensTheProjectPage)
{
    project(QStringLiteral("Villa"));
    openList();
    auto* view = findIn<QListView>(list, "projectList");
    // Item views take mouse events on their viewport, and visualRect is given in the viewport's
    // coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    auto* page = qobject_cast<ProjectScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->project().name, QStringLiteral("Villa"));
}

}  // namespace
