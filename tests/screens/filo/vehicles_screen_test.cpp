/*
 * Drives the list of vehicles and machines: its status dots, sorting, type filter, CSV export,
 * selection and deletion with undo. Records are stored through the fixture before openList(),
 * which reads them. A deletion takes the record off the screen at once but out of the store after
 * the grace period, so tests compare `shownNames` with `storedNames` on either side of an advance
 * of `timers`. Filter, sort order and selection are separate states of the screen, and several
 * tests change one to show that the others, or the export, do not follow it.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

#include "screens/shell/screen_shot.h"
#include "screens/filo/filo_fixture.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/filo/vehicle_style.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"
#include "support/db_probe.h"
#include "support/save_dialog_answer.h"
#include "theme/app_theme.h"
#include "widgets/expiry_color.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"

namespace {

class VehiclesScreenTest : public FiloFixture {
protected:
    // The colour at the centre of the status dot of the row's card.
    static QColor dotPixel(QListView* view, int row)
    {
        const QImage image = view->viewport()->grab().toImage();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // visualRect() counts in logical pixels and the grabbed image in device pixels, so the
        // point is scaled before it is looked up. For a row whose right edge is at 399, the dot is
        // at x = 380, which at a ratio of 2 is pixel 760.
        const qreal ratio = image.devicePixelRatio();
        // These distances must match where the card paints its dot; if its layout changes, they
        // have to change with it, or the pixel read is plain surface.
        const QPoint dot(rect.right() - 14 - 5, rect.center().y());
        return image.pixelColor(QPoint(int(dot.x() * ratio), int(dot.y() * ratio)));
    }
};

// Days until either paper runs out, where no value means that no date was entered. An `expected`
// without a value means that the record has no status colour and its card no dot.
struct StatusCase {
    const char* name;
    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
    std::optional<int> inspectionDays;
    std::optional<int> insuranceDays;
    std::optional<QColor> expected;
};

class VehicleStatusTest : public VehiclesScreenTest,
                          public ::testing::WithParamInterface<StatusCase> {};

TEST_P(VehicleStatusTest, TheMoreUrgentPaperColoursTheRecord)
{
    const StatusCase& c = GetParam();
    Vehicle v(QStringLiteral("34 ABC 123"));
    v.inspectionExpiry = inDays(c.inspectionDays);
    v.insuranceExpiry = inDays(c.insuranceDays);
    // The rule is checked first on the record alone, then below on the painted card, so a failure
    // shows whether the rule or the drawing is wrong.
    EXPECT_EQ(VehicleStyle::statusColor(v), c.expected);

    // The card shows it as its dot; without a status the card's own surface shows there.
    fleet().insertVehicle(v);
    VehiclesScreen* list = openList();
    auto* view = findIn<QListView>(list, "vehicleList");
    const QColor pixel = dotPixel(view, 0);
    if (c.expected) {
        EXPECT_EQ(pixel.rgb(), c.expected->rgb());
    } else {
        EXPECT_EQ(pixel.rgb(), AppTheme::current().scheme.surfaceContainerLow.rgb());
    }
}

// The cases cover both papers in both roles. With the inspection in 10 days and the insurance 3
// days past, the past one decides; with 200 and 5 days, the nearer one does. An inspection 40 days
// away has a colour of its own on the vehicle's page but gives no status here.
INSTANTIATE_TEST_SUITE_P(
    Papers, VehicleStatusTest,
    ::testing::Values(
        StatusCase{"inspectionYesterdayInsuranceInAYear", -1, 365, ExpiryColors::kExpired},
        StatusCase{"inspectionInTenDaysNoInsurance", 10, std::nullopt, ExpiryColors::kDueSoon},
        // Red before amber, whichever paper it is.
        StatusCase{"insurancePastInspectionSoon", 10, -3, ExpiryColors::kExpired},
        StatusCase{"insuranceSoonInspectionLater", 200, 5, ExpiryColors::kDueSoon},
        // Green counts as none.
        StatusCase{"bothBeyondThirtyDays", 40, 90, std::nullopt},
        StatusCase{"noDates", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehiclesScreenTest, AVehicleWithoutStatusHasTheBlueGreyBadgeAndItsKindsSymbol)
{
    // No list is opened here: the constant and the symbol names are compared directly, so changing
    // one of them means changing this test too.
    EXPECT_EQ(VehicleStyle::kBlueGrey, QColor(55, 71, 79));
    EXPECT_EQ(VehicleStyle::icon(VehicleType::arac), QStringLiteral("local_shipping"));
    EXPECT_EQ(VehicleStyle::icon(VehicleType::makine), QStringLiteral("construction"));
}

struct SortCase {
    const char* name;
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
    // Handed to chooseSort() as it is, so it must match the screen's order of options.
    int index;
    QStringList expected;
};

class VehicleSortTest : public VehiclesScreenTest,
                        public ::testing::WithParamInterface<SortCase> {};

TEST_P(VehicleSortTest, OrdersByTheChosenOption)
{
    // The names are stored in an order that matches neither expected result, so a sort that did
    // nothing would fail both cases.
    vehicle(QStringLiteral("ali"), VehicleType::arac, 40);
    vehicle(QStringLiteral("Zeki"), VehicleType::makine);
    vehicle(QStringLiteral("Beko"), VehicleType::arac, -2);
    vehicle(QStringLiteral("Çapa"), VehicleType::makine, 5);
    VehiclesScreen* list = openList();
    list->chooseSort(GetParam().index);
    EXPECT_EQ(shownNames(list), GetParam().expected);
}

// Plain comparison by character code would give Beko, Zeki, ali, Çapa. By inspection, the offsets
// -2, 5 and 40 put Beko, Çapa and ali in that order, and Zeki, which has no date, comes last.
INSTANTIATE_TEST_SUITE_P(
    Sorts, VehicleSortTest,
    ::testing::Values(
        // The Turkish alphabet, small letters among the capitals: "Ç" after "B".
        SortCase{"byName", 0, {"ali", "Beko", "Çapa", "Zeki"}},
        // The nearest inspection first; one without a date after every dated one.
        SortCase{"byInspection", 1, {"Beko", "Çapa", "ali", "Zeki"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehiclesScreenTest, TheSubtitleJoinsMakeAndDriver)
{
    const qint64 driver = person(QStringLiteral("Mehmet Usta"));
    vehicle(QStringLiteral("34 ABC 123"), VehicleType::arac, {}, {}, QStringLiteral("Ford Transit"),
            driver);
    vehicle(QStringLiteral("Kepçe"), VehicleType::makine, {}, {}, {}, driver);
    vehicle(QStringLiteral("Vinç"), VehicleType::makine, {}, {}, QStringLiteral("Liebherr"));
    // A driver no longer known shows nothing.
    DbProbe::addRows(QStringLiteral("employees"), {9999});
    // Person 9999 exists while this vehicle is stored and is removed before the list opens, so the
    // vehicle outlives its driver.
    vehicle(QStringLiteral("Yedek"), VehicleType::makine, {}, {}, {}, 9999);
    DbProbe::removeRows(QStringLiteral("employees"), {9999});
    VehiclesScreen* list = openList();
    QStringList subtitles;
    for (int row = 0; row < list->proxy()->rowCount(); ++row) {
        // Column 1 of the proxy holds the subtitle.
        subtitles.append(list->proxy()->index(row, 1).data().toString());
    }
    // The rows come in name order: 34 ABC 123, Kepçe, Vinç, Yedek. The dot between make and driver
    // appears when both are there; one part alone stands without it.
    EXPECT_EQ(subtitles,
              (QStringList{"Ford Transit · Mehmet Usta", "Mehmet Usta", "Liebherr", QString()}));
    saveScreenShot(list->window(), QStringLiteral("vehicles_list"));
}

// Persons that could not be read leave no driver out as if there were none: the row says why.
TEST_F(VehiclesScreenTest, ADriverWhosePersonsCouldNotBeReadIsNotLeftOut)
{
    const qint64 driver = person(QStringLiteral("Mehmet Usta"));
    vehicle(QStringLiteral("34 ABC 123"), VehicleType::arac, {}, {}, QStringLiteral("Ford Transit"),
            driver);
    vehicle(QStringLiteral("Vinç"), VehicleType::makine, {}, {}, QStringLiteral("Liebherr"));
    // The program starts with persons it cannot read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // The state is built again after the rename so that its reading of persons fails; the earlier
    // one might still know the driver.
    state = std::make_unique<AppState>();
    VehiclesScreen* list = openList();
    ASSERT_TRUE(state->personsUnreadReason().has_value());
    QStringList subtitles;
    for (int row = 0; row < list->proxy()->rowCount(); ++row) {
        subtitles.append(list->proxy()->index(row, 1).data().toString());
    }
    // The message takes the driver's place in the first row, while the machine without a driver
    // keeps its plain make: an unread person is reported where one was assigned.
    EXPECT_EQ(subtitles, (QStringList{"Ford Transit · Kişi okunamadı", "Liebherr"}));
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

TEST_F(VehiclesScreenTest, MachinesWithOnlyVehiclesShowTheEmptyViewAndKeepSelectAndExport)
{
    vehicle(QStringLiteral("34 ABC 123"));
    VehiclesScreen* list = openList();
    findIn<QPushButton>(list, "vehicleTypeChip_1")->click();
    EXPECT_TRUE(shownNames(list).isEmpty());
    EXPECT_TRUE(findIn<QWidget>(list, "vehiclesEmpty")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(list, "firstVehicleButton")->isVisible());
    // The filter hides the one record but the fleet is not empty, so selecting and exporting stay
    // available. The test below shows the contrast with no records at all.
    EXPECT_TRUE(findIn<QToolButton>(list, "enterSelectionButton")->isEnabled());
    EXPECT_TRUE(findIn<QToolButton>(list, "vehicleExportButton")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(list, "vehicleTypeChip_1")->isChecked());

    findIn<QPushButton>(list, "vehicleTypeChip_all")->click();
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("34 ABC 123")});
}

TEST_F(VehiclesScreenTest, AnEmptyFleetOffersNoSelectionNorExport)
{
    VehiclesScreen* list = openList();
    EXPECT_TRUE(findIn<QWidget>(list, "vehiclesEmpty")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(list, "enterSelectionButton")->isEnabled());
    EXPECT_FALSE(findIn<QToolButton>(list, "vehicleExportButton")->isVisible());
    keepPicture("vehicles_empty.png");
    findIn<QPushButton>(list, "firstVehicleButton")->click();
    // The button in the empty view leads straight to the editor, which then lies on top of the
    // stack.
    EXPECT_NE(qobject_cast<VehicleEditor*>(stack->top()), nullptr);
}

TEST_F(VehiclesScreenTest, TheCsvOfAFilteredListHoldsEveryRecord)
{
    // The answer to the save dialog must be in place before exportCsv() asks for a location; it
    // also records what was asked, which is checked at the end.
    SaveDialogAnswer answer(homeDir());
    const qint64 driver = person(QStringLiteral("Mehmet Usta"));
    const QDate inspection(2031, 3, 5);
    Vehicle truck(QStringLiteral("34 ABC 123"), VehicleType::arac);
    // The make contains the semicolon that separates the file's fields. The export turns it into a
    // comma, "Ford, Transit", which keeps the row at six columns.
    truck.brandModel = QStringLiteral("Ford; Transit");
    truck.assignedDriverId = driver;
    truck.inspectionExpiry = inspection.startOfDay().toMSecsSinceEpoch();
    fleet().insertVehicle(truck);
    Vehicle digger(QStringLiteral("Ekskavatör-1"), VehicleType::makine);
    digger.insuranceExpiry = QDate(2030, 12, 31).startOfDay().toMSecsSinceEpoch();
    fleet().insertVehicle(digger);
    vehicle(QStringLiteral("06 XY 9"));
    VehiclesScreen* list = openList();
    // Filter and sort are both changed before the export, and the screen shows one record of
    // three; the file must follow neither.
    list->chooseType(VehicleType::makine);
    list->chooseSort(VehiclesScreen::byInspection);
    ASSERT_EQ(shownNames(list), QStringList{QStringLiteral("Ekskavatör-1")});

    const QString path = QCoro::waitFor(list->exportCsv());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_AracFilo_")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file begins with the three bytes of the UTF-8 byte order mark, which the comparison
    // below skips with mid(3). A column without a value stays empty but keeps its semicolon, so a
    // row has five of them: "06 XY 9;Araç;;;;".
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The stored order (kind, then name), whatever the screen shows.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("Ad;Tür;Marka/Model;Sürücü;Muayene;Sigorta\n"
                             "06 XY 9;Araç;;;;\n"
                             "34 ABC 123;Araç;Ford, Transit;Mehmet Usta;05.03.2031;\n"
                             "Ekskavatör-1;Makine;;;;31.12.2030\n"));
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.first().title, QStringLiteral("Araç/Makine"));
}

TEST_F(VehiclesScreenTest, BulkGeriAlDeletesNothingAndAfterTheGraceTheLogsGoToo)
{
    const Vehicle a = vehicle(QStringLiteral("Ada"));
    // Bora is the one machine among the three, so the filter set below hides Ada, who is selected
    // by then.
    const Vehicle b = vehicle(QStringLiteral("Bora"), VehicleType::makine);
    const Vehicle c = vehicle(QStringLiteral("Cem"));
    bakim(*a.id, QStringLiteral("Yağ değişimi"), 1'700'000'000'000);
    bakim(*b.id, QStringLiteral("Lastik"), 1'700'000'000'000);
    bakim(*c.id, QStringLiteral("Fren"), 1'700'000'000'000);
    VehiclesScreen* list = openList();

    // Selected before the filter changed, still deleted after it.
    list->selection()->setActive(true);
    list->selection()->toggle(*a.id);
    list->chooseType(VehicleType::makine);
    list->selection()->toggle(*b.id);
    findIn<QPushButton>(list, "deleteSelectedButton")->click();
    // The count of 2 includes Ada, who was hidden by the filter at the time of the deletion.
    EXPECT_EQ(snack(), QStringLiteral("2 kayıt silindi"));
    EXPECT_FALSE(list->selection()->isActive());
    list->chooseType(std::nullopt);
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("Cem")});
    // One millisecond before the grace period ends, the undo must still work.
    timers->advance(UndoService::kGraceMs - 1);
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownNames(list), (QStringList{"Ada", "Bora", "Cem"}));
    // Time runs past the original deadline after the undo, to show that no deletion is still
    // waiting.
    timers->advance(10'000);
    EXPECT_EQ(storedNames(), (QStringList{"Ada", "Bora", "Cem"}));
    EXPECT_EQ(fleet().getAracBakimlari(*a.id).size(), 1);

    list->selection()->setActive(true);
    list->selection()->toggle(*a.id);
    list->selection()->toggle(*b.id);
    findIn<QPushButton>(list, "deleteSelectedButton")->click();
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Cem")});
    EXPECT_TRUE(fleet().getAracBakimlari(*a.id).isEmpty());
    EXPECT_TRUE(fleet().getAracBakimlari(*b.id).isEmpty());
    // Cem's entry has to stay: the logs go with their own vehicles, not as a whole.
    EXPECT_EQ(fleet().getAracBakimlari(*c.id).size(), 1);
    // Loading again compares the list with the store, so that it is not merely hiding rows which
    // are still there.
    QCoro::waitFor(list->load());
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("Cem")});
}

TEST_F(VehiclesScreenTest, SelectAllUnderAFilterTakesOnlyTheShownRecords)
{
    vehicle(QStringLiteral("Ada"));
    const qint64 machine = *vehicle(QStringLiteral("Bora"), VehicleType::makine).id;
    VehiclesScreen* list = openList();
    list->chooseType(VehicleType::makine);
    list->selection()->setActive(true);
    findIn<QPushButton>(list, "selectAllButton")->click();
    // Bora matches the filter and Ada does not, so a selection taken from the whole fleet would
    // hold two ids here.
    EXPECT_EQ(list->selection()->selected(), QSet<qint64>{machine});
    // The chips stay, and a filter change leaves the selection as it is.
    list->chooseType(std::nullopt);
    EXPECT_EQ(list->selection()->selected(), QSet<qint64>{machine});
    // The button for adding a record is hidden while the selection is active.
    EXPECT_FALSE(findIn<QWidget>(list, "filo-add-fab")->isVisible());
}

TEST_F(VehiclesScreenTest, OneDeletionByTheRowsKeyIsTakenBackOrRunsAfterTheGrace)
{
    const Vehicle v = vehicle(QStringLiteral("Villa Kamyonu"));
    bakim(*v.id, QStringLiteral("Yağ"), 1'700'000'000'000);
    vehicle(QStringLiteral("Ambar"));
    VehiclesScreen* list = openList();
    auto* view = findIn<QListView>(list, "vehicleList");
    // Row 1 is Villa Kamyonu, because Ambar sorts before it although it was stored later. The
    // Delete key works on the current row of the focused list, so both are set first.
    view->setCurrentIndex(view->model()->index(1, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(snack(), QStringLiteral("Kayıt silindi"));
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("Ambar")});
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownNames(list), (QStringList{"Ambar", "Villa Kamyonu"}));
    timers->advance(10'000);
    EXPECT_EQ(storedNames().size(), 2);

    // The same record is deleted again, this time by calling the swipe's method directly and
    // letting the grace period run out; its log entry must go with it.
    list->swipeDelete(*v.id);
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Ambar")});
    EXPECT_TRUE(fleet().getAracBakimlari(*v.id).isEmpty());
}

TEST_F(VehiclesScreenTest, ATapOpensThePageAndANewRecordShowsAfterItsSave)
{
    vehicle(QStringLiteral("34 ABC 123"));
    VehiclesScreen* list = openList();
    auto* view = findIn<QListView>(list, "vehicleList");
    // An item view receives its mouse events on the viewport, and visualRect() gives positions in
    // the viewport's coordinates, so the click goes there.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    auto* page = qobject_cast<VehicleScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->vehicle().name, QStringLiteral("34 ABC 123"));
    // Leaving the vehicle's page brings the list back to the top, where the button for a new
    // record can be clicked.
    stack->pop();

    QTest::mouseClick(findIn<QPushButton>(list, "filo-add-fab"), Qt::LeftButton);
    auto* editor = qobject_cast<VehicleEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    typeText(findIn<QWidget>(editor, "vehicleNameField"), QStringLiteral("06 ZZ 1"));
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    // The editor closing and the list showing the new record are separate steps, so there is a
    // wait for each before the names are compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames(list).size() == 2; }));
    EXPECT_EQ(shownNames(list), (QStringList{"06 ZZ 1", "34 ABC 123"}));
}

TEST_F(VehiclesScreenTest, AFailedReadShowsWhyInsteadOfSpinning)
{
    // The table is dropped before the list opens, so its first read already fails and there are no
    // earlier rows to fall back on.
    db().database().executeScript(QStringLiteral("DROP TABLE vehicles"));
    VehiclesScreen* list = openList();
    auto* error = findIn<QWidget>(list, "vehiclesError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    keepPicture("vehicles_error.png");
}

TEST_F(VehiclesScreenTest, TheSidebarDestinationOpensTheList)
{
    // Stays null when no sidebar destination has the id "filo"; the cast below then gives null
    // too, and the test fails instead of passing unnoticed.
    QWidget* page = nullptr;
    for (const SidebarGroup& group : NavigationTable::sidebarGroups(true, true)) {
        for (const SidebarDestination& destination : group.destinations) {
            if (destination.id == QStringLiteral("filo")) {
                page = DestinationPages::buildScreen(destination, state.get());
            }
        }
    }
    // The page is held by a smart pointer, so it is deleted at the end of the test, whether or not
    // the check below succeeds.
    std::unique_ptr<QWidget> owned(page);
    EXPECT_NE(qobject_cast<VehiclesScreen*>(page), nullptr);
}

}  // namespace
