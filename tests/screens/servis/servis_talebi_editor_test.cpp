/*
 * Drives the service request editor page through its own widgets and checks the result on the
 * page, in the database, or both. Each test gets its page from open(), which pushes it on the
 * shared page stack and waits until loading has ended, then finds child widgets by object name and
 * clicks or types into them. Rows that the editor should read are inserted before open(), because
 * the page loads them once it is pushed. Tests about outside changes, a template page visit or a
 * repaired table alter the database while the page is already open.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTask>

#include "models/ekipman.h"
#include "models/servis_checklist_sablonu.h"
#include "screens/servis/servis_fixture.h"
#include "screens/servis/servis_talebi_editor.h"
#include "services/servis_talebi_changes.h"
#include "support/fake_clock.h"
#include "utils/friendly_error.h"
#include "widgets/confirm_dialog.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// One day in milliseconds, 86,400,000. The LL keeps products 64-bit: 30 * kDay is 2,592,000,000,
// which no longer fits a 32-bit int.
constexpr qint64 kDay = 24LL * 3600 * 1000;

class ServisTalebiEditorTest : public ServisFixture {
protected:
    // With no arguments the form is a blank new request; talebi opens a stored request for
    // editing, and kaynak starts a new request copied from another one. The wait ends on a failed
    // load too, so a returned editor may be showing its error panel instead of the form. A timeout
    // is only recorded by EXPECT_TRUE and the editor is still returned.
    ServisTalebiEditor* open(std::optional<ServisTalebi> talebi = std::nullopt,
                             std::optional<ServisTalebi> kaynak = std::nullopt)
    {
        auto* editor = new ServisTalebiEditor(std::move(talebi), std::move(kaynak));
        push(editor);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->isLoading(); }));
        return editor;
    }
    // Inserts a fresh equipment row for the customer on each call, so repairs recorded under an
    // earlier call's id do not count for a later one.
    qint64 kombi()
    {
        return *db().service().insertEkipman(Ekipman(ayse, QStringLiteral("Kombi"))).id;
    }
    // A request on the equipment, completed `ago` before now.
    ServisTalebi completedOn(qint64 ekipman, qint64 ago)
    {
        ServisTalebi talep(ayse);
        talep.ekipmanId = ekipman;
        talep.durum = ServisDurumu::tamamlandi;
        // The time comes from Clock, so a test that needs a fixed date must create its FakeClock
        // before calling this.
        talep.tamamlanmaTs = Clock::nowMs() - ago;
        // The ticked items, the note and the technician are filled in so that a copy of this
        // request has something to leave behind; with empty fields the checks on the copy would
        // pass without proving anything.
        talep.sikayet = QStringLiteral("Su akıtıyor");
        talep.etiketler = {QStringLiteral("VIP")};
        talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), true),
                           ChecklistItem(QStringLiteral("Filtre"), true)};
        talep.note = QStringLiteral("Eski not");
        talep.teknisyenId = usta;
        return db().service().insertServisTalebi(talep);
    }
    // Reads the table again on each call, so it shows what was really stored and not what the
    // editor holds.
    QList<ServisTalebi> all() { return db().service().getServisTalepleri(); }
};

TEST_F(ServisTalebiEditorTest, SavingWithoutACustomerStoresNothing)
{
    ServisTalebiEditor* editor = open();
    findIn<QPlainTextEdit>(editor, "complaintField")->setPlainText(QStringLiteral("Ses yapıyor"));
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("Müşteri seçimi gerekli."));
    EXPECT_TRUE(all().isEmpty());
    // The page stays on top after the refusal, so the complaint already typed is not lost.
    EXPECT_EQ(stack->top(), editor);
}

// Fills a blank form field by field and compares the stored row. Picking a technician sets
// teknisyenId but leaves the status at beklemede; the move to another status is not a side effect
// of this form.
TEST_F(ServisTalebiEditorTest, ANewRequestWithATechnicianStillWaits)
{
    ServisTalebiEditor* editor = open();
    choose(findIn<QComboBox>(editor, "customerField"), QStringLiteral("Ayşe Kaya"));
    // The spaces around the text are deliberate: the stored value is expected without them, and
    // the same holds for the checklist item typed below.
    findIn<QLineEdit>(editor, "deviceField")->setText(QStringLiteral("  Vexa Laptop "));
    findIn<QPlainTextEdit>(editor, "complaintField")->setPlainText(QStringLiteral("Açılmıyor"));
    findIn<QPushButton>(editor, "priorityAcil")->click();
    choose(findIn<QComboBox>(editor, "technicianField"), QStringLiteral("Usta Ali"));
    // Tags are compared with case. After "vip" is typed in, the "VIP" preset is still offered and
    // adds a second tag; only that exact match removes the preset button.
    findIn<QLineEdit>(editor, "customTagField")->setText(QStringLiteral("vip"));
    findIn<QToolButton>(editor, "addTagButton")->click();
    findIn<QPushButton>(editor, "presetTag_VIP")->click();
    EXPECT_EQ(editor->tags(), (QStringList{QStringLiteral("vip"), QStringLiteral("VIP")}));
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("presetTag_VIP")), nullptr);
    findIn<QLineEdit>(editor, "newItemField")->setText(QStringLiteral(" Ekran testi "));
    findIn<QToolButton>(editor, "addItemButton")->click();
    EXPECT_TRUE(editor->guard()->isDirty());
    keepPicture("servis_editor.png");

    bool savedSignal = false;
    // Connected before the click, since the checks right after it expect the signal to have fired
    // and the row to exist already.
    QObject::connect(editor, &ServisTalebiEditor::saved, [&] { savedSignal = true; });
    findIn<QPushButton>(editor, "saveAction")->click();
    ASSERT_EQ(all().size(), 1);
    const ServisTalebi saved = all().first();
    EXPECT_TRUE(savedSignal);
    EXPECT_EQ(saved.durum, ServisDurumu::beklemede);
    EXPECT_EQ(saved.teknisyenId, usta);
    EXPECT_EQ(saved.customerId, ayse);
    EXPECT_EQ(saved.cihazAciklama, QStringLiteral("Vexa Laptop"));
    EXPECT_EQ(saved.oncelik, ServisOnceligi::acil);
    EXPECT_EQ(saved.checklist,
              QList<ChecklistItem>{ChecklistItem(QStringLiteral("Ekran testi"), false)});
    EXPECT_EQ(saved.etiketler, (QStringList{QStringLiteral("vip"), QStringLiteral("VIP")}));
}

// Scrolling the new request with the pointer over "Teknisyen" scrolls the form; no technician
// is picked without a click.
TEST_F(ServisTalebiEditorTest, TheWheelOverTheTechnicianScrollsTheFormAndPicksNoOne)
{
    // The window is kept low so that the form is taller than its viewport. The assertion on the
    // scroll bar's maximum below guards this: with nothing to scroll, the test could not tell a
    // passed-on wheel event from a swallowed one.
    window.resize(1280, 720);
    stack->resize(1280, 720);
    ServisTalebiEditor* editor = open();
    auto* technician = findIn<QComboBox>(editor, "technicianField");
    const QString before = technician->currentText();
    QScrollArea* scroll = nullptr;
    // Walks up the parents to the nearest scroll area, so the test does not depend on how deeply
    // the combo box is nested.
    for (QWidget* up = technician->parentWidget(); up && !scroll; up = up->parentWidget()) {
        scroll = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    const QPoint at = technician->rect().center();
    for (int notch = 0; notch < 3; ++notch) {
        // An angle delta of -120 is one wheel notch towards the user. A plain QComboBox would step
        // to its next entry on it, so the event has to be left for the parents to handle.
        QWheelEvent wheel(at, technician->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(technician, &wheel);
    }
    EXPECT_EQ(technician->currentText(), before);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    // Scrolling alone must not count as an edit, or leaving the page would ask about unsaved
    // changes.
    EXPECT_FALSE(editor->guard()->isDirty());
}

TEST_F(ServisTalebiEditorTest, APresetTagKeepsTheTagBeingTyped)
{
    ServisTalebiEditor* editor = open();
    auto* custom = findIn<QLineEdit>(editor, "customTagField");
    custom->setText(QStringLiteral("Kurumsal"));
    // The preset adds only its own tag. The half-typed text stays in the field until the add
    // button takes it, and only then is the field emptied.
    findIn<QPushButton>(editor, "presetTag_Garanti")->click();
    EXPECT_EQ(editor->tags(), QStringList{QStringLiteral("Garanti")});
    EXPECT_EQ(custom->text(), QStringLiteral("Kurumsal"));
    findIn<QToolButton>(editor, "addTagButton")->click();
    EXPECT_EQ(editor->tags(), (QStringList{QStringLiteral("Garanti"), QStringLiteral("Kurumsal")}));
    EXPECT_TRUE(custom->text().isEmpty());
}

TEST_F(ServisTalebiEditorTest, ARepairThirtyDaysBackStillWarns)
{
    // Fixes now at 10 March 2026, 10:00, so the warning's date can be written out: 30 days back
    // crosses the 28 days of February and lands on 8 February.
    const FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    struct Case {
        qint64 ago;
        bool warns;
    };
    // The limit is inclusive to the millisecond: exactly 30 days still warns, one millisecond more
    // does not. Each round uses new equipment, so the first round's repair cannot trigger the
    // warning in the second.
    for (const Case& c : {Case{30 * kDay, true}, Case{30 * kDay + 1, false}}) {
        const ServisTalebi source = completedOn(kombi(), c.ago);
        ServisTalebiEditor* editor = open(std::nullopt, source);
        auto* warning = findIn<QLabel>(editor, "repeatWarning");
        EXPECT_EQ(warning->isVisible(), c.warns) << c.ago;
        if (c.warns) {
            keepPicture("servis_editor_warning.png");
        }
        if (c.warns) {
            EXPECT_EQ(warning->text(),
                      QStringLiteral("Dikkat: Bu ekipman 8 Şubat 2026 tarihinde de "
                                     "tamir edilmiş — tekrar arıza olabilir."));
        }
        // The copy starts with the content only: items unticked, no note, no technician.
        EXPECT_EQ(editor->checklist(),
                  (QList<ChecklistItem>{ChecklistItem(QStringLiteral("Basınç"), false),
                                        ChecklistItem(QStringLiteral("Filtre"), false)}));
        EXPECT_TRUE(findIn<QPlainTextEdit>(editor, "noteField")->toPlainText().isEmpty());
        EXPECT_EQ(findIn<QComboBox>(editor, "technicianField")->currentIndex(), 0);
        // The free device text is hidden while registered equipment is chosen.
        EXPECT_FALSE(findIn<QLineEdit>(editor, "deviceField")->isVisible());
        // Closes the page so that the next round starts with its own editor on the stack.
        stack->closePage(editor);
    }
}

TEST_F(ServisTalebiEditorTest, ChoosingNoEquipmentDropsTheWarningAndShowsTheDeviceText)
{
    const ServisTalebi source = completedOn(kombi(), kDay);
    ServisTalebiEditor* editor = open(std::nullopt, source);
    // A repair one day old lies well inside the 30 days. The match has to exist first, or its
    // absence after the choice would mean nothing.
    ASSERT_TRUE(editor->repeatMatch().has_value());
    choose(findIn<QComboBox>(editor, "equipmentField"), QStringLiteral("Kayıtlı ekipman yok"));
    EXPECT_FALSE(editor->repeatMatch().has_value());
    EXPECT_FALSE(findIn<QLabel>(editor, "repeatWarning")->isVisible());
    EXPECT_TRUE(findIn<QLineEdit>(editor, "deviceField")->isVisible());
}

TEST_F(ServisTalebiEditorTest, ATemplateAppliedTwiceAddsNothingMore)
{
    // "Filtre" is listed twice on purpose: repeats inside one template are kept, while items
    // already on the checklist are not added again.
    ServisChecklistSablonu sablon(
        QStringLiteral("Kombi bakımı"),
        {QStringLiteral("Basınç"), QStringLiteral("Filtre"), QStringLiteral("Filtre")});
    sablon.tahminiSureDk = 45;
    sablon.onerilenFiyat = 249.9;
    db().service().insertServisChecklistSablonu(sablon);
    ServisTalebiEditor* editor = open();
    findIn<QLineEdit>(editor, "newItemField")->setText(QStringLiteral("basınç"));
    findIn<QToolButton>(editor, "addItemButton")->click();
    auto* templates = findIn<QComboBox>(editor, "templateField");
    EXPECT_EQ(templates->itemText(0), QStringLiteral("Kombi bakımı (3)"));
    choose(templates, QStringLiteral("Kombi bakımı (3)"));
    // One typed item plus three from the template. "basınç" and "Basınç" differ in case and so
    // count as two items; applying the template again finds all of its entries present and stays
    // at 4.
    ASSERT_EQ(editor->checklist().size(), 4);
    choose(templates, QStringLiteral("Kombi bakımı (3)"));
    EXPECT_EQ(editor->checklist().size(), 4);
    // The selection falls back to none after each use, so the same template can be picked again.
    EXPECT_EQ(templates->currentIndex(), -1);
    EXPECT_EQ(findIn<QLabel>(editor, "templateInfo")->text(),
              QStringLiteral("Tahmini süre: 45 dk  ·  Önerilen fiyat: ₺249,90"));
    keepPicture("servis_editor_template.png");
}

TEST_F(ServisTalebiEditorTest, AnEditKeepsWhatTheTechnicianSentMeanwhile)
{
    ServisTalebi talep(ayse);
    talep.durum = ServisDurumu::atandi;
    talep.teknisyenId = usta;
    talep.teklifTutari = 800;
    talep.onayDurumu = ServisOnayDurumu::onaylandi;
    talep = db().service().insertServisTalebi(talep);
    ServisTalebiEditor* editor = open(talep);
    // The editor was opened with the request as it was before these two changes, so its copy is
    // now out of date. Writing that whole copy back would undo the new status, the note and the
    // photo; saving must carry over only what was edited in the form.
    ServisTalebiChanges::setDurum(stored(*talep.id), ServisDurumu::sahaTamamlandi,
                                  QStringLiteral("Sahada bitti"));
    ServisTalebiChanges::addPhoto(stored(*talep.id), QByteArray("jpeg"), QStringLiteral(".jpg"));

    findIn<QPlainTextEdit>(editor, "complaintField")
        ->setPlainText(QStringLiteral("Kombi su kaçırıyor"));
    findIn<QPushButton>(editor, "saveButton")->click();
    const ServisTalebi after = stored(*talep.id);
    EXPECT_EQ(after.sikayet, QStringLiteral("Kombi su kaçırıyor"));
    EXPECT_EQ(after.durum, ServisDurumu::sahaTamamlandi);
    EXPECT_EQ(after.note, QStringLiteral("Sahada bitti"));
    EXPECT_EQ(after.photos.size(), 1);
    EXPECT_EQ(after.teklifTutari, 800);
    // A successful save also takes the page off the top of the stack.
    EXPECT_NE(stack->top(), editor);
}

TEST_F(ServisTalebiEditorTest, APlannedVisitIsPickedAndStored)
{
    ServisTalebiEditor* editor = open();
    choose(findIn<QComboBox>(editor, "customerField"), QStringLiteral("Ayşe Kaya"));
    auto* value = findIn<QLabel>(editor, "plannedValue");
    EXPECT_EQ(value->text(), QStringLiteral("Belirtilmedi"));
    const QDate day = QDate::currentDate().addDays(3);
    // Set up before the click because the dialog is answered while it is open. The lambda picks
    // the day and time and confirms; seen() below proves that a dialog really appeared.
    ModalDriver answer([&](QWidget* dialog) {
        dialog->findChild<QCalendarWidget*>(QStringLiteral("visitDate"))->setSelectedDate(day);
        dialog->findChild<QTimeEdit*>(QStringLiteral("visitTime"))->setTime(QTime(14, 15));
        dialog->findChild<QPushButton*>(QStringLiteral("visitOk"))->click();
    });
    findIn<QToolButton>(editor, "plannedPick")->click();
    ASSERT_FALSE(answer.seen().isEmpty());
    EXPECT_EQ(value->text(),
              QLocale(QLocale::Turkish, QLocale::Turkey)
                  .toString(QDateTime(day, QTime(14, 15)), QStringLiteral("d MMMM yyyy, HH:mm")));
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_EQ(all().size(), 1);
    // The picked local date and time is stored as milliseconds since the epoch.
    EXPECT_EQ(all().first().planlanmaTs, QDateTime(day, QTime(14, 15)).toMSecsSinceEpoch());
}

TEST_F(ServisTalebiEditorTest, AClearedVisitAndATakenOffItemLeaveTheStoredRequest)
{
    ServisTalebi talep(ayse);
    talep.planlanmaTs = Clock::nowMs() + kDay;
    talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), true),
                       ChecklistItem(QStringLiteral("Filtre"), false),
                       ChecklistItem(QStringLiteral("Gaz"), false)};
    talep = db().service().insertServisTalebi(talep);
    ServisTalebiEditor* editor = open(talep);
    auto* clear = findIn<QToolButton>(editor, "plannedClear");
    ASSERT_TRUE(clear->isVisible());
    clear->click();
    EXPECT_EQ(findIn<QLabel>(editor, "plannedValue")->text(), QStringLiteral("Belirtilmedi"));
    EXPECT_FALSE(clear->isVisible());
    const QList<QToolButton*> removes =
        editor->findChildren<QToolButton*>(QStringLiteral("removeItem"));
    // Stops the test before removes[1] is used if the rows are not as expected.
    ASSERT_EQ(removes.size(), 3);
    // Takes out the middle item, "Filtre". The neighbours must keep their order and their own
    // ticks, which would show a removal by a wrong index.
    removes[1]->click();
    findIn<QPushButton>(editor, "saveButton")->click();
    const ServisTalebi after = stored(*talep.id);
    // Clearing has to reach the database as an empty value, not merely change the label.
    EXPECT_EQ(after.planlanmaTs, std::nullopt);
    EXPECT_EQ(after.checklist, (QList<ChecklistItem>{ChecklistItem(QStringLiteral("Basınç"), true),
                                                     ChecklistItem(QStringLiteral("Gaz"), false)}));
}

TEST_F(ServisTalebiEditorTest, TemplatesAddedOnTheirPageAreOfferedOnReturn)
{
    ServisTalebiEditor* editor = open();
    auto* templates = findIn<QComboBox>(editor, "templateField");
    // With no templates stored there is nothing to offer, so the combo box is hidden.
    EXPECT_FALSE(templates->isVisible());
    findIn<QPushButton>(editor, "manageTemplatesButton")->click();
    ASSERT_NE(stack->top(), editor);
    db().service().insertServisChecklistSablonu(
        ServisChecklistSablonu(QStringLiteral("Klima"), {QStringLiteral("Gaz")}));
    stack->pop();
    // The list is read again after the return and may arrive later, hence the wait instead of a
    // direct check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return templates->count() == 1; }));
    EXPECT_TRUE(templates->isVisible());
    EXPECT_EQ(templates->itemText(0), QStringLiteral("Klima (1)"));
}

TEST_F(ServisTalebiEditorTest, AFailedLoadShowsItsReasonInsteadOfSpinning)
{
    ServisTalebi talep(ayse);
    talep.cihazAciklama = QStringLiteral("Kombi");
    talep = db().service().insertServisTalebi(talep);
    // The request is stored first and only the template table is dropped, so the load fails with
    // SQLite's generic error while the request itself can still be read back at the end.
    db().database().execute(QStringLiteral("DROP TABLE servis_checklist_sablonlari"));
    ServisTalebiEditor* editor = open(talep);
    auto* failure = findIn<QWidget>(editor, "editorLoadError");
    EXPECT_TRUE(failure->isVisible());
    QStringList shown;
    for (const QLabel* label : failure->findChildren<QLabel*>()) {
        shown.append(label->text());
    }
    EXPECT_TRUE(shown.contains(databaseErrorSentence(SQLITE_ERROR)))
        << shown.join(u'|').toStdString();
    EXPECT_EQ(snack(), databaseErrorSentence(SQLITE_ERROR));
    // A form never filled is not saved over the stored request.
    EXPECT_FALSE(findIn<QPushButton>(editor, "saveAction")->isEnabled());
    // Calls save() directly to get past the disabled button, and waits for the coroutine to finish
    // before looking at the row. The refusal must therefore sit in save() as well as in the button
    // state.
    QCoro::waitFor(editor->save());
    EXPECT_EQ(stored(*talep.id).cihazAciklama, QStringLiteral("Kombi"));
}

// "Tekrar Dene" after the failed read fills the form, and then "Kaydet" stores what it shows.
TEST_F(ServisTalebiEditorTest, AFormReadAgainAfterAFailedLoadSavesAgain)
{
    ServisTalebi talep(ayse);
    talep.cihazAciklama = QStringLiteral("Kombi");
    talep = db().service().insertServisTalebi(talep);
    // Renaming, unlike dropping, makes the read fail now and can be reversed later with the
    // table's contents intact.
    db().database().executeScript(
        QStringLiteral("ALTER TABLE servis_checklist_sablonlari RENAME TO sablonlar_gizli"));
    ServisTalebiEditor* editor = open(talep);
    auto* retry = findIn<QPushButton>(editor, "editorLoadErrorRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isVisible(); }));
    EXPECT_FALSE(findIn<QPushButton>(editor, "saveAction")->isEnabled());

    db().database().executeScript(
        QStringLiteral("ALTER TABLE sablonlar_gizli RENAME TO servis_checklist_sablonlari"));
    retry->click();
    auto* device = findIn<QLineEdit>(editor, "deviceField");
    // The device field becomes visible only once the form replaces the error panel, so it marks
    // the end of the second load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device->isVisible(); }));
    EXPECT_FALSE(editor->isLoading());
    EXPECT_EQ(device->text(), QStringLiteral("Kombi"));
    EXPECT_TRUE(findIn<QPushButton>(editor, "saveAction")->isEnabled());
    // A changed value shows that saving works again; storing the old text would look the same as
    // no save at all.
    device->setText(QStringLiteral("Kombi 2"));
    findIn<QPushButton>(editor, "saveAction")->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return stored(*talep.id).cihazAciklama == QStringLiteral("Kombi 2"); }));
}

}  // namespace
