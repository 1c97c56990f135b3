/*
 * Tests the vehicle form: which input it accepts, which drivers and projects it offers, how dates
 * are picked, cleared and kept, when it warns about unsaved changes and what a failed save leaves
 * behind. The usual path is to store rows, open the editor, change fields, save, and then read the
 * record back from the database. A successful save destroys the editor, and the fixture's QPointer
 * turning null is the sign the tests wait for. Widgets found in one editor must therefore be
 * looked up again in the next.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "models/project.h"
#include "screens/filo/filo_fixture.h"
#include "screens/filo/vehicle_editor.h"
#include "utils/friendly_error.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// The arguments of one call to the date picker: the day it opens on and the first and last day it
// offers.
struct PickerCall {
    QDate initial;
    QDate first;
    QDate last;
};

// Holds the current editor together with the picker's recorded calls and its prepared answer,
// which the picker lambda reaches through `this`.
class VehicleEditorTest : public FiloFixture {
protected:
    // Without a vehicle the form starts a new record. The state is loaded on each call, so persons
    // stored since the last editor are offered too. The member `editor` is overwritten, so close
    // the earlier editor first.
    VehicleEditor* openEditor(std::optional<Vehicle> v = {})
    {
        QCoro::waitFor(state->load());
        editor = new VehicleEditor(*state, std::move(v));
        // The calendar is answered here: each call is recorded and picks `answer`.
        editor->setDatePicker([this](const QDate& initial, const QDate& first, const QDate& last) {
            // `answer` is read at the time of the call, so a test may set it after the editor is
            // open. Left unset, it acts as a dismissed calendar.
            calls.append({initial, first, last});
            return answer;
        });
        push(editor);
        EXPECT_TRUE(QTest::qWaitFor([this] { return editor->projectsLoaded(); }));
        return editor;
    }
    void typeName(const QString& text)
    {
        typeText(findIn<QLineEdit>(editor, "vehicleNameField"), text);
    }
    // For saves that should succeed. Pointers to the editor's widgets dangle after this. A refused
    // or failed save keeps the editor, so those tests click the button themselves.
    void saveAndWait()
    {
        findIn<QPushButton>(editor, "saveButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !editor; }));
    }
    // The first moment of the day in local time, which is what the form is expected to store for a
    // picked day.
    static qint64 ms(const QDate& day) { return day.startOfDay().toMSecsSinceEpoch(); }

    QPointer<VehicleEditor> editor;
    QList<PickerCall> calls;
    std::optional<QDate> answer;
};

TEST_F(VehicleEditorTest, ABlankNameIsRefusedAndAPaddedOneStoredTrimmed)
{
    openEditor();
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Yeni Kayıt"));
    typeName(QStringLiteral("   "));
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("İsim/plaka gerekli."));
    // A refused save must leave no row and keep the form on top of the stack.
    EXPECT_TRUE(fleet().getVehicles().isEmpty());
    EXPECT_EQ(stack->top(), editor.data());

    // The three spaces typed before are still in the field, so it now has padding at both ends,
    // and the save must trim both.
    typeName(QStringLiteral("34 ABC 123  "));
    saveAndWait();
    const QList<Vehicle> stored = fleet().getVehicles();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].name, QStringLiteral("34 ABC 123"));
    // A new record is a vehicle unless "Makine" is chosen.
    EXPECT_EQ(stored[0].type, VehicleType::arac);
}

TEST_F(VehicleEditorTest, TheNameIsTypedInCapitalsUpToFiftyCharacters)
{
    openEditor();
    // Turkish capitals keep the two letters apart: i becomes İ and ı becomes I. A plain conversion
    // would turn both into I.
    typeName(QStringLiteral("34 abc iı 1"));
    auto* name = findIn<QLineEdit>(editor, "vehicleNameField");
    EXPECT_EQ(name->text(), QStringLiteral("34 ABC İI 1"));
    EXPECT_EQ(findIn<QLabel>(editor, "vehicleNameCounter")->text(), QStringLiteral("11/50"));
    // Added to the 11 characters already there, this would make 71; the field stops at 50.
    typeName(QString(60, QLatin1Char('x')));
    EXPECT_EQ(name->text().size(), 50);
    EXPECT_EQ(findIn<QLineEdit>(editor, "vehicleBrandField")->maxLength(), 80);
}

TEST_F(VehicleEditorTest, MakineIsStoredWhenChosen)
{
    openEditor();
    typeName(QStringLiteral("Ekskavatör-1"));
    // A new record starts as arac, so the stored type below can only come from this click.
    findIn<QPushButton>(editor, "vehicleTypeChoice_1")->click();
    saveAndWait();
    EXPECT_EQ(fleet().getVehicles().first().type, VehicleType::makine);
}

TEST_F(VehicleEditorTest, OnlyWorkersAreOfferedAsDriversByName)
{
    // Stored out of alphabetical order, so the expected list also proves the sorting. The customer
    // and the supplier must be left out, and "—" comes first as the choice of no driver.
    person(QStringLiteral("Zeynep Kaya"));
    person(QStringLiteral("Ali Veli"));
    person(QStringLiteral("Acar Ltd."), QStringLiteral("musteri"));
    person(QStringLiteral("Demir Tedarik"), QStringLiteral("tedarikci"));
    openEditor();
    auto* drivers = findIn<QComboBox>(editor, "vehicleDriverChoice");
    QStringList offered;
    for (int i = 0; i < drivers->count(); ++i) {
        offered.append(drivers->itemText(i));
    }
    EXPECT_EQ(offered, (QStringList{"—", "Ali Veli", "Zeynep Kaya"}));
}

TEST_F(VehicleEditorTest, AStoredDriverStaysUnlessAnotherIsChosen)
{
    const qint64 ali = person(QStringLiteral("Ali Veli"));
    const qint64 zeynep = person(QStringLiteral("Zeynep Kaya"));
    // A driver who became a customer still shows, and stays.
    const qint64 former = person(QStringLiteral("Eski Şoför"), QStringLiteral("musteri"));
    // This driver's role is no longer one the form offers, yet saving another field must not drop
    // them.
    const Vehicle kept = vehicle(QStringLiteral("06 AA 1"), VehicleType::arac, {}, {}, {}, former);
    openEditor(kept);
    EXPECT_EQ(findIn<QComboBox>(editor, "vehicleDriverChoice")->currentText(),
              QStringLiteral("Eski Şoför"));
    typeText(findIn<QLineEdit>(editor, "vehicleBrandField"), QStringLiteral("Fiat"));
    saveAndWait();
    EXPECT_EQ(fleet().getVehicle(*kept.id)->assignedDriverId, former);

    const Vehicle changed = vehicle(QStringLiteral("06 AA 2"), VehicleType::arac, {}, {}, {}, ali);
    openEditor(changed);
    auto* drivers = findIn<QComboBox>(editor, "vehicleDriverChoice");
    drivers->setCurrentIndex(drivers->findText(QStringLiteral("Zeynep Kaya")));
    // setCurrentIndex alone does not emit activated, the signal Qt keeps for a choice by the user.
    emit drivers->activated(drivers->currentIndex());
    saveAndWait();
    EXPECT_EQ(fleet().getVehicle(*changed.id)->assignedDriverId, zeynep);

    // Read again from the database, because `changed` still holds the first driver and not the one
    // just saved.
    openEditor(*fleet().getVehicle(*changed.id));
    drivers = findIn<QComboBox>(editor, "vehicleDriverChoice");
    // Entry 0 is "—"; saving it must clear the stored driver, not leave the old one.
    drivers->setCurrentIndex(0);
    emit drivers->activated(0);
    saveAndWait();
    EXPECT_FALSE(fleet().getVehicle(*changed.id)->assignedDriverId.has_value());
}

// Persons that could not be read are not "no drivers": the field says why it offers none, and
// the stored driver is kept by a save.
TEST_F(VehicleEditorTest, DriversThatCannotBeReadSayWhyAndTheStoredOneIsKept)
{
    const qint64 ali = person(QStringLiteral("Ali Veli"));
    const Vehicle v = vehicle(QStringLiteral("06 AA 1"), VehicleType::arac, {}, {}, {}, ali);
    openEditor(v);
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("vehicleDriverChoiceReadError")), nullptr);
    // Closes the first editor before the AppState it was made with is replaced below.
    saveAndWait();

    // From here on a read of the persons fails, while the vehicles stay readable and can still be
    // saved.
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO kisiler_gizli"));
    // A program started now: no persons read before the failure.
    state = std::make_unique<AppState>();
    openEditor(v);
    ASSERT_TRUE(state->error().has_value());
    auto* reason = findIn<QLabel>(editor, "vehicleDriverChoiceReadError");
    EXPECT_TRUE(reason->isVisible());
    // The expected reason is built from the state's own error, so the test fixes the opening words
    // and not the database's message.
    EXPECT_EQ(reason->text(),
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    typeText(findIn<QLineEdit>(editor, "vehicleBrandField"), QStringLiteral("Fiat"));
    saveAndWait();
    // The form could not list the driver, so the id has to come from the record; an unreadable
    // list must not be saved as "no driver".
    EXPECT_EQ(fleet().getVehicle(*v.id)->assignedDriverId, ali);
    EXPECT_EQ(fleet().getVehicle(*v.id)->brandModel, QStringLiteral("Fiat"));
}

TEST_F(VehicleEditorTest, AProjectIsChosenFromThisMachinesProjects)
{
    Project villa(QStringLiteral("Villa"), std::nullopt);
    // Assigned back so that `villa` carries the id the insert gave it, which the last check needs.
    villa = db().projects().insertProject(villa);
    openEditor();
    auto* projects = findIn<QComboBox>(editor, "vehicleProjectChoice");
    // The "—" entry and the one stored project.
    ASSERT_EQ(projects->count(), 2);
    EXPECT_EQ(projects->itemText(0), QStringLiteral("—"));
    projects->setCurrentIndex(1);
    emit projects->activated(1);
    typeName(QStringLiteral("34 ABC 123"));
    saveAndWait();
    EXPECT_EQ(fleet().getVehicles().first().assignedProjectId, villa.id);
}

TEST_F(VehicleEditorTest, ClearingTheInspectionStoresNone)
{
    // Built by hand, since the test needs an exact creation time and dates at the start of a day,
    // which the vehicle helper does not give.
    Vehicle v(QStringLiteral("34 ABC 123"));
    v.inspectionExpiry = ms(QDate::currentDate().addMonths(3));
    v.insuranceExpiry = ms(QDate::currentDate().addMonths(6));
    v.createdAt = 1234;
    v = fleet().insertVehicle(v);
    openEditor(v);
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Kaydı Düzenle"));
    EXPECT_TRUE(findIn<QPushButton>(editor, "inspectionRow")->text().startsWith("Muayene: "));
    findIn<QToolButton>(editor, "inspectionClear")->click();
    EXPECT_EQ(findIn<QPushButton>(editor, "inspectionRow")->text(),
              QStringLiteral("Muayene bitiş (opsiyonel)"));
    // Clearing must not open the calendar, so no call was recorded.
    EXPECT_TRUE(calls.isEmpty());
    // Clearing a date asks nothing on leaving.
    EXPECT_FALSE(editor->guard()->isDirty());
    saveAndWait();
    const Vehicle after = *fleet().getVehicle(*v.id);
    EXPECT_FALSE(after.inspectionExpiry.has_value());
    // The save writes the whole form, so the other date and the creation time have to come through
    // unchanged. 1234 is far from the present, so a creation time set anew would show.
    EXPECT_EQ(after.insuranceExpiry, v.insuranceExpiry);
    EXPECT_EQ(after.createdAt, 1234);
}

TEST_F(VehicleEditorTest, APickedDayIsStoredAsItsLocalMidnight)
{
    openEditor();
    typeName(QStringLiteral("34 ABC 123"));
    const QDate today = QDate::currentDate();
    answer = today.addDays(45);
    findIn<QPushButton>(editor, "insuranceRow")->click();
    ASSERT_EQ(calls.size(), 1);
    // With no date stored, the calendar opens on today. The range runs from 1 January two years
    // back to 1 January five years ahead: on a day in 2024, from 2022-01-01 to 2029-01-01.
    EXPECT_EQ(calls[0].initial, today);
    EXPECT_EQ(calls[0].first, QDate(today.year() - 2, 1, 1));
    EXPECT_EQ(calls[0].last, QDate(today.year() + 5, 1, 1));
    EXPECT_EQ(findIn<QPushButton>(editor, "insuranceRow")->text(),
              QStringLiteral("Sigorta: ") + QLocale(QLocale::Turkish, QLocale::Turkey)
                                                .toString(*answer, QStringLiteral("dd MMM yyyy")));
    saveAndWait();
    EXPECT_EQ(fleet().getVehicles().first().insuranceExpiry, ms(*answer));
}

TEST_F(VehicleEditorTest, AStoredDateOutsideThePickersRangeOpensOnTheNearestEndAndStays)
{
    Vehicle v(QStringLiteral("34 ABC 123"));
    // Given a time of day on purpose: if the form cut the moment down to midnight, the last check
    // would notice.
    const qint64 old = QDateTime(QDate(2001, 6, 15), QTime(10, 30)).toMSecsSinceEpoch();
    v.inspectionExpiry = old;
    v = fleet().insertVehicle(v);
    openEditor(v);
    const QDate today = QDate::currentDate();
    // `answer` is unset, so this opens the calendar and dismisses it. 2001 lies before the first
    // day offered, so the calendar must open on that first day.
    findIn<QPushButton>(editor, "inspectionRow")->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].initial, QDate(today.year() - 2, 1, 1));
    // Dismissed: the stored moment stays to the millisecond.
    saveAndWait();
    EXPECT_EQ(fleet().getVehicle(*v.id)->inspectionExpiry, old);
}

TEST_F(VehicleEditorTest, OnlyTypingArmsTheGuard)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    openEditor(v);
    // Type, date and project are all touched without typing, and the guard must stay clean.
    findIn<QPushButton>(editor, "vehicleTypeChoice_1")->click();
    answer = QDate::currentDate().addDays(3);
    findIn<QPushButton>(editor, "inspectionRow")->click();
    auto* projects = findIn<QComboBox>(editor, "vehicleProjectChoice");
    emit projects->activated(0);
    EXPECT_FALSE(editor->guard()->isDirty());
    // With a clean guard, going back closes the editor without asking. The type clicked above was
    // not saved, so the stored one is still arac.
    editor->guard()->requestBack();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor; }));
    EXPECT_EQ(fleet().getVehicle(*v.id)->type, VehicleType::arac);

    openEditor(v);
    typeText(findIn<QPlainTextEdit>(editor, "vehicleNoteField"), QStringLiteral("Not"));
    EXPECT_TRUE(editor->guard()->isDirty());
    // Now there is typed text, so the same request must open the question and leave the editor on
    // top.
    editor->guard()->requestBack();
    EXPECT_NE(editor->guard()->openDialog(), nullptr);
    EXPECT_EQ(stack->top(), editor.data());
}

TEST_F(VehicleEditorTest, AFailedSaveSaysWhyAndKeepsTheForm)
{
    // Makes each insert into vehicles fail while reads still work, so the form opens as usual.
    // RAISE(ABORT) in a trigger is reported as SQLITE_CONSTRAINT, the code the message below is
    // built from.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON vehicles "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    openEditor();
    typeName(QStringLiteral("34 ABC 123"));
    findIn<QPushButton>(editor, "saveButton")->click();
    // Waits for the save to end and not for the editor to close, since a failed save must keep it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->isSaving(); }));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(stack->top(), editor.data());
    EXPECT_EQ(findIn<QLineEdit>(editor, "vehicleNameField")->text(), QStringLiteral("34 ABC 123"));
    // The button is back to its usual text and the name is still in its field, so the user can try
    // again.
    EXPECT_EQ(findIn<QPushButton>(editor, "saveButton")->text(), QStringLiteral("Kaydet"));
}

}  // namespace
