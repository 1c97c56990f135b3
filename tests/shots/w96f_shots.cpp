// Pictures of the shell's and dashboard's pages and dialogs that the older picture programs do
// not take (the recovery's new PIN, a switched-off module, a note with a reminder), at 1280×720
// on a fixed clock, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_w96f_shots
// Not a test of behaviour: each case only checks that its page came up whole.
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "screens/dashboard/sticky_note_editor.h"
#include "screens/dashboard/sticky_notes_corner.h"
#include "screens/shell/pin_recovery_screen.h"
#include "screens/shell/switched_off_page.h"
#include "services/app_lock_service.h"
#include "services/sticky_note_store.h"
#include "shots/shot_fixture.h"

namespace {

// The code shown when the PIN was set, typed into the recovery.
QString g_recoveryCode;

void lockWithPin(DatabaseHelper&)
{
    g_recoveryCode = AppLockService::setPin(QStringLiteral("2468"));
}

void nothing(DatabaseHelper&) {}

// Two notes, the second with a reminder two days ahead.
void twoNotes(DatabaseHelper&)
{
    StickyNoteStore::save(std::nullopt, {QStringLiteral("Depo sayımı cuma günü yapılacak, "
                                                        "eksik malzeme listesi hazırlanmalı"),
                                         StickyNoteColor::sari});
    StickyNoteStore::save(std::nullopt, {QStringLiteral("Teklifi ara"), StickyNoteColor::sari,
                                         QDate::currentDate().addDays(2), QTime(10, 0)});
}

// A page with the notes' column at its side, as the home shell holds it.
QWidget* withNotes(AppState&)
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(new StickyNotesCorner(page));
    return page;
}

bool recoveryLoaded(QWidget* page)
{
    return static_cast<PinRecoveryScreen*>(page)->isLoaded();
}

// Types the recovery code and goes on to the new PIN.
void codeTyped(QWidget* page)
{
    page->findChild<QLineEdit*>(QStringLiteral("recoveryCodeField"))->setText(g_recoveryCode);
    page->findChild<QPushButton*>(QStringLiteral("continueButton"))->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [page] { return static_cast<PinRecoveryScreen*>(page)->isCodeVerified(); }));
}

const PageShot kShots[] = {
    {"pin_recovery_new_pin", &lockWithPin, [](AppState&) { return new PinRecoveryScreen; },
     &recoveryLoaded, &codeTyped},
    {"switched_off", &nothing,
     [](AppState&) { return new SwitchedOffPage(QStringLiteral("Filo")); },
     [](QWidget*) { return true; }},
    {"sticky_notes_corner", &twoNotes, &withNotes,
     [](QWidget* page) {
         auto* corner = page->findChild<StickyNotesCorner*>();
         return corner && corner->isVisible();
     }},
};

class W96FShots : public PageShots {};

TEST_P(W96FShots, Take)
{
    takeShot();
}

INSTANTIATE_TEST_SUITE_P(Pages, W96FShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

class W96FDialogShots : public ShotFixture {};

TEST_F(W96FDialogShots, NoteWithReminder)
{
    window.show();
    auto editor = std::make_unique<StickyNoteEditor>(std::nullopt, &window);
    editor->setText(QStringLiteral("Vergi dairesine uğra"));
    editor->setReminder(QDate::currentDate().addDays(3), QTime(9, 30));
    takeWindow(editor.get(), QStringLiteral("sticky_note_reminder"));
}

}  // namespace
