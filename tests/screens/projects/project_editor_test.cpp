/*
 * Drives the project form through its widgets and checks what ends up in the form, the saved draft
 * and the projects table. People, stored projects and drafts go in before openEditor, which loads
 * the app state and only then builds the form. The calendar is replaced by a recorder, so pickDate
 * is answered from `answer` and the bounds it asked for are read back from `calls`. Unsaved input
 * is read with formProject(), saved input with stored(), which goes to the database again.
 */
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "screens/projects/project_editor.h"
#include "screens/projects/projects_fixture.h"
#include "services/draft_service.h"
#include "widgets/draft_editor.h"
#include "widgets/link_choice.h"

namespace {

// Filled by position from the picker callback's arguments. All three are QDate, so a changed field
// order would still compile and swap the bounds.
struct PickerCall {
    QDate initial;
    QDate first;
    QDate last;
};

class ProjectEditorTest : public ProjectsFixture {
protected:
    // Without a project the form is for a new one and works with the draft. The state is loaded
    // first, so rows the form must find are inserted before this call.
    ProjectEditor* openEditor(std::optional<Project> p = {})
    {
        QCoro::waitFor(state->load());
        editor = new ProjectEditor(*state, std::move(p));
        // The calendar is answered here: each call is recorded and picks `answer`.
        editor->setDatePicker([this](const QDate& initial, const QDate& first, const QDate& last) {
            // Runs inside pickDate, so a test sets `answer` before it calls pickDate.
            calls.append({initial, first, last});
            return answer;
        });
        push(editor);
        return editor;
    }
    // The id must exist, because the optional is dereferenced unchecked.
    Project stored(qint64 id) { return *db().projects().getProject(id); }
    // Local midnight, the form in which a picked day is expected to be stored.
    static qint64 ms(const QDate& day) { return day.startOfDay().toMSecsSinceEpoch(); }

    // Turns null when the form is deleted, which lets a test ask whether a save closed it.
    QPointer<ProjectEditor> editor;
    // Kept in call order and not emptied between calls, so calls[n] belongs to the n-th pickDate
    // of the test, counted from zero.
    QList<PickerCall> calls;
    // Left empty it stands for a calendar closed without a choice, after which the date stays as
    // it was.
    std::optional<QDate> answer;
};

TEST_F(ProjectEditorTest, ADraftWithAnUnknownStatusStaysActive)
{
    const qint64 manager = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
    // 7 matches no status and must fall back to aktif while the rest of the draft is still used.
    // Ids are written as double because JSON numbers are doubles.
    DraftService::save(
        ProjectEditor::kDraftKey,
        QJsonObject{{"name", "Villa"}, {"status", 7}, {"managerId", double(manager)}});
    openEditor();
    EXPECT_TRUE(editor->draft()->wasRestored());
    // Restored counts as typed: leaving now asks first, as the quote editor does.
    EXPECT_TRUE(editor->draft()->isDirty());
    EXPECT_EQ(findIn<QLineEdit>(editor, "projectNameField")->text(), QStringLiteral("Villa"));
    EXPECT_TRUE(findIn<QPushButton>(editor, "statusChoice_0")->isChecked());
    EXPECT_EQ(editor->formProject().status, ProjectStatus::aktif);
    EXPECT_EQ(findIn<QComboBox>(editor, "managerChoice")->currentText(),
              QStringLiteral("Mehmet Usta"));
    // Without "customerId" the customer stays none.
    EXPECT_FALSE(editor->formProject().customerId.has_value());
    keepPicture("project_editor.png");

    // The open form saves its restored draft again when it goes: close it first.
    delete editor;
    // The counterpart to the 7 above: 2 is a known status and has to come back as tamamlandi, so
    // the fallback does not swallow valid values.
    DraftService::save(ProjectEditor::kDraftKey, QJsonObject{{"name", "Ambar"}, {"status", 2}});
    openEditor();
    EXPECT_EQ(editor->formProject().status, ProjectStatus::tamamlandi);

    // Without a draft a fresh form is unchanged.
    delete editor;
    DraftService::clear(ProjectEditor::kDraftKey);
    openEditor();
    EXPECT_FALSE(editor->draft()->wasRestored());
    EXPECT_FALSE(editor->draft()->isDirty());
}

TEST_F(ProjectEditorTest, TemizleEmptiesTheFormAndRemovesTheDraft)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    DraftService::save(ProjectEditor::kDraftKey,
                       QJsonObject{{"name", "Villa"},
                                   {"status", 1},
                                   {"customerId", double(customer)},
                                   {"startDate", double(ms(QDate(2026, 2, 1)))}});
    openEditor();
    // Proves the draft was really restored; otherwise the checks for an empty form below would
    // pass without the button doing anything.
    ASSERT_EQ(editor->formProject().customerId, customer);
    auto* clear = editor->findChild<QPushButton*>(QStringLiteral("draftClearButton"));
    ASSERT_NE(clear, nullptr);
    clear->click();
    const Project empty = editor->formProject();
    EXPECT_EQ(empty.name, QString());
    EXPECT_EQ(empty.status, ProjectStatus::aktif);
    EXPECT_FALSE(empty.customerId.has_value());
    EXPECT_FALSE(empty.startDate.has_value());
    // No timer is advanced after the click, so the draft has to go with the click itself and not
    // with a later delayed save.
    EXPECT_FALSE(DraftService::load(ProjectEditor::kDraftKey).has_value());
}

TEST_F(ProjectEditorTest, AnEditKeepsThePagesSettings)
{
    // The five values set below are not typed into the form. A save that built the project from
    // the form's fields alone would lose them, and 1234 would show if createdAt were stamped anew.
    Project p(QStringLiteral("Villa"), std::nullopt);
    p.karMarjiYuzde = 20;
    p.kdvYuzde = 20;
    p.hatirlatmaGunOnce = 5;
    p.tahsilatUyariGunEsigi = 14;
    p.createdAt = 1234;
    p = db().projects().insertProject(p);
    openEditor(p);
    auto* name = findIn<QLineEdit>(editor, "projectNameField");
    name->clear();
    typeText(name, QStringLiteral("Villa 2"));
    findIn<QPushButton>(editor, "saveButton")->click();

    const Project after = stored(*p.id);
    EXPECT_EQ(after.name, QStringLiteral("Villa 2"));
    EXPECT_EQ(after.karMarjiYuzde, 20);
    EXPECT_EQ(after.kdvYuzde, 20);
    EXPECT_EQ(after.hatirlatmaGunOnce, 5);
    EXPECT_EQ(after.tahsilatUyariGunEsigi, 14);
    EXPECT_EQ(after.createdAt, 1234);
    // An existing project never touches the draft.
    EXPECT_FALSE(DraftService::load(ProjectEditor::kDraftKey).has_value());
}

TEST_F(ProjectEditorTest, ANewProjectIsStoredTrimmedAndItsDraftGoes)
{
    openEditor();
    typeText(findIn<QLineEdit>(editor, "projectNameField"), QStringLiteral("  Kadıköy Villa "));
    // Lets the delayed draft save fire. The draft keeps the spaces exactly as typed; only the
    // stored project is trimmed.
    timers->advance(DraftService::kSaveDelayMs);
    ASSERT_EQ(DraftService::load(ProjectEditor::kDraftKey)->value("name").toString(),
              QStringLiteral("  Kadıköy Villa "));
    findIn<QPushButton>(editor, "saveButton")->click();
    const QList<Project> projects = db().projects().getProjects();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects.first().name, QStringLiteral("Kadıköy Villa"));
    EXPECT_GT(projects.first().createdAt, 0);
    EXPECT_FALSE(DraftService::load(ProjectEditor::kDraftKey).has_value());
}

// `name` becomes part of the test's name, so it holds only letters. `endAfterStart` counts days
// from 10 May 2026, -1 giving 9 May. An empty `message` marks the case that must be accepted.
struct RefusalCase {
    const char* name;
    const char* typed;
    int endAfterStart;
    const char* message;
};

class ProjectEditorRefusalTest : public ProjectEditorTest,
                                 public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProjectEditorRefusalTest, RefusesWithItsMessage)
{
    Project p(QStringLiteral("Eski"), std::nullopt);
    p.startDate = ms(QDate(2026, 5, 10));
    p.endDate = ms(QDate(2026, 5, 10).addDays(GetParam().endAfterStart));
    p = db().projects().insertProject(p);
    openEditor(p);
    auto* name = findIn<QLineEdit>(editor, "projectNameField");
    name->clear();
    typeText(name, QString::fromUtf8(GetParam().typed));
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(snack(), QString::fromUtf8(GetParam().message));
    // One body serves both outcomes. For "endBeforeStart" the stored name stays "Eski" and the
    // form stays open; for "sameDay" the name becomes "Yeni" and the form is gone or hidden.
    const bool accepted = QString::fromUtf8(GetParam().message).isEmpty();
    EXPECT_EQ(stored(*p.id).name == QString::fromUtf8(GetParam().typed).trimmed(), accepted);
    EXPECT_EQ(editor.isNull() || !editor->isVisible(), accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectEditorRefusalTest,
                         ::testing::Values(RefusalCase{"blankName", "   ", 3, "Proje adı gerekli."},
                                           RefusalCase{"endBeforeStart", "Yeni", -1,
                                                       "Bitiş tarihi başlangıçtan önce olamaz."},
                                           RefusalCase{"sameDay", "Yeni", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectEditorTest, AnEndPickedOnAStartStoredWithItsHourIsKept)
{
    // A start kept with its hour, as an older record may have it.
    Project p(QStringLiteral("Villa"), std::nullopt);
    // 10:00 on the 10th lies ten hours after the midnight stored for an end on the same day.
    // Comparing the raw milliseconds would refuse that end, so the check has to go by days.
    p.startDate = QDateTime(QDate(2026, 5, 10), QTime(10, 0)).toMSecsSinceEpoch();
    p = db().projects().insertProject(p);
    openEditor(p);
    // The end's calendar offers the start's own day.
    answer = QDate(2026, 5, 10);
    // false picks the end date, true the start date.
    editor->pickDate(false);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, QDate(2026, 5, 10));
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(snack(), QString());
    EXPECT_EQ(stored(*p.id).endDate, ms(QDate(2026, 5, 10)));
}

TEST_F(ProjectEditorTest, ThePickersBoundEachOther)
{
    const QDate today = QDate::currentDate();
    // The outer range runs from 1 January two years back to 1 January five years ahead: in 2026
    // that is 1 January 2024 to 1 January 2031.
    const QDate earliest(today.year() - 2, 1, 1);
    const QDate latest(today.year() + 5, 1, 1);
    openEditor();
    answer = today.addDays(10);
    editor->pickDate(false);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, earliest);
    EXPECT_EQ(calls[0].last, latest);

    // The start ends at the end date.
    answer = today.addDays(3);
    // Four calls follow one another here: end, start, end, end. Each expectation depends on the
    // dates left by the calls before it.
    editor->pickDate(true);
    EXPECT_EQ(calls[1].first, earliest);
    EXPECT_EQ(calls[1].last, today.addDays(10));
    // The end begins at the start date, and opens on its own day.
    answer.reset();
    editor->pickDate(false);
    EXPECT_EQ(calls[2].first, today.addDays(3));
    EXPECT_EQ(calls[2].initial, today.addDays(10));
    // Without a start the lower bound is lifted.
    findIn<QWidget>(editor, "startDateClear")->setFocus();
    editor->clearDate(true);
    editor->pickDate(false);
    EXPECT_EQ(calls[3].first, earliest);
    // The end survives two calendars closed without a choice and the clearing of the start.
    EXPECT_EQ(editor->formProject().endDate, ms(today.addDays(10)));
    EXPECT_EQ(findIn<QPushButton>(editor, "startDateRow")->text(),
              QStringLiteral("Başlangıç tarihi (opsiyonel)"));
}

TEST_F(ProjectEditorTest, AnInitialDayOutsideTheRangeIsClampedIntoIt)
{
    const QDate today = QDate::currentDate();
    Project p(QStringLiteral("Villa"), std::nullopt);
    // No end is stored, and a start 40 days ahead puts today below the lower bound. The calendar
    // must then open on the bound itself, since its first day may not lie after its initial one.
    p.startDate = ms(today.addDays(40));
    p = db().projects().insertProject(p);
    openEditor(p);
    editor->pickDate(false);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, today.addDays(40));
    EXPECT_EQ(calls[0].initial, today.addDays(40));
}

TEST_F(ProjectEditorTest, AStoredPersonMissingFromItsListIsKept)
{
    // A customer chosen as manager is not among the workers the list offers.
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const qint64 worker = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    Project p(QStringLiteral("Villa"), customer);
    p.managerId = customer;
    p = db().projects().insertProject(p);
    openEditor(p);
    // Not offered among the workers, the manager stays shown by name.
    auto* managers = findIn<LinkChoice>(editor, "managerChoice");
    EXPECT_FALSE(managers->isOffered(customer));
    EXPECT_EQ(managers->currentText(), QStringLiteral("Ayşe Demir"));
    EXPECT_EQ(findIn<QComboBox>(editor, "customerChoice")->currentText(),
              QStringLiteral("Ayşe Demir"));
    // Saved without touching the manager: a form that took the value only from the offered list
    // would store none here.
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(stored(*p.id).managerId, customer);

    openEditor(stored(*p.id));
    managers = findIn<LinkChoice>(editor, "managerChoice");
    managers->setCurrentIndex(managers->findText(QStringLiteral("Ali Usta")));
    // setCurrentIndex does not emit activated, which QComboBox keeps for a user's choice, so the
    // signal is sent by hand.
    emit managers->activated(managers->currentIndex());
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(stored(*p.id).managerId, worker);
}

}  // namespace
