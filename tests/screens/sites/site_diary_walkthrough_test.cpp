/*
 * Takes one site report through the real widgets from start to end: the list opens the editor, the
 * form is filled by clicks and typing, saving returns to the list, and the record read back from
 * the list's model is exported to a PDF. Each stage uses what the one before it left behind, so
 * the steps cannot change places. Loading, photo copies and thumbnails finish later than the call
 * that starts them and are waited for before their results are checked. The pictures saved on the
 * way are not compared with anything.
 */
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/shell/screen_shot.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/site_report_thumbnails.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/sites/sites_fixture.h"
#include "support/pdf_probe.h"
#include "widgets/employee_multi_picker.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"

namespace {

// A new user's first report, at the size of a laptop screen: the empty diary, the editor with
// two photos, a worker and the weather, the card with its picture, and the PDF that prints them.
class SiteDiaryWalkthroughTest : public SitesFixture {
protected:
    void SetUp() override
    {
        SitesFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    // The photos are filled with (0, 190, 40), which passes with room for shades shifted by
    // printing and rendering. White paper fails on red and blue, black text on green.
    static bool isPhotoGreen(const QColor& c)
    {
        return c.green() > 140 && c.red() < 90 && c.blue() < 90;
    }
};

TEST_F(SiteDiaryWalkthroughTest, AReportWithPhotosIsWrittenShownAndPrinted)
{
    // Stored before the state is loaded, so that the crew sheet has a worker to offer.
    person(QStringLiteral("Ali Usta"));
    QCoro::waitFor(state->load());
    auto* list = new SiteReportsScreen(*state);
    push(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isLoading(); }));
    EXPECT_TRUE(findIn<QWidget>(list, "siteReportsEmpty")->isVisible());
    saveScreenShot(&window, QStringLiteral("walk_1_empty_diary"));

    findIn<QPushButton>(list, "siteReportAddFab")->click();
    QPointer<SiteReportEditor> editor = qobject_cast<SiteReportEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // The first save is tried with no name: it has to be refused with a message and leave the
    // editor open for the steps below.
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("Proje/iş adı gerekli."));
    saveScreenShot(&window, QStringLiteral("walk_2a_editor_name_missing"));
    typeText(findIn<QLineEdit>(editor, "siteNameField"), QStringLiteral("Kadıköy Villa"));
    editor->chooseWeather(QStringLiteral("Parçalı bulutlu"));
    QCoro::waitFor(editor->captureLocation());
    for (const char* name : {"ilk.png", "ikinci.png"}) {
        const QString chosen = picture(QString::fromLatin1(name), QColor(0, 190, 40));
        // The copy finishes after the click, so each round waits until the form holds exactly one
        // photo more than before it.
        const qsizetype before = editor->formReport().photos.size();
        editor->setImagePicker([chosen] { return std::optional<QString>(chosen); });
        findIn<QToolButton>(editor, "galleryTile")->click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return editor->formReport().photos.size() == before + 1; }));
    }
    EmployeeMultiPicker* sheet = editor->openCrewSheet();
    RecordTableView* rows = sheet->list();
    ASSERT_NE(rows, nullptr);
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click goes there.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(0, 0)).center());
    findIn<QPushButton>(sheet, "confirmButton")->click();
    typeText(findIn<QPlainTextEdit>(editor, "workField"), QStringLiteral("Kalıp söküldü"));
    EXPECT_EQ(findIn<QPushButton>(editor, "crewTile")->text(), QStringLiteral("1 kişi: Ali Usta"));
    saveScreenShot(&window, QStringLiteral("walk_2_editor_filled"));

    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    // The editor closing does not prove that the list has read the new row, so both are waited
    // for; first() below needs a row to exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }));
    const SiteReport stored = list->model()->rows().first();
    EXPECT_EQ(stored.siteName, QStringLiteral("Kadıköy Villa"));
    EXPECT_EQ(stored.photos.size(), 2);
    EXPECT_EQ(stored.crew, QStringList{QStringLiteral("Ali Usta")});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Repaints on each try instead of relying on the window system to ask for it.
        list->list()->viewport()->repaint();
        return list->thumbnails()->isSettled(stored);
    }));
    EXPECT_FALSE(list->thumbnails()->pictureFor(stored).isNull());
    saveScreenShot(&window, QStringLiteral("walk_3_diary_with_report"));

    const QString pdfPath = QCoro::waitFor(list->exportPdf(stored));
    ASSERT_TRUE(QFileInfo::exists(pdfPath));
    EXPECT_TRUE(QFileInfo(pdfPath).fileName().startsWith(QStringLiteral("Proje_Kadıköy Villa_")));
    auto* ready = list->window()->findChild<PdfReadySheet*>();
    ASSERT_NE(ready, nullptr);
    saveScreenShot(ready, QStringLiteral("walk_4_pdf_ready"));
    ready->close();

    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PdfProbe probe(file.readAll(), homeDir(), QStringLiteral("gunluk.pdf"));
    const QString text = probe.text();
    for (const char* expected :
         {"Proje Günlük Raporu", "Kadıköy Villa", "Parçalı bulutlu", "Ali Usta", "Kalıp söküldü"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Both photos are printed: each tile is filled with the photo's green.
    int green = 0;
    // The probe counts pages from 1. Green is summed over all pages, so it does not matter on
    // which page the photos land.
    for (int page = 1; page <= probe.pageCount(); ++page) {
        const QImage image = probe.render(page);
        green += PdfProbe::countPixels(image, image.rect(), &isPhotoGreen);
    }
    // Two tiles of 120 by 120 pixels make 28800, and the printed green has to exceed that.
    EXPECT_GT(green, 2 * 120 * 120);
}

}  // namespace
