/*
 * Drives the contract editor through its own widgets and checks what reaches the database, the
 * draft store and the messages on screen. A test opens the page, types and clicks as a user would,
 * moves the fake timers on so that the draft gets written, and presses the save button; a page
 * that leaves the stack was saved, one that stays was refused. Parameterised suites cover how a
 * typed amount is read, how a stored one reopens, and which kinds a draft may bring back. The page
 * takes up a draft when it opens, so a test that needs one stores it first.
 */
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

#include "screens/shell/screen_shot.h"
#include "screens/sozlesme/sozlesme_fixture.h"
#include "services/draft_service.h"
#include "widgets/draft_editor.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/snack_bar.h"

namespace {

// Holds the typing, date and saving helpers; the parameterised suites derive from it to share
// them.
class SozlesmeEditorTest : public SozlesmeFixture {
protected:
    // Selecting everything first makes the first key replace what the field held. An empty `text`
    // sends no key at all, so the field then keeps its content.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        // Key by key with its text, Turkish letters included.
        for (const QChar ch : text) {
            // The key code does not matter here: the line edit inserts the text the event carries,
            // so "ş" or "," needs no key of its own.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // Puts a function in place of the date picker that answers `day` whatever dates it is handed,
    // so no dialog waits for a user. The day is captured by value because the editor may call the
    // function after this frame's arguments are gone.
    static void pickOn(SozlesmeEditor* editor, SozlesmeEditor::DateRow row, QDate day)
    {
        editor->setDatePicker(
            [day](const QDate&, const QDate&, const QDate&) { return std::optional<QDate>(day); });
        editor->pickDate(row);
    }
    // Saves and waits for the page to close; false when it stayed.
    bool saveAndClose(SozlesmeEditor* editor)
    {
        // The wait runs the event loop, which lets the save and the closing finish. It compares
        // the pointer without following it, so it holds even when the page is already deleted. A
        // refused save uses up the whole 2000 ms before it gives false.
        findIn<QPushButton>(editor, "barSaveButton")->click();
        return QTest::qWaitFor([&] { return stack->top() != editor; }, 2000);
    }
    // Asks the service and not the page, so it answers even after the editor has closed; none
    // means no draft is stored.
    std::optional<QJsonObject> storedDraft()
    {
        return DraftService::load(SozlesmeEditor::kDraftKey);
    }
};

// Fills the form once from end to end and follows each value into the stored record, with the
// draft present before the save and gone after it.
TEST_F(SozlesmeEditorTest, ANewContractIsStoredWithItsFieldsAndTheDraftGoes)
{
    // The id is kept to compare with the stored contract; the second person is an employee and
    // must be missing from the choice, which makes the count below 2 and not 3.
    const qint64 customer = person(QStringLiteral("ABC İnşaat"), QStringLiteral("musteri"));
    person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
    SozlesmeEditor* editor = openEditor(std::nullopt);
    auto* cari = findIn<QComboBox>(editor, "sozlesmeCariChoice");
    // "—", then customers and suppliers only.
    ASSERT_EQ(cari->count(), 2);
    EXPECT_EQ(cari->itemText(0), QStringLiteral("—"));
    cari->setCurrentIndex(1);
    // Setting the index from code does not emit `activated`, which a combo box sends for a user's
    // choice, so the test sends it itself.
    emit cari->activated(1);
    findIn<QPushButton>(editor, "sozlesmeTur_4")->click();
    typeInto(findIn<QLineEdit>(editor, "sozlesmeTitleField"), QStringLiteral("Asansör Bakım"));
    typeInto(findIn<QLineEdit>(editor, "sozlesmeAmountField"), QStringLiteral("15000,50"));
    typeInto(findIn<QLineEdit>(editor, "sozlesmeRateField"), QStringLiteral("25"));
    // End and renewal are picked, the start is left alone, so the default start can be checked
    // below.
    pickOn(editor, SozlesmeEditor::DateRow::end, QDate(2027, 6, 1));
    pickOn(editor, SozlesmeEditor::DateRow::renewal, QDate(2027, 5, 1));
    // The spaces around the name are there to be trimmed: "Ayşe" is what the record must hold.
    typeInto(findIn<QLineEdit>(editor, "sozlesmeResponsibleField"), QStringLiteral(" Ayşe "));
    // By 600 ms on the fake timers the draft has been written. Without a draft seen here, its
    // absence at the end would prove nothing.
    timers->advance(600);
    ASSERT_TRUE(storedDraft().has_value());
    shot(QStringLiteral("sozlesme_editor"));

    ASSERT_TRUE(saveAndClose(editor));
    const QList<Sozlesme> stored = db().site().getSozlesmeler();
    ASSERT_EQ(stored.size(), 1);
    const Sozlesme& s = stored.first();
    EXPECT_EQ(s.title, QStringLiteral("Asansör Bakım"));
    EXPECT_EQ(s.tur, SozlesmeTuru::bakim);
    EXPECT_EQ(s.employeeId, customer);
    // "15000,50" has become 15000.5, a number a double holds exactly, so plain equality is enough.
    EXPECT_EQ(s.amount, 15000.5);
    EXPECT_EQ(s.increaseRate, 25);
    // The start nobody picked is the fixed clock's moment, noon included, whereas the picked dates
    // below are stored as local midnight.
    EXPECT_EQ(s.startDate, now());
    EXPECT_EQ(s.endDate, QDate(2027, 6, 1).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(s.renewalDate, QDate(2027, 5, 1).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(s.responsiblePerson, QStringLiteral("Ayşe"));
    EXPECT_EQ(s.createdAt, now());
    EXPECT_FALSE(storedDraft().has_value());
}

// One typed amount and what becomes of it.
struct AmountCase {
    const char* name;
    // Found by GoogleTest through the argument's type; a failure then prints the case's name
    // instead of the struct's bytes.
    friend void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
    QString typed;
    // None: refused with the field's message.
    std::optional<double> stored;
};

// Joins the editor helpers with the case parameter.
class SozlesmeAmountTest : public SozlesmeEditorTest,
                           public ::testing::WithParamInterface<AmountCase> {};

// A readable amount closes the page and is stored; an unreadable one keeps the page open, shows
// the message at the field and stores nothing.
TEST_P(SozlesmeAmountTest, TheAmountReadsTheTurkishWay)
{
    const AmountCase& c = GetParam();
    SozlesmeEditor* editor = openEditor(std::nullopt);
    // A title is typed in each case, so that a refusal can come from the amount alone.
    typeInto(findIn<QLineEdit>(editor, "sozlesmeTitleField"), QStringLiteral("Kira"));
    typeInto(findIn<QLineEdit>(editor, "sozlesmeAmountField"), c.typed);
    auto* message = findIn<QLabel>(editor, "sozlesmeAmountError");
    if (c.stored) {
        ASSERT_TRUE(saveAndClose(editor));
        EXPECT_EQ(db().site().getSozlesmeler().first().amount, *c.stored);
    } else {
        // Waits out the full two seconds, since the page is meant to stay.
        EXPECT_FALSE(saveAndClose(editor));
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->text(), QStringLiteral("Geçerli bir tutar girin"));
        EXPECT_TRUE(db().site().getSozlesmeler().isEmpty());
        // Typing again takes the message away.
        QTest::keyClick(findIn<QLineEdit>(editor, "sozlesmeAmountField"), Qt::Key_Backspace);
        // After the Backspace "12a" reads "12" and "1,234.56" reads "1,234.5"; in both cases the
        // edit hides the message without another save.
        EXPECT_FALSE(message->isVisible());
    }
}

// The comma starts the decimals and the dot groups thousands: "1.500,00" is 1500. An empty field
// is accepted as 0. "12a" is refused whole and not cut down to 12, and "1,234.56" is refused
// because its dot follows the comma. The last argument turns the case name into the test's suffix,
// so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Typed, SozlesmeAmountTest,
    ::testing::Values(AmountCase{"commaDecimals", QStringLiteral("15000,50"), 15000.5},
                      AmountCase{"grouped", QStringLiteral("1.500,00"), 1500},
                      AmountCase{"empty", QString(), 0},
                      AmountCase{"noNumber", QStringLiteral("12a"), std::nullopt},
                      AmountCase{"englishForm", QStringLiteral("1,234.56"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored number and the text the field must show for it.
struct ReopenCase {
    const char* name;
    friend void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }
    double amount;
    // Expected in the amount field and in the rate field alike.
    QString shown;
};

class SozlesmeReopenTest : public SozlesmeEditorTest,
                           public ::testing::WithParamInterface<ReopenCase> {};

// Opens a stored contract, compares the shown text, then saves without touching it, so that
// showing and reading an amount are checked as inverses of each other.
TEST_P(SozlesmeReopenTest, AStoredAmountReopensInTheFieldsForm)
{
    Sozlesme sozlesme(QStringLiteral("Kira"), SozlesmeTuru::kira);
    sozlesme.amount = GetParam().amount;
    // The rate gets the same number, so one expected text serves both fields.
    sozlesme.increaseRate = GetParam().amount;
    // The inserted contract is handed on as the database returned it, so the editor opens on a
    // stored record and not on a new one.
    SozlesmeEditor* editor = openEditor(db().site().insertSozlesme(sozlesme));
    EXPECT_EQ(findIn<QLineEdit>(editor, "sozlesmeAmountField")->text(), GetParam().shown);
    EXPECT_EQ(findIn<QLineEdit>(editor, "sozlesmeRateField")->text(), GetParam().shown);
    // Saved again untouched, it stays the same number.
    ASSERT_TRUE(saveAndClose(editor));
    // 15000.5 is shown as "15.000,5" and must come back as 15000.5; a zero shown as an empty field
    // must come back as 0.
    EXPECT_EQ(db().site().getSozlesmeler().first().amount, GetParam().amount);
}

// Zero shows as nothing, a whole number has no decimals, and a fraction keeps just the digits it
// needs: "15.000,5" and not "15.000,50".
INSTANTIATE_TEST_SUITE_P(Amounts, SozlesmeReopenTest,
                         ::testing::Values(ReopenCase{"zeroIsEmpty", 0, QString()},
                                           ReopenCase{"whole", 1500, QStringLiteral("1.500")},
                                           ReopenCase{"decimals", 15000.5,
                                                      QStringLiteral("15.000,5")}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spaces alone count as no title; the page stays open with the message under the field.
TEST_F(SozlesmeEditorTest, AnEmptyTitleSaysSoAtTheFieldAndStoresNothing)
{
    SozlesmeEditor* editor = openEditor(std::nullopt);
    typeInto(findIn<QLineEdit>(editor, "sozlesmeTitleField"), QStringLiteral("   "));
    EXPECT_FALSE(saveAndClose(editor));
    auto* message = findIn<QLabel>(editor, "sozlesmeTitleError");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Başlık gerekli."));
    EXPECT_TRUE(db().site().getSozlesmeler().isEmpty());
}

// The new contract starts at the fixed clock's 15 June 2026, so 14 June is one day too early and
// 15 June is the first end allowed.
TEST_F(SozlesmeEditorTest, AnEndBeforeTheStartIsRefusedAndTheSameDayAccepted)
{
    SozlesmeEditor* editor = openEditor(std::nullopt);
    typeInto(findIn<QLineEdit>(editor, "sozlesmeTitleField"), QStringLiteral("Kira"));
    pickOn(editor, SozlesmeEditor::DateRow::end, QDate(2026, 6, 14));
    // Only the end is compared with the start.
    pickOn(editor, SozlesmeEditor::DateRow::renewal, QDate(2026, 1, 1));
    // The renewal of 1 January stays set through the accepted save further down, which is what
    // shows that it is not held against the start.
    EXPECT_FALSE(saveAndClose(editor));
    EXPECT_EQ(snack(), QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."));
    EXPECT_TRUE(db().site().getSozlesmeler().isEmpty());

    // The start's own day, though the start is at noon and the end at midnight.
    pickOn(editor, SozlesmeEditor::DateRow::end, QDate(2026, 6, 15));
    // The end is now 15 June 00:00, twelve hours before the start at 12:00; comparing the raw
    // milliseconds would refuse it, so the days have to be compared.
    ASSERT_TRUE(saveAndClose(editor));
    EXPECT_EQ(db().site().getSozlesmeler().size(), 1);
}

// Clearing must reach the database: the update has to write no end date and not leave the earlier
// one standing.
TEST_F(SozlesmeEditorTest, ClearingTheEndStoresNone)
{
    Sozlesme sozlesme(QStringLiteral("Kira"), SozlesmeTuru::kira);
    sozlesme.endDate = inDays(10);
    SozlesmeEditor* editor = openEditor(db().site().insertSozlesme(sozlesme));
    auto* clear = findIn<QToolButton>(editor, "sozlesmeEndRowClear");
    // `isVisibleTo` asks whether the button would show if the editor did, so the answer does not
    // depend on the window being on screen. The button is there just while an end is set.
    EXPECT_TRUE(clear->isVisibleTo(editor));
    clear->click();
    EXPECT_FALSE(clear->isVisibleTo(editor));
    // The row falls back to its prompt once the date is gone.
    EXPECT_EQ(findIn<QPushButton>(editor, "sozlesmeEndRow")->text(),
              QStringLiteral("Bitiş tarihi seç (opsiyonel)"));
    ASSERT_TRUE(saveAndClose(editor));
    EXPECT_FALSE(db().site().getSozlesmeler().first().endDate.has_value());
}

// The test edits the title alone; the document link and the creation time must come through the
// update as they were.
TEST_F(SozlesmeEditorTest, AnUpdateKeepsTheLinkedDocument)
{
    Sozlesme imported(QStringLiteral("Kira"), SozlesmeTuru::kira);
    imported.documentId = 42;
    // Far from the fixed clock's time, so a creation time set anew by the save would be noticed.
    imported.createdAt = 1'000;
    // Taken back from the insert because the record's id is needed to read it again below.
    imported = db().site().insertSozlesme(imported);
    SozlesmeEditor* editor = openEditor(imported);
    typeInto(findIn<QLineEdit>(editor, "sozlesmeTitleField"), QStringLiteral("Depo Kira"));
    ASSERT_TRUE(saveAndClose(editor));
    const Sozlesme after = *db().site().getSozlesme(*imported.id);
    EXPECT_EQ(after.title, QStringLiteral("Depo Kira"));
    EXPECT_EQ(after.documentId, 42);
    EXPECT_EQ(after.createdAt, 1'000);
}

// An abandoned new contract comes back with its title, dates and kind, the banner over it;
// a stored contract never reads the draft.
TEST_F(SozlesmeEditorTest, AnAbandonedNewContractIsRestoredWithTheBanner)
{
    SozlesmeEditor* first = openEditor(std::nullopt);
    typeInto(findIn<QLineEdit>(first, "sozlesmeTitleField"), QStringLiteral("Yarım"));
    findIn<QPushButton>(first, "sozlesmeTur_2")->click();
    pickOn(first, SozlesmeEditor::DateRow::end, QDate(2027, 1, 31));
    // Gives the draft its time to be written before the page goes.
    timers->advance(600);
    // Leaves without saving; the wait below makes sure the page is off the stack before a second
    // one is opened.
    first->guard()->closePage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() != first; }));

    // A fresh page on a new contract: nothing was saved, so the title, kind and date can come from
    // the draft alone.
    SozlesmeEditor* again = openEditor(std::nullopt);
    EXPECT_EQ(findIn<QLineEdit>(again, "sozlesmeTitleField")->text(), QStringLiteral("Yarım"));
    EXPECT_EQ(again->tur(), SozlesmeTuru::kira);
    EXPECT_EQ(findIn<QPushButton>(again, "sozlesmeEndRow")->text(),
              QStringLiteral("Bitiş: 31 Oca 2027"));
    EXPECT_TRUE(findIn<QWidget>(again, "draftBanner")->isVisibleTo(again));
    // Restored input is still unsaved, so the guard must treat the page as changed although nobody
    // has typed in it.
    EXPECT_TRUE(again->guard()->isDirty());

    // "Temizle": the form as new, the draft gone.
    findIn<QPushButton>(again, "draftClearButton")->click();
    EXPECT_TRUE(findIn<QLineEdit>(again, "sozlesmeTitleField")->text().isEmpty());
    // The kind goes back to `musteri`, the one a new form starts with.
    EXPECT_EQ(again->tur(), SozlesmeTuru::musteri);
    EXPECT_FALSE(findIn<QWidget>(again, "draftBanner")->isVisibleTo(again));
    EXPECT_FALSE(storedDraft().has_value());

    // Stored directly, so that a draft with another title lies ready when the stored contract
    // opens.
    DraftService::save(SozlesmeEditor::kDraftKey,
                       QJsonObject{{QStringLiteral("title"), QStringLiteral("Taslak")}});
    SozlesmeEditor* stored = openEditor(
        db().site().insertSozlesme(Sozlesme(QStringLiteral("Kayıtlı"), SozlesmeTuru::arac)));
    // The record's title wins over "Taslak", and no banner appears.
    EXPECT_EQ(findIn<QLineEdit>(stored, "sozlesmeTitleField")->text(), QStringLiteral("Kayıtlı"));
    EXPECT_FALSE(findIn<QWidget>(stored, "draftBanner")->isVisibleTo(stored));
}

// A kind as it may stand in a draft, and the one the form must end up with.
struct DraftKindCase {
    const char* name;
    friend void PrintTo(const DraftKindCase& c, std::ostream* os) { *os << c.name; }
    // A JSON value and not an int, so that a case can also hold text.
    QJsonValue tur;
    SozlesmeTuru expected;
};

class SozlesmeDraftKindTest : public SozlesmeEditorTest,
                              public ::testing::WithParamInterface<DraftKindCase> {};

// A kind that cannot be used falls back to `musteri`, while the rest of the draft is still
// restored.
TEST_P(SozlesmeDraftKindTest, OnlyAKnownKindIsTakenFromTheDraft)
{
    // Must be stored before the editor opens, since the draft is taken up while opening.
    DraftService::save(SozlesmeEditor::kDraftKey,
                       QJsonObject{{QStringLiteral("title"), QStringLiteral("Taslak")},
                                   {QStringLiteral("tur"), GetParam().tur}});
    SozlesmeEditor* editor = openEditor(std::nullopt);
    EXPECT_EQ(editor->tur(), GetParam().expected);
    // Checked in each case: a bad kind does not cost the draft its title.
    EXPECT_EQ(findIn<QLineEdit>(editor, "sozlesmeTitleField")->text(), QStringLiteral("Taslak"));
}

// 6 is accepted as `diger` while 7 and -1 fall back. The text "2" falls back too, although the
// number 2 is `kira`: the value has to be a number.
INSTANTIATE_TEST_SUITE_P(Kinds, SozlesmeDraftKindTest,
                         ::testing::Values(DraftKindCase{"seven", 7, SozlesmeTuru::musteri},
                                           DraftKindCase{"negative", -1, SozlesmeTuru::musteri},
                                           DraftKindCase{"text", QStringLiteral("2"),
                                                         SozlesmeTuru::musteri},
                                           DraftKindCase{"six", 6, SozlesmeTuru::diger},
                                           DraftKindCase{"two", 2, SozlesmeTuru::kira}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed save says why; the form keeps its input and a new contract its draft.
TEST_F(SozlesmeEditorTest, AFailedSaveKeepsTheFormAndTheDraft)
{
    SozlesmeEditor* editor = openEditor(std::nullopt);
    typeInto(findIn<QLineEdit>(editor, "sozlesmeTitleField"), QStringLiteral("Kira"));
    // The draft must exist before the save fails, or there would be nothing to keep.
    timers->advance(600);
    // Dropping the table once the page is open lets the form load normally and makes the write
    // fail.
    db().database().executeScript(QStringLiteral("DROP TABLE sozlesmeler"));
    EXPECT_FALSE(saveAndClose(editor));
    // Checks that a reason is shown, not how it is worded.
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_EQ(findIn<QLineEdit>(editor, "sozlesmeTitleField")->text(), QStringLiteral("Kira"));
    // The button carries its save label after the failure, and the typed title is still in the
    // field, so the user can try again.
    EXPECT_EQ(findIn<QPushButton>(editor, "barSaveButton")->text(), QStringLiteral("Kaydet"));
    ASSERT_TRUE(storedDraft().has_value());
    // The draft still holds the typed title, not merely an entry under its key.
    EXPECT_EQ(storedDraft()->value(QStringLiteral("title")).toString(), QStringLiteral("Kira"));
}

}  // namespace
