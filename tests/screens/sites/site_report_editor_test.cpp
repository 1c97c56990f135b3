/*
 * Checks the site report editor through its widgets and methods, and compares the outcome with the
 * form, the stored records and the stored draft. Tests start with openEditor(), which loads the
 * state, puts prepared answers in place of the date and image pickers, and waits until the editor
 * has its choices. Whatever the editor reads on opening, such as projects, persons, earlier
 * reports or a draft, must therefore be prepared before that call. The draft delay passes when a
 * test advances the fixture's timers, so no test sleeps for it.
 */
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/shell/screen_shot.h"
#include "screens/sites/site_photo_grid.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/sites_fixture.h"
#include "services/draft_service.h"
#include "support/db_probe.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/friendly_error.h"
#include "widgets/confirm_dialog.h"
#include "widgets/draft_editor.h"
#include "widgets/employee_multi_picker.h"
#include "widgets/record_table_view.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// Holds the open editor and the answers its pickers will give. Both picker functions capture the
// fixture and read the answer when they are called, so a test may set an answer after opening the
// editor.
class SiteReportEditorTest : public SitesFixture {
protected:
    // Without a report the editor starts a new one and may restore a draft; with a stored report
    // it edits that record. Waiting for the choices matters because tests look at projects, recent
    // names and error messages straight afterwards.
    SiteReportEditor* openEditor(std::optional<SiteReport> report = {})
    {
        QCoro::waitFor(state->load());
        editor = new SiteReportEditor(*state, std::move(report));
        editor->setDatePicker([this](const QDate& initial, const QDate& first, const QDate& last) {
            pickerCalls.append({initial, first, last});
            return dayAnswer;
        });
        editor->setImagePicker([this] { return imageAnswer; });
        push(editor);
        EXPECT_TRUE(QTest::qWaitFor([this] { return editor->choicesLoaded(); }));
        return editor;
    }
    // Reads the draft from the service each time and not from the editor, so it shows what the
    // next editor would find.
    std::optional<QJsonObject> storedDraft() const
    {
        return DraftService::load(SiteReportEditor::kDraftKey);
    }
    // Clicks the real button and waits for nothing; a test that depends on a later message has to
    // wait for it itself.
    void save() { findIn<QPushButton>(editor, "saveButton")->click(); }

    // Becomes null when the editor is destroyed, whoever deletes it.
    QPointer<SiteReportEditor> editor;
    // One entry for each time the date picker opens, holding the initial, first and last day in
    // that order.
    QList<QList<QDate>> pickerCalls;
    // Empty unless a test sets it, in which case the picker gives no day back.
    std::optional<QDate> dayAnswer;
    std::optional<QString> imageAnswer;
};

TEST_F(SiteReportEditorTest, TypingKeepsADraftAfter600msThatTheNextNewReportRestores)
{
    openEditor();
    EXPECT_EQ(findIn<QWidget>(editor, "screenTitle")->property("text").toString(),
              QStringLiteral("Yeni Rapor"));
    typeText(findIn<QLineEdit>(editor, "siteNameField"), QStringLiteral("Kadıköy Villa"));
    editor->chooseWeather(QStringLiteral("Yağmurlu"));
    // One millisecond short of the delay nothing may be stored, and the next millisecond has to
    // write the draft. No timer time passes between the name and the weather, so one draft holds
    // both.
    timers->advance(DraftService::kSaveDelayMs - 1);
    EXPECT_FALSE(storedDraft().has_value());
    timers->advance(1);
    ASSERT_TRUE(storedDraft().has_value());
    EXPECT_EQ(storedDraft()->value("siteName").toString(), QStringLiteral("Kadıköy Villa"));
    EXPECT_EQ(storedDraft()->value("weather").toString(), QStringLiteral("Yağmurlu"));
    // value() gives undefined, not null, for a key that is absent, so this also shows that the key
    // is written when there is no position.
    EXPECT_TRUE(storedDraft()->value("latitude").isNull());
    EXPECT_TRUE(editor->guard()->isDirty());
    // Deleted directly and not left through the back button, so the guard does not ask and the
    // draft stays for the next editor.
    delete editor;

    openEditor();
    EXPECT_TRUE(editor->draft()->wasRestored());
    EXPECT_TRUE(findIn<QWidget>(editor, "draftBanner")->isVisible());
    EXPECT_EQ(findIn<QLineEdit>(editor, "siteNameField")->text(), QStringLiteral("Kadıköy Villa"));
    EXPECT_EQ(editor->formReport().weather, QStringLiteral("Yağmurlu"));
    // Restored text counts as typed: leaving at once asks first.
    EXPECT_TRUE(editor->guard()->isDirty());
    keepPicture("site_report_editor_restored.png");

    findIn<QPushButton>(editor, "draftClearButton")->click();
    EXPECT_FALSE(findIn<QWidget>(editor, "draftBanner")->isVisible());
    EXPECT_EQ(editor->formReport().siteName, QString());
    EXPECT_EQ(editor->formReport().weather, QString());
    EXPECT_FALSE(storedDraft().has_value());
    // Emptying the fields is a change too. Waiting twice the delay shows that it does not write a
    // new draft after the old one was removed.
    timers->advance(DraftService::kSaveDelayMs * 2);
    EXPECT_FALSE(storedDraft().has_value());
    delete editor;
    openEditor();
    EXPECT_FALSE(editor->draft()->wasRestored());
}

TEST_F(SiteReportEditorTest, ADraftRestoresWhatItHoldsAndKeepsTheRest)
{
    // Mixes usable values with wrong ones: the number 5 among the crew names, a number as weather
    // and a longitude without a latitude. The wrong ones have to be dropped one by one while the
    // name, the photo, the date and "Ali Usta" survive.
    DraftService::save(SiteReportEditor::kDraftKey,
                       QJsonObject{{"siteName", "Okul"},
                                   {"crew", QJsonArray{"Ali Usta", 5}},
                                   {"photos", QJsonArray{"/foto/bir.jpg"}},
                                   {"date", double(noonOf(QDate(2026, 2, 1)))},
                                   {"longitude", 28.9784},
                                   {"weather", 3}});
    openEditor();
    const SiteReport form = editor->formReport();
    EXPECT_EQ(form.siteName, QStringLiteral("Okul"));
    EXPECT_EQ(form.crew, QStringList{QStringLiteral("Ali Usta")});
    EXPECT_EQ(form.photos, QStringList{QStringLiteral("/foto/bir.jpg")});
    EXPECT_EQ(form.date, noonOf(QDate(2026, 2, 1)));
    // Without a latitude there is no position, however the longitude reads.
    EXPECT_FALSE(form.latitude.has_value());
    EXPECT_EQ(findIn<QPushButton>(editor, "positionTile")->text(),
              QStringLiteral("Konum ekle (opsiyonel)"));
    EXPECT_EQ(form.weather, QString());
}

TEST_F(SiteReportEditorTest, ANewReportIsStoredAtNoonOfItsDayAndItsDraftGoes)
{
    openEditor();
    // The spaces around the name must be gone in the record, which holds just "Villa".
    typeText(findIn<QLineEdit>(editor, "siteNameField"), QStringLiteral("  Villa  "));
    // A day other than today, so the check on the stored day cannot pass by way of a default.
    dayAnswer = QDate::currentDate().addDays(-3);
    editor->pickDate();
    // The draft has to exist before saving; otherwise its absence at the end would prove nothing.
    timers->advance(DraftService::kSaveDelayMs);
    ASSERT_TRUE(storedDraft().has_value());
    save();

    const QList<SiteReport> reports = db().site().getSiteReports();
    ASSERT_EQ(reports.size(), 1);
    const SiteReport& stored = reports.first();
    EXPECT_EQ(stored.siteName, QStringLiteral("Villa"));
    EXPECT_EQ(stored.day(), QDateTime(QDate::currentDate().addDays(-3), QTime(12, 0)));
    EXPECT_EQ(stored.weather, QString());
    EXPECT_TRUE(stored.crew.isEmpty());
    EXPECT_TRUE(stored.photos.isEmpty());
    EXPECT_EQ(stored.workDone, QString());
    EXPECT_FALSE(stored.projectId.has_value());
    EXPECT_FALSE(stored.latitude.has_value());
    EXPECT_GT(stored.createdAt, 0);
    EXPECT_FALSE(storedDraft().has_value());
    ASSERT_EQ(pickerCalls.size(), 1);
    const QDate today = QDate::currentDate();
    // The range runs from 1 January two years back to 1 January of next year: for a day in 2026
    // that is 2024-01-01 to 2027-01-01.
    EXPECT_EQ(pickerCalls.first().at(1), QDate(today.year() - 2, 1, 1));
    EXPECT_EQ(pickerCalls.first().at(2), QDate(today.year() + 1, 1, 1));
}

TEST_F(SiteReportEditorTest, ABlankNameIsRefusedAndNothingIsWritten)
{
    openEditor();
    typeText(findIn<QLineEdit>(editor, "siteNameField"), QStringLiteral("   "));
    // Other fields are filled, so the blank name is the one reason left to refuse, and spaces
    // alone count as blank.
    findIn<QPlainTextEdit>(editor, "workField")->setPlainText(QStringLiteral("Beton"));
    save();
    EXPECT_EQ(snack(), QStringLiteral("Proje/iş adı gerekli."));
    EXPECT_TRUE(db().site().getSiteReports().isEmpty());
    EXPECT_EQ(stack->top(), editor);
}

TEST_F(SiteReportEditorTest, AFailedWriteKeepsTheFormAndSaysWhy)
{
    openEditor();
    typeText(findIn<QLineEdit>(editor, "siteNameField"), QStringLiteral("Villa"));
    // Makes SQLite itself refuse the insert. RAISE(ABORT) is reported as a constraint error, which
    // is why the message is looked up under SQLITE_CONSTRAINT.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON site_reports "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    save();
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(stack->top(), editor);
    // A failed save has to end the saving state as well; with the button stuck in it the second
    // try below could not work.
    EXPECT_FALSE(editor->isSaving());
    EXPECT_EQ(findIn<QPushButton>(editor, "saveButton")->text(), QStringLiteral("Kaydet"));
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
    save();
    // Exactly one record: the failed try left no row, and the form still held what the second try
    // needed.
    EXPECT_EQ(db().site().getSiteReports().size(), 1);
}

// The form still stores a report without the suggestions, but a read that failed says why
// rather than look like a firm without projects.
TEST_F(SiteReportEditorTest, ProjectsThatCannotBeReadSayWhyAndTheReportIsStillStored)
{
    // With the table renamed, reading projects fails with "no such table", which SQLite reports as
    // SQLITE_ERROR. It has to happen before the editor opens, as that is when the projects are
    // read.
    db().database().execute(QStringLiteral("ALTER TABLE projects RENAME TO gone"));
    openEditor();
    EXPECT_EQ(snack(), databaseErrorSentence(SQLITE_ERROR));
    typeText(findIn<QLineEdit>(editor, "siteNameField"), QStringLiteral("Villa"));
    save();
    ASSERT_EQ(db().site().getSiteReports().size(), 1);
    EXPECT_EQ(db().site().getSiteReports().first().siteName, QStringLiteral("Villa"));
}

TEST_F(SiteReportEditorTest, AReportDeletedMeanwhileKeepsTheFormOpenWithItsInput)
{
    const SiteReport report = storedReport(QStringLiteral("Villa"));
    openEditor(report);
    auto* site = findIn<QLineEdit>(editor, "siteNameField");
    // The stored name is removed first, so that the field ends up with the new text alone.
    site->clear();
    typeText(site, QStringLiteral("Villa Blok B"));
    // The row disappears while the editor still holds its id, so the save finds nothing to update.
    DbProbe::deleteElsewhere(QStringLiteral("site_reports"), *report.id);
    save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), RecordGoneError::kText);
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(site->text(), QStringLiteral("Villa Blok B"));
    EXPECT_FALSE(editor->isSaving());
    // The save must not bring the deleted report back as a new one.
    EXPECT_TRUE(db().site().getSiteReports().isEmpty());
}

TEST_F(SiteReportEditorTest, ThePositionShowsFiveDecimalsAndTheRecordKeepsItWhole)
{
    // 41.0082 has four decimals, so the tile has to pad it to 41.00820.
    location->position = {41.0082, 28.9784};
    openEditor();
    QCoro::waitFor(editor->captureLocation());
    EXPECT_EQ(findIn<QPushButton>(editor, "positionTile")->text(),
              QStringLiteral("Konum: 41.00820, 28.97840"));
    // The tile shows five decimals, but rounding must stay out of the record: all nine decimals
    // are expected back from the form.
    location->position = {41.008234567, 28.9784};
    QCoro::waitFor(editor->captureLocation());
    EXPECT_EQ(editor->formReport().latitude, 41.008234567);
    // A position alone does not make the page changed.
    EXPECT_FALSE(editor->guard()->isDirty());
    findIn<QToolButton>(editor, "positionClear")->click();
    EXPECT_FALSE(editor->formReport().latitude.has_value());

    struct Case {
        LocationService::Permission permission;
        bool enabled;
        const char* message;
    };
    // Both kinds of denial give the same sentence. In the last case permission is granted and the
    // switched-off service alone is the reason. The position was cleared above, so each failure
    // has to leave the form without one.
    const Case cases[] = {
        {LocationService::Permission::denied, true, "Konum izni verilmedi."},
        {LocationService::Permission::deniedForever, true, "Konum izni verilmedi."},
        {LocationService::Permission::always, false, "Cihazda konum servisi kapalı."},
    };
    for (const Case& c : cases) {
        location->permission = c.permission;
        location->enabled = c.enabled;
        QCoro::waitFor(editor->captureLocation());
        EXPECT_EQ(snack(), QString::fromUtf8(c.message));
        EXPECT_FALSE(editor->formReport().latitude.has_value());
    }
}

TEST_F(SiteReportEditorTest, APhotoIsCopiedIntoTheProgramFolderAndRemovingItLeavesTheFile)
{
    openEditor();
    const QString chosen = picture(QStringLiteral("saha.png"));
    imageAnswer = chosen;
    findIn<QToolButton>(editor, "galleryTile")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->formReport().photos.size() == 1; }));
    const QString copy = editor->formReport().photos.first();
    // The form refers to the copy and not to the chosen file, so the report does not depend on
    // where the user keeps the original. The copy gets a new name but keeps its extension.
    EXPECT_EQ(QFileInfo(copy).dir().absolutePath(),
              QDir(AppPaths::programDir()).filePath(QStringLiteral("site_photos")));
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("santiye_")));
    EXPECT_TRUE(copy.endsWith(QStringLiteral(".png")));
    EXPECT_TRUE(editor->guard()->isDirty());
    EXPECT_EQ(findIn<SitePhotoGrid>(editor, "photoGrid")->photoCount(), 1);

    // "Çek" chooses a file the same way; a failed copy adds nothing and says why.
    imageAnswer = QDir(homeDir()).filePath(QStringLiteral("yok.png"));
    findIn<QToolButton>(editor, "cameraTile")->click();
    // Works because no message has been shown in this test before; an earlier one would end the
    // wait at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Fotoğraf okunamadı"))) << snack().toStdString();
    EXPECT_EQ(editor->formReport().photos.size(), 1);

    editor->removePhoto(copy);
    EXPECT_TRUE(editor->formReport().photos.isEmpty());
    // Removing a photo takes it out of the form only, since the change has not been saved and the
    // stored report could still refer to the file.
    EXPECT_TRUE(QFileInfo::exists(copy));
}

TEST_F(SiteReportEditorTest, APhotoTileShowsItsPictureAndItsMarkRemovesIt)
{
    SiteReport report(QStringLiteral("Villa"), noonOf(QDate(2026, 3, 5)), QString(), {}, QString());
    report.photos = {sitePhoto(QStringLiteral("bir.png"), Qt::green),
                     sitePhoto(QStringLiteral("iki.png"), Qt::blue)};
    // The editor tells a stored report by its id, so the id from the insert is put into the copy
    // that is passed to it.
    report.id = db().site().insertSiteReport(report);
    openEditor(report);
    auto* grid = findIn<SitePhotoGrid>(editor, "photoGrid");
    ASSERT_EQ(grid->photoCount(), 2);

    // The pictures are read off the UI thread and then drawn in their tiles.
    const auto pictureOf = [&](int row) {
        // Gives a null image until the picture of that row has been read, which is what the wait
        // below looks for.
        return grid->model()->index(row, 0).data(SitePhotoGrid::PictureRole).value<QImage>();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pictureOf(0).isNull() && !pictureOf(1).isNull(); }));
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    // Sampled at half height, 20 pixels from the left edge. The click below uses the same spot and
    // must not remove the photo, so the point lies outside the remove mark.
    EXPECT_EQ(shot.pixelColor(first.left() + 20, first.top() + SitePhotoGrid::kTile / 2),
              QColor(Qt::green));

    // A click on the tile itself keeps it; a click on its mark removes it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      first.topLeft() + QPoint(20, SitePhotoGrid::kTile / 2));
    EXPECT_EQ(editor->formReport().photos, report.photos);
    // Row 1 is the blue photo, so the green one has to be left.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->removeRect(1).center());
    EXPECT_EQ(editor->formReport().photos, QStringList{report.photos.first()});
    EXPECT_EQ(grid->photoCount(), 1);
    EXPECT_TRUE(editor->guard()->isDirty());
    EXPECT_TRUE(QFileInfo::exists(report.photos.last()));

    // From the keyboard: Delete removes the current photo, but never an add tile.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // One photo is left in row 0, so row 1 is now an add tile and the key must change nothing.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(editor->formReport().photos, QStringList{report.photos.first()});
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(editor->formReport().photos.isEmpty());
    EXPECT_EQ(grid->photoCount(), 0);
}

TEST_F(SiteReportEditorTest, ThePhotoTilesWrapLikeChipsAndTheViewIsAsHighAsThem)
{
    SiteReport report(QStringLiteral("Villa"), noonOf(QDate(2026, 3, 5)), QString(), {}, QString());
    for (int i = 0; i < 5; ++i) {
        report.photos.append(sitePhoto(QStringLiteral("f%1.png").arg(i)));
    }
    report.id = db().site().insertSiteReport(report);
    openEditor(report);
    auto* grid = findIn<SitePhotoGrid>(editor, "photoGrid");
    // The distance from one tile's left edge to the next: a tile and the gap after it.
    const int cell = SitePhotoGrid::kTile + SitePhotoGrid::kGap;
    // Five photos and the two add tiles, at widths where a tile just fits or just does not.
    struct Case {
        int width;
        int columns;
    };
    // The last tile in a line needs no gap after it, so two columns fit from cell + kTile on, and
    // one pixel less leaves one column. 7 * cell is a gap wider than seven tiles need, which must
    // not change the count.
    const Case cases[] = {{SitePhotoGrid::kTile, 1},
                          {cell + SitePhotoGrid::kTile - 1, 1},
                          {cell + SitePhotoGrid::kTile, 2},
                          {3 * cell + SitePhotoGrid::kTile, 4},
                          {7 * cell, 7}};
    for (const Case& c : cases) {
        grid->resize(c.width, grid->heightForWidth(c.width));
        // Lays the tiles out at once; the view would otherwise put it off and visualRect() could
        // give positions for the former width.
        grid->doItemsLayout();
        // Rounds up: seven tiles in 4 columns give (7 + 3) / 4 = 2 rows, in 2 columns 8 / 2 = 4.
        const int rows = (7 + c.columns - 1) / c.columns;
        // There is no gap below the last row, so one is taken off.
        EXPECT_EQ(grid->heightForWidth(c.width), rows * cell - SitePhotoGrid::kGap) << c.width;
        for (int row = 0; row < 5; ++row) {
            // Tiles fill line by line. % and * have equal rank and group from the left, so the
            // column is taken first: in 4 columns, row 4 is at x = 0 and y = cell.
            EXPECT_EQ(grid->visualRect(grid->model()->index(row, 0)).topLeft(),
                      QPoint(row % c.columns * cell, row / c.columns * cell))
                << c.width << " " << row;
        }
        // The gallery tile is the seventh, at index 6, after five photos and the other add tile.
        // In 4 columns it is at x = 2 * cell and y = cell.
        EXPECT_EQ(findIn<QToolButton>(editor, "galleryTile")->pos(),
                  QPoint(6 % c.columns * cell, 6 / c.columns * cell))
            << c.width;
    }
}

TEST_F(SiteReportEditorTest, TheCrewSheetTicksWorkersByNameAndKeepsOthers)
{
    person(QStringLiteral("Ali Usta"));
    person(QStringLiteral("Veli Usta"));
    // A person with the role "musteri" must not be offered, which is why the sheet has two rows
    // for three persons.
    person(QStringLiteral("Ayşe Müşteri"), QStringLiteral("musteri"));
    // A crew name that matches none of the stored persons. The sheet has no row for it, so it
    // could easily be lost when the ticks are turned back into names.
    SiteReport report(QStringLiteral("Villa"), noonOf(QDate(2026, 3, 5)), QString(),
                      {QStringLiteral("Eski Çalışan")}, QString());
    report.id = db().site().insertSiteReport(report);
    openEditor(report);
    EXPECT_EQ(findIn<QWidget>(editor, "screenTitle")->property("text").toString(),
              QStringLiteral("Raporu Düzenle"));

    EmployeeMultiPicker* sheet = editor->openCrewSheet();
    EXPECT_EQ(findIn<QLabel>(sheet, "pickerHeading")->text(), QStringLiteral("O gün çalışanlar"));
    RecordTableView* rows = sheet->list();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->model()->rowCount(), 2);
    // Ticks take effect at once.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(1, 0)).center());
    EXPECT_EQ(editor->formReport().crew,
              (QStringList{QStringLiteral("Eski Çalışan"), QStringLiteral("Veli Usta")}));
    // The count includes the name without a row: one kept and one ticked make 2.
    EXPECT_EQ(findIn<QPushButton>(sheet, "confirmButton")->text(),
              QStringLiteral("Tamam (2 kişi)"));
    EXPECT_EQ(findIn<QPushButton>(editor, "crewTile")->text(),
              QStringLiteral("2 kişi: Eski Çalışan, Veli Usta"));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(1, 0)).center());
    // The second click on the same row takes the tick away and leaves the unlisted name alone.
    EXPECT_EQ(editor->formReport().crew, QStringList{QStringLiteral("Eski Çalışan")});
    findIn<QPushButton>(sheet, "confirmButton")->click();
    EXPECT_TRUE(editor->guard()->isDirty());

    // An existing report writes no draft, and keeps its id and creation time.
    timers->advance(DraftService::kSaveDelayMs * 2);
    EXPECT_FALSE(storedDraft().has_value());
    save();
    const SiteReport after = *db().site().getSiteReport(*report.id);
    EXPECT_EQ(after.createdAt, report.createdAt);
    // Saving has to update the stored row; an insert would leave two.
    EXPECT_EQ(db().site().getSiteReports().size(), 1);
}

// Persons that could not be read are no empty directory: the crew sheet says why, and the
// report's crew stays as stored.
TEST_F(SiteReportEditorTest, TheCrewSheetSaysWhyWhenThePersonsCannotBeRead)
{
    person(QStringLiteral("Ali Usta"));
    SiteReport report(QStringLiteral("Villa"), noonOf(QDate(2026, 3, 5)), QString(),
                      {QStringLiteral("Ali Usta")}, QString());
    report.id = db().site().insertSiteReport(report);
    // Reading persons now fails, while the report itself can still be read and edited.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // As at a start over it: the state of the set-up was told of the stored person.
    state = std::make_unique<AppState>();
    openEditor(report);
    // An ASSERT because the error is dereferenced below for the expected text.
    ASSERT_TRUE(state->error().has_value());

    EmployeeMultiPicker* sheet = editor->openCrewSheet();
    EXPECT_EQ(sheet->list(), nullptr);
    EXPECT_EQ(findIn<QLabel>(sheet, "pickerEmpty")->text(),
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    // Confirming a sheet that has no list must not be taken as "nobody ticked" and empty the crew.
    findIn<QPushButton>(sheet, "confirmButton")->click();
    EXPECT_EQ(editor->formReport().crew, QStringList{QStringLiteral("Ali Usta")});
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

TEST_F(SiteReportEditorTest, AProjectFillsTheNameAndNoneKeepsIt)
{
    Project villa(QStringLiteral("Villa Projesi"), std::nullopt);
    villa = db().projects().insertProject(villa);
    // The days differ so that the order of the recent names is certain: "Okul" on 6 March comes
    // before "Depo" on 5 March.
    storedReport(QStringLiteral("Okul"), QDate(2026, 3, 6));
    storedReport(QStringLiteral("Depo"), QDate(2026, 3, 5));
    openEditor();
    auto* projects = findIn<QComboBox>(editor, "projectChoice");
    ASSERT_TRUE(projects->isVisible());
    // The entry for no project comes first, then the one stored project at index 1.
    ASSERT_EQ(projects->count(), 2);
    projects->setCurrentIndex(1);
    // QComboBox sends activated() only for a user's choice and not for setCurrentIndex(), so the
    // test sends it after moving the index.
    emit projects->activated(1);
    EXPECT_EQ(editor->formReport().siteName, QStringLiteral("Villa Projesi"));
    EXPECT_EQ(editor->formReport().projectId, villa.id);
    EXPECT_TRUE(editor->guard()->isDirty());
    projects->setCurrentIndex(0);
    emit projects->activated(0);
    // Choosing no project removes the link but keeps the name it had filled in, which the user may
    // want to keep.
    EXPECT_EQ(editor->formReport().siteName, QStringLiteral("Villa Projesi"));
    EXPECT_FALSE(editor->formReport().projectId.has_value());

    // Recent names, most recently reported first, fill the field.
    const QList<QPushButton*> chips =
        editor->findChildren<QPushButton*>(QStringLiteral("siteNameChip"));
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.first()->text(), QStringLiteral("Okul"));
    chips.at(1)->click();
    EXPECT_EQ(editor->formReport().siteName, QStringLiteral("Depo"));

    // Tapping the chosen weather again leaves the report without weather.
    findIn<QPushButton>(editor, "weatherChip_3")->click();
    EXPECT_EQ(editor->formReport().weather, QStringLiteral("Yağmurlu"));
    findIn<QPushButton>(editor, "weatherChip_3")->click();
    EXPECT_EQ(editor->formReport().weather, QString());
    // Enlarged just for the picture, after the checks are done.
    window.resize(1280, 720);
    stack->resize(1280, 720);
    saveScreenShot(&window, QStringLiteral("site_report_editor"));
}

TEST_F(SiteReportEditorTest, AChangedPageAsksBeforeLeavingAndOnlyWeatherDoesNotCount)
{
    openEditor();
    editor->chooseWeather(QStringLiteral("Sisli"));
    // Weather alone is not worth a question on leaving, so the guard stays clean until something
    // is typed below.
    EXPECT_FALSE(editor->guard()->isDirty());
    typeText(findIn<QPlainTextEdit>(editor, "noteField"), QStringLiteral("Not"));
    EXPECT_TRUE(editor->guard()->isDirty());
    findIn<QToolButton>(editor, "backButton")->click();
    // The back button has to open the question instead of leaving; until it is answered the editor
    // stays on top of the stack.
    ASSERT_NE(editor->guard()->openDialog(), nullptr);
    EXPECT_EQ(stack->top(), editor);
}

}  // namespace
