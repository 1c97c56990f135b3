/*
 * Checks the sheet that opens from the persons list for one person: its copy, call, share and edit
 * actions, and the doors that lead to the person's pages. Each test stores a person first, then
 * opens the list and the sheet over it, clicks a widget found by its object name, and looks at the
 * clipboard, a recording channel or the page now on top of the stack. Where a test opens several
 * sheets in turn, the closed one must be really deleted before the next is looked up.
 */
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app_entry.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/persons/persons_fixture.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/shell/screen_shot.h"
#include "support/recording_share_channel.h"
#include "support/recording_url_channel.h"
#include "utils/clock.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_row.h"

namespace {

class PersonDetailSheetTest : public PersonsFixture {
protected:
    // The sheet is looked up by name among the screen's children, so a closed sheet not yet
    // deleted could be found in place of the new one. Null is reported here but still returned.
    PersonDetailSheet* openSheet(const Employee& person)
    {
        screen->openDetail(person);
        auto* sheet = screen->findChild<PersonDetailSheet*>(QStringLiteral("personDetailSheet"));
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }
    // A worker with phone, bank and IBAN filled in, so the rows and buttons that depend on them
    // are there. The inserted copy is returned because it carries the id.
    Employee full()
    {
        Employee person(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
        person.phone = QStringLiteral("0532 111 22 33");
        person.iban = QStringLiteral("TR330006100519786457841326");
        person.bankName = QStringLiteral("Ziraat Bankası");
        person.idNumber = QStringLiteral("12345");
        return db().persons().insertEmployee(person);
    }
    // The prefix "destination_" is 12 characters long, so "destination_Puantaj" gives "Puantaj".
    // Titles keep the order in which the rows are found, so comparing the lists checks the order
    // of the doors too.
    static QStringList destinations(QWidget* sheet)
    {
        QStringList titles;
        for (const TapRow* row : sheet->findChildren<TapRow*>()) {
            if (row->objectName().startsWith(QStringLiteral("destination_"))) {
                titles.append(row->objectName().mid(12));
            }
        }
        return titles;
    }
};

TEST_F(PersonDetailSheetTest, CopyingTheIbanFillsTheClipboardAndSaysSo)
{
    const Employee person = full();
    open();
    PersonDetailSheet* sheet = openSheet(person);
    saveScreenShot(sheet, QStringLiteral("person_sheet_worker"));
    QTest::mouseClick(findIn<QToolButton>(sheet, "copy_IBAN"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), person.iban);
    ASSERT_NE(SnackBar::current(sheet), nullptr);
    EXPECT_EQ(SnackBar::current(sheet)->text(), QStringLiteral("IBAN kopyalandı"));
}

TEST_F(PersonDetailSheetTest, CallingHandsTheNumberWithoutBlanksToTheOpener)
{
    const Employee person = full();
    open();
    // The recorder must exist before the click, so that the link is caught here instead of being
    // handed to the system.
    RecordingUrlChannel urls;
    PersonDetailSheet* sheet = openSheet(person);
    QTest::mouseClick(findIn<TapRow>(sheet, "phoneRow"), Qt::LeftButton);
    EXPECT_EQ(urls.launched, QStringList{QStringLiteral("tel:05321112233")});
}

TEST_F(PersonDetailSheetTest, SharingTheIbanSendsNameBankAndIban)
{
    const Employee person = full();
    open();
    RecordingShareChannel share;
    PersonDetailSheet* sheet = openSheet(person);
    QTest::mouseClick(findIn<QPushButton>(sheet, "shareIbanButton"), Qt::LeftButton);
    EXPECT_EQ(share.sharedTexts,
              QStringList{QStringLiteral("Ali Veli\nZiraat Bankası\nTR330006100519786457841326")});
}

TEST_F(PersonDetailSheetTest, DoorsFollowTheRole)
{
    // No phone and no IBAN are set, so the call row and the share button must be missing. Being a
    // subcontractor adds no door of its own.
    Employee supplier(QStringLiteral("Beton AŞ"), QStringLiteral("tedarikci"));
    supplier.isSubcontractor = true;
    supplier = db().persons().insertEmployee(supplier);
    const Employee worker = full();
    open();
    PersonDetailSheet* sheet = openSheet(supplier);
    saveScreenShot(sheet, QStringLiteral("person_sheet_supplier"));
    EXPECT_EQ(destinations(sheet),
              (QStringList{QStringLiteral("360° Görünüm"), QStringLiteral("Belgeler"),
                           QStringLiteral("Cari Hesap")}));
    EXPECT_EQ(sheet->findChild<TapRow*>(QStringLiteral("phoneRow")), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("shareIbanButton")), nullptr);
    sheet->close();
    // Deferred deletions are carried out here by force; otherwise the supplier's sheet could still
    // be a child of the screen and be found again for the worker.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    sheet = openSheet(worker);
    EXPECT_EQ(destinations(sheet),
              (QStringList{QStringLiteral("360° Görünüm"), QStringLiteral("Belgeler"),
                           QStringLiteral("Puantaj"), QStringLiteral("İzin"),
                           QStringLiteral("Performans"), QStringLiteral("Zimmet")}));
    // A door closes the sheet and opens its page.
    QTest::mouseClick(findIn<TapRow>(sheet, "destination_Zimmet"), Qt::LeftButton);
    EXPECT_NE(stack->top(), screen.data());
}

// Each door opens its area's page of the person, the page the overview's card opens.
TEST_F(PersonDetailSheetTest, EachDoorOpensItsAreasPage)
{
    struct Door {
        const char* title;
        bool worker;
        const char* page;
    };
    // The account door is tried with the supplier, since a worker's sheet does not have it; the
    // other doors are tried with the worker.
    const Door doors[] = {
        {"360° Görünüm", true, "person360Screen"},  {"Belgeler", true, "employeeDocsScreen"},
        {"Puantaj", true, "employeePuantajScreen"}, {"İzin", true, "leaveScreen"},
        {"Performans", true, "performanceScreen"},  {"Zimmet", true, "zimmetScreen"},
        {"Cari Hesap", false, "cariScreen"},
    };
    const Employee worker = full();
    Employee supplier(QStringLiteral("Beton AŞ"), QStringLiteral("tedarikci"));
    supplier = db().persons().insertEmployee(supplier);
    open();
    for (const Door& door : doors) {
        SCOPED_TRACE(door.title);
        PersonDetailSheet* sheet = openSheet(door.worker ? worker : supplier);
        ASSERT_NE(sheet, nullptr);
        auto* row = sheet->findChild<TapRow*>(QStringLiteral("destination_") +
                                              QString::fromUtf8(door.title));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton);
        // Stops the test if the click left the list on top, since the next lines would then close
        // the list itself.
        ASSERT_NE(stack->top(), screen.data());
        EXPECT_EQ(stack->top()->objectName(), QString::fromLatin1(door.page));
        stack->closePage(stack->top());
        // Clears away the closed page and sheet, so that the next round's lookup finds its own
        // sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PersonDetailSheetTest, ThePuantajDoorOpensTheWorkersMonthOfToday)
{
    const Employee worker = full();
    open();
    PersonDetailSheet* sheet = openSheet(worker);
    QTest::mouseClick(findIn<TapRow>(sheet, "destination_Puantaj"), Qt::LeftButton);
    auto* month = qobject_cast<EmployeePuantajScreen*>(stack->top());
    ASSERT_NE(month, nullptr);
    // The expected month is taken from the same clock the program uses, cut back to its first day:
    // 14 May becomes 1 May. The test therefore does not depend on the date it runs on.
    const QDate today = Clock::now().date();
    EXPECT_EQ(month->month(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(month->emp().id, worker.id);
}

TEST_F(PersonDetailSheetTest, EditClosesTheSheetAndOpensTheEditor)
{
    const Employee person = full();
    open();
    PersonDetailSheet* sheet = openSheet(person);
    QTest::mouseClick(findIn<QPushButton>(sheet, "editPersonButton"), Qt::LeftButton);
    EXPECT_EQ(stack->top()->objectName(), QStringLiteral("employeeEditor"));
}

}  // namespace
