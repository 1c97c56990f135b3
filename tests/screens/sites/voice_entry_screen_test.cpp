/*
 * Takes the voice entry screen from a sentence to a saved day. The sentence comes from the
 * scripted recogniser or the typed field; continuing turns it into a proposal of crew, weather,
 * site name and work text, and saving writes attendance and a site report. Persons, earlier
 * reports and the recogniser's answers must be set before openScreen(), which waits until the
 * screen has set itself up. The crew picker is replaced by a function that records what it was
 * given and returns the test's answer. Client tests log in first, so that persons and attendance
 * go through the office.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "models/attendance_entry.h"
#include "models/user_role.h"
#include "screens/shell/screen_shot.h"
#include "screens/sites/sites_fixture.h"
#include "screens/sites/voice_entry_screen.h"
#include "screens/tools/tools_screen.h"
#include "server/orvo_server.h"
#include "support/office_login.h"
#include "utils/day_key.h"
#include "utils/friendly_error.h"
#include "widgets/settings_row.h"

namespace {

class VoiceEntryScreenTest : public SitesFixture {
protected:
    void TearDown() override
    {
        // The server goes first, before the base class clears the session and the rest of the
        // fixture.
        OrvoServer::instance().stop();
        SitesFixture::TearDown();
    }
    void openScreen()
    {
        QCoro::waitFor(state->load());
        screen = new VoiceEntryScreen(*state);
        // Stands in for the crew dialog. It reads crewAnswer at the time of the click, so a test
        // can change the answer between two clicks.
        screen->setCrewPicker([this](const QList<Employee>& workers, const QSet<qint64>& chosen) {
            pickerWorkers = workers;
            pickerChosen = chosen;
            return crewAnswer;
        });
        push(screen);
        // The screen asks for the microphone and the recogniser while it initialises; what is set
        // on the speech object later comes too late for that.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isInitialising(); }));
    }
    void typeAndContinue(const QString& sentence)
    {
        // The button is a toggle: clicking it while the field is open would close it. Without a
        // recogniser the field is open from the start.
        if (!findIn<QToolButton>(screen, "typeToggle")->isChecked()) {
            findIn<QToolButton>(screen, "typeToggle")->click();
        }
        // Replaces the whole text, so a second call does not add to the first sentence.
        findIn<QPlainTextEdit>(screen, "typedField")->setPlainText(sentence);
        findIn<QPushButton>(screen, "typedContinueButton")->click();
    }
    QStringList crewChips() const
    {
        QStringList names;
        // The chips share one object name, so this gathers however many there are, and an empty
        // list means that nobody was matched.
        for (QLabel* chip : screen->findChildren<QLabel*>(QStringLiteral("crewChip"))) {
            names.append(chip->text());
        }
        return names;
    }
    static QList<AttendanceEntry> today()
    {
        // Taken once, so that the month that is read and the day that is picked from it belong to
        // the same date even around midnight.
        const QDate date = QDate::currentDate();
        QList<AttendanceEntry> marked;
        for (const AttendanceEntry& entry :
             DatabaseHelper::instance().persons().getAttendanceMonth(date.year(), date.month())) {
            if (entry.ymd == DayKey::of(date)) {
                marked.append(entry);
            }
        }
        return marked;
    }

    // A successful save closes the screen, which may delete it; the waits after a save therefore
    // ask isNull() before comparing.
    QPointer<VoiceEntryScreen> screen;
    QList<Employee> pickerWorkers;
    QSet<qint64> pickerChosen;
    // A set is the confirmed choice; no value means that the picker was dismissed.
    std::optional<QSet<qint64>> crewAnswer;
};

TEST_F(VoiceEntryScreenTest, WithoutARecogniserTypingIsTheWayIn)
{
    // Must be set before openScreen(), because initialize() returns it while the screen starts up.
    speech->available = false;
    openScreen();
    EXPECT_EQ(
        screen->infoText(),
        QStringLiteral("Bu cihazda ses tanıma kullanılamıyor. Aşağıdan yazarak da girebilirsin."));
    EXPECT_FALSE(findIn<QToolButton>(screen, "micButton")->isEnabled());
    EXPECT_EQ(findIn<QLabel>(screen, "micCaption")->text(),
              QStringLiteral("Mikrofon kullanılamıyor"));
    EXPECT_TRUE(findIn<QPlainTextEdit>(screen, "typedField")->isVisible());
    // This button belongs to heard words, and nothing has been heard; the typed field has its own.
    EXPECT_FALSE(findIn<QPushButton>(screen, "continueButton")->isVisible());
    window.resize(1280, 720);
    stack->resize(1280, 720);
    saveScreenShot(&window, QStringLiteral("voice_entry_listening"));

    // A blank sentence stays in the listening phase.
    typeAndContinue(QStringLiteral("   "));
    EXPECT_EQ(screen->phase(), VoiceEntryScreen::Phase::listening);
}

TEST_F(VoiceEntryScreenTest, ARefusedMicrophoneSaysSo)
{
    // The recogniser itself stays available here, so the refused microphone alone is enough to
    // turn speech off.
    speech->microphone = false;
    openScreen();
    EXPECT_EQ(screen->infoText(), QStringLiteral("Mikrofon izni verilmedi. Ayarlardan izin verip "
                                                 "tekrar dene, ya da aşağıdan yazarak gir."));
    EXPECT_FALSE(screen->isSpeechAvailable());
}

TEST_F(VoiceEntryScreenTest, ADictatedDayBecomesAProposal)
{
    // Two persons are stored but only Ahmet is named in the sentence, so a match on everybody
    // would be noticed.
    const qint64 ahmet = person(QStringLiteral("Ahmet Yılmaz"));
    person(QStringLiteral("Mehmet Kaya"));
    // Its site name is what the proposal should fill in later, as the sentence names no site.
    storedReport(QStringLiteral("Kadıköy Villa"));
    openScreen();
    ASSERT_TRUE(screen->isSpeechAvailable());
    EXPECT_EQ(findIn<QLabel>(screen, "micCaption")->text(), QStringLiteral("Başlamak için dokun"));

    // The click hands the screen's result handler to the scripted recogniser; before it, hear()
    // would have nobody to give the words to.
    findIn<QToolButton>(screen, "micButton")->click();
    EXPECT_TRUE(screen->isListening());
    EXPECT_EQ(speech->localeAsked, QStringLiteral("tr_TR"));
    EXPECT_EQ(findIn<QLabel>(screen, "micCaption")->text(),
              QStringLiteral("Dinleniyor... dokunup durdur"));
    EXPECT_FALSE(findIn<QPushButton>(screen, "continueButton")->isVisible());
    // hear() delivers the words as a final result and then the status "done", after which the
    // screen no longer listens.
    speech->hear(QStringLiteral("Bugün Ahmet Yılmaz ve 5 kişi çalıştı, hava yağmurluydu"));
    EXPECT_FALSE(screen->isListening());
    EXPECT_EQ(findIn<QLabel>(screen, "transcriptBox")->text(),
              QStringLiteral("Bugün Ahmet Yılmaz ve 5 kişi çalıştı, hava yağmurluydu"));
    ASSERT_TRUE(findIn<QPushButton>(screen, "continueButton")->isVisible());
    findIn<QPushButton>(screen, "continueButton")->click();

    ASSERT_EQ(screen->phase(), VoiceEntryScreen::Phase::reviewing);
    // The number that was said and the persons found by name are counted apart: "5 kişi" is
    // spoken, but only Ahmet is known.
    EXPECT_EQ(findIn<QLabel>(screen, "headCountLine")->text(),
              QStringLiteral("5 kişi dendi, 1 eşleşti"));
    EXPECT_EQ(crewChips(), QStringList{QStringLiteral("Ahmet Yılmaz")});
    EXPECT_EQ(screen->weather(), QStringLiteral("Yağmurlu"));
    EXPECT_TRUE(findIn<QPushButton>(screen, "weatherChip_3")->isChecked());
    // The most recently reported site, whatever the sentence says.
    EXPECT_EQ(findIn<QLineEdit>(screen, "projectNameField")->text(),
              QStringLiteral("Kadıköy Villa"));
    EXPECT_EQ(findIn<QPlainTextEdit>(screen, "workField")->toPlainText(),
              QStringLiteral("Bugün Ahmet Yılmaz ve 5 kişi çalıştı, hava yağmurluydu"));
    window.resize(1280, 720);
    stack->resize(1280, 720);
    saveScreenShot(&window, QStringLiteral("voice_entry_review"));

    // "Düzenle": a fourth... here a second worker; a dismissed picker keeps the choice.
    const qint64 mehmet = *state->employees().at(1).id == ahmet ? *state->employees().at(0).id
                                                                : *state->employees().at(1).id;
    crewAnswer = QSet<qint64>{ahmet, mehmet};
    findIn<QPushButton>(screen, "editCrewButton")->click();
    // The picker is given the present choice to start from, along with both stored workers.
    EXPECT_EQ(pickerChosen, QSet<qint64>{ahmet});
    EXPECT_EQ(pickerWorkers.size(), 2);
    // Only the matched side moves, from 1 to 2; the number that was said stays 5.
    EXPECT_EQ(findIn<QLabel>(screen, "headCountLine")->text(),
              QStringLiteral("5 kişi dendi, 2 eşleşti"));
    // With no value the picker counts as dismissed, which must leave both workers chosen instead
    // of emptying the crew.
    crewAnswer.reset();
    findIn<QPushButton>(screen, "editCrewButton")->click();
    EXPECT_EQ(screen->chosenCrew().size(), 2);

    // "Geri" keeps the typed and heard text; tapping the chosen weather clears it.
    findIn<QPushButton>(screen, "weatherChip_3")->click();
    // A second tap on the chosen chip takes the weather back to an empty string.
    EXPECT_EQ(screen->weather(), QString());
    findIn<QPushButton>(screen, "reviewBackButton")->click();
    EXPECT_EQ(screen->phase(), VoiceEntryScreen::Phase::listening);
    EXPECT_EQ(screen->transcript(),
              QStringLiteral("Bugün Ahmet Yılmaz ve 5 kişi çalıştı, hava yağmurluydu"));
}

// Persons that could not be read match nobody: the crew card says why, so that an attendance of
// nobody is not taken for the day's.
TEST_F(VoiceEntryScreenTest, TheCrewSaysWhyWhenThePersonsCannotBeRead)
{
    person(QStringLiteral("Ahmet Yılmaz"));
    // With the table under another name each read of the persons fails, which stands for a
    // database that can't be read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // As at a start over it: the state of the set-up was told of the stored person.
    state = std::make_unique<AppState>();
    openScreen();
    // The failed read is kept in the state as an error and does not come out of load(), so the
    // screen can still open and show it.
    ASSERT_TRUE(state->error().has_value());
    typeAndContinue(QStringLiteral("Bugün Ahmet Yılmaz ve 5 kişi çalıştı"));
    // The sentence still leads to the review: unread persons do not block the entry, they are only
    // explained.
    ASSERT_EQ(screen->phase(), VoiceEntryScreen::Phase::reviewing);
    auto* unread = findIn<QLabel>(screen, "crewUnread");
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->isVisible());
    EXPECT_EQ(unread->text(),
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_TRUE(crewChips().isEmpty());
    // Gives the table its name back, so that the fixture's clean-up finds the database as it was
    // set up.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

TEST_F(VoiceEntryScreenTest, ABlankNameIsRefusedAndNothingIsWritten)
{
    const qint64 ali = person(QStringLiteral("Ali Usta"));
    openScreen();
    typeAndContinue(QStringLiteral("Ali Usta çalıştı"));
    // The crew is matched, so the blank name is the one thing left that can stop the save.
    ASSERT_EQ(screen->chosenCrew().size(), 1);
    // The sentence names no number of people, so there is nothing to set against the matched count
    // and the line stays hidden.
    EXPECT_FALSE(findIn<QLabel>(screen, "headCountLine")->isVisible());
    findIn<QLineEdit>(screen, "projectNameField")->setText(QStringLiteral("   "));
    findIn<QPushButton>(screen, "saveButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("Proje/iş adı gerekli."));
    // Neither the attendance nor the report is there: the name is checked before the first of the
    // two is written.
    EXPECT_TRUE(today().isEmpty());
    EXPECT_TRUE(db().site().getSiteReports().isEmpty());
    EXPECT_EQ(stack->top(), screen);
    (void)ali;
}

TEST_F(VoiceEntryScreenTest, SavingMarksTheDayAndAddsTheReport)
{
    const qint64 ali = person(QStringLiteral("Ali Usta"));
    openScreen();
    typeAndContinue(QStringLiteral("Ali Usta ile beton döküldü, hava güneşli"));
    // The blanks around the name are dropped on saving; the report below is stored under "Villa".
    findIn<QLineEdit>(screen, "projectNameField")->setText(QStringLiteral(" Villa "));
    findIn<QPushButton>(screen, "saveButton")->click();

    // The save ends some time after the click; leaving the screen is the sign that it went
    // through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull() || stack->top() != screen; }));
    EXPECT_EQ(snack(), QStringLiteral("Kaydedildi — 1 kişi işlendi, saha raporu eklendi."));
    const QList<AttendanceEntry> marked = today();
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked.first().employeeId, ali);
    EXPECT_EQ(marked.first().status, AttendanceStatus::tamGun);
    const QList<SiteReport> reports = db().site().getSiteReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().siteName, QStringLiteral("Villa"));
    EXPECT_EQ(reports.first().weather, QStringLiteral("Güneşli"));
    EXPECT_EQ(reports.first().crew, QStringList{QStringLiteral("Ali Usta")});
    // The whole sentence is kept as the work done, with the words that also gave the crew and the
    // weather.
    EXPECT_EQ(reports.first().workDone, QStringLiteral("Ali Usta ile beton döküldü, hava güneşli"));
    EXPECT_TRUE(reports.first().photos.isEmpty());
    // The name was typed by hand, so the report is tied to no project.
    EXPECT_FALSE(reports.first().projectId.has_value());
    EXPECT_EQ(reports.first().day().date(), QDate::currentDate());
}

// On a client the persons are the office's: their day is marked at the office, and the report
// stays on this machine.
TEST_F(VoiceEntryScreenTest, OnAClientTheDayIsMarkedAtTheOffice)
{
    // Stored in the database that the office serves in this same process. That is why today() can
    // read back what the client marked there.
    const qint64 ahmet = person(QStringLiteral("Ahmet Yılmaz"));
    ASSERT_TRUE(logInToOffice(QStringLiteral("saha"), UserRole::patron));
    openScreen();
    typeAndContinue(QStringLiteral("Bugün Ahmet Yılmaz ve 5 kişi çalıştı, hava yağmurluydu"));
    ASSERT_EQ(screen->phase(), VoiceEntryScreen::Phase::reviewing);
    EXPECT_EQ(findIn<QLabel>(screen, "headCountLine")->text(),
              QStringLiteral("5 kişi dendi, 1 eşleşti"));
    EXPECT_EQ(screen->weather(), QStringLiteral("Yağmurlu"));
    findIn<QLineEdit>(screen, "projectNameField")->setText(QStringLiteral("Villa"));
    findIn<QPushButton>(screen, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull() || stack->top() != screen; }));
    EXPECT_EQ(snack(), QStringLiteral("Kaydedildi — 1 kişi işlendi, saha raporu eklendi."));
    ASSERT_EQ(today().size(), 1);
    EXPECT_EQ(today().first().employeeId, ahmet);
    EXPECT_EQ(today().first().status, AttendanceStatus::tamGun);
    ASSERT_EQ(db().site().getSiteReports().size(), 1);
    EXPECT_EQ(db().site().getSiteReports().first().weather, QStringLiteral("Yağmurlu"));
}

// The office refuses a user outside the site and personnel departments: the form stays, with
// the office's reason, and no report is kept.
TEST_F(VoiceEntryScreenTest, ARefusedSaveKeepsTheFormAndSaysWhy)
{
    person(QStringLiteral("Ahmet Yılmaz"));
    ASSERT_TRUE(logInToOffice(QStringLiteral("muhasebeci"), UserRole::personel));
    openScreen();
    typeAndContinue(QStringLiteral("Ahmet Yılmaz çalıştı"));
    findIn<QLineEdit>(screen, "projectNameField")->setText(QStringLiteral("Villa"));
    findIn<QPushButton>(screen, "saveButton")->click();
    // A refusal leaves the screen where it is, so the wait is for the message and not for a change
    // on the stack.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().contains(QStringLiteral("(403)"))) << snack().toStdString();
    EXPECT_EQ(stack->top(), screen);
    // The saving state has to end on a refusal too; otherwise the button would stay disabled and
    // the user could not try again.
    EXPECT_FALSE(screen->isSaving());
    EXPECT_TRUE(findIn<QPushButton>(screen, "saveButton")->isEnabled());
    // The report would be written on this machine, where the office's refusal does not reach. It
    // must be held back once the attendance is refused, or half of the entry would remain.
    EXPECT_TRUE(db().site().getSiteReports().isEmpty());
    window.resize(1280, 720);
    stack->resize(1280, 720);
    saveScreenShot(&window, QStringLiteral("voice_entry_refused"));
}

TEST_F(VoiceEntryScreenTest, TheToolsCardOpensIt)
{
    // openScreen() is not used here because the tools page has to create the screen itself, so the
    // state is loaded by hand.
    QCoro::waitFor(state->load());
    auto* tools = new ToolsScreen(state.get());
    push(tools);
    QTest::mouseClick(findIn<SettingsRow>(tools, "toolVoiceEntry"), Qt::LeftButton);
    // The cast gives null for another page, so this checks the kind of page on top and not just
    // that one was pushed.
    EXPECT_NE(qobject_cast<VoiceEntryScreen*>(stack->top()), nullptr);
}

}  // namespace
