/*
 * Tests the quote editor by filling its fields, pressing its buttons and reading back what reached
 * the database, the snack message and the saved draft. A new quote is opened with no record and
 * picks up any draft under the shared key; a stored quote is opened with its record and writes no
 * draft. Customers and drafts have to be in place before the editor is made, because it is checked
 * as soon as it opens. Draft saving hangs on a delay that the tests pass by advancing the timers.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QToolButton>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_fixture.h"
#include "services/draft_service.h"
#include "widgets/draft_editor.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

class TeklifEditorTest : public TeklifFixture {
protected:
    // Loads the persons on each call, so a customer inserted just before is among the choices. A
    // draft left by an earlier editor is restored here as well.
    TeklifEditor* openNew()
    {
        loadPersons();
        auto* editor = new TeklifEditor(*state, std::nullopt);
        push(editor);
        return editor;
    }
    static void chooseCustomer(TeklifEditor* editor, const QString& name)
    {
        auto* combo = editor->findChild<QComboBox*>(QStringLiteral("teklifCustomer"));
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex() alone doesn't emit activated(), which Qt sends only for a choice made
        // by the user, so the signal is sent by hand to stand for the click.
        emit combo->activated(index);
    }
};

TEST_F(TeklifEditorTest, TypedAmountsAreReadTheSharedWay)
{
    customer(QStringLiteral("Ayşe Yılmaz"));
    // The dot groups thousands and the comma starts the decimals: "1.500,50" is 1500.5. A null
    // message marks an input that must be stored; the others must be refused, zero with the same
    // message as plain text.
    const struct {
        const char* typed;
        double stored;
        const char* message;
    } cases[] = {{"12,5", 12.5, nullptr},
                 {"1.500,50", 1500.5, nullptr},
                 {"abc", 0, "Geçerli bir tutar gir."},
                 {"0", 0, "Geçerli bir tutar gir."}};
    for (const auto& c : cases) {
        TeklifEditor* editor = openNew();
        chooseCustomer(editor, QStringLiteral("Ayşe Yılmaz"));
        auto* amount = findIn<QLineEdit>(editor, "teklifAmount");
        amount->setText(QString::fromUtf8(c.typed));
        findIn<QPushButton>(editor, "teklifSave")->click();
        if (c.message) {
            EXPECT_EQ(snack(), QString::fromUtf8(c.message)) << c.typed;
            EXPECT_EQ(stack->top(), editor);
            // A refused save leaves the editor open, so it is taken off the stack before the next
            // case opens its own.
            stack->pop();
            continue;
        }
        const QList<Teklif> stored = db().trade().getTeklifler();
        ASSERT_EQ(stored.size(), 1) << c.typed;
        EXPECT_EQ(stored.first().amount, c.stored) << c.typed;
        // Only the pointer is compared; the editor may already be gone after a save.
        EXPECT_NE(stack->top(), editor);
        // Removes the row so that the next accepted case finds exactly one quote again.
        db().trade().deleteTeklif(*stored.first().id);
    }
}

TEST_F(TeklifEditorTest, ACustomerMustBeChosenFirst)
{
    customer(QStringLiteral("Ayşe Yılmaz"));
    db().persons().insertEmployee(Employee(QStringLiteral("Usta Veli"), QStringLiteral("calisan")));
    TeklifEditor* editor = openNew();
    auto* combo = findIn<QComboBox>(editor, "teklifCustomer");
    // Two persons exist but only the "musteri" is offered. Even a single customer isn't
    // preselected, hence the index -1.
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), -1);
    // A valid amount, so the missing customer is the only reason left to refuse the save.
    findIn<QLineEdit>(editor, "teklifAmount")->setText(QStringLiteral("100"));
    findIn<QPushButton>(editor, "teklifSave")->click();
    EXPECT_EQ(snack(), QStringLiteral("Müşteri seçilmeli."));
    EXPECT_TRUE(db().trade().getTeklifler().isEmpty());
}

TEST_F(TeklifEditorTest, ADraftWithAnUnknownStatusRestoresTheRestAndStaysPending)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    const qint64 date = QDate(2026, 3, 5).startOfDay().toMSecsSinceEpoch();
    const qint64 until = QDate(2026, 4, 1).startOfDay().toMSecsSinceEpoch();
    // The amount is kept as the typed text, "2.500", and becomes 2500 only on saving. 7 is not a
    // known status; the other values are good and must survive it.
    DraftService::save(TeklifEditor::kDraftKey, {{"amount", "2.500"},
                                                 {"note", "Kapı ve pencere"},
                                                 {"customerId", ayse},
                                                 {"status", 7},
                                                 {"date", date},
                                                 {"validUntil", until}});
    TeklifEditor* editor = openNew();
    EXPECT_TRUE(findIn<QWidget>(editor, "draftBanner")->isVisible());
    EXPECT_EQ(findIn<QLineEdit>(editor, "teklifAmount")->text(), QStringLiteral("2.500"));
    EXPECT_EQ(findIn<QPlainTextEdit>(editor, "teklifNote")->toPlainText(),
              QStringLiteral("Kapı ve pencere"));
    EXPECT_EQ(findIn<QComboBox>(editor, "teklifCustomer")->currentText(),
              QStringLiteral("Ayşe Yılmaz"));
    // The unknown status falls back to button 0, which is stored below as `beklemede`.
    EXPECT_TRUE(findIn<QPushButton>(editor, "teklifStatus_0")->isChecked());
    EXPECT_EQ(findIn<QPushButton>(editor, "teklifDateCard")->text(),
              QStringLiteral("Teklif tarihi: 05 Mar 2026"));
    EXPECT_EQ(findIn<QPushButton>(editor, "teklifValidCard")->text(),
              QStringLiteral("Geçerlilik: 01 Nis 2026"));
    EXPECT_TRUE(editor->guard()->isDirty());

    findIn<QPushButton>(editor, "teklifSave")->click();
    // value(0) gives a default quote when the list is empty, so a failed save shows up as failed
    // expectations and not as an access out of range.
    const Teklif stored = db().trade().getTeklifler().value(0);
    EXPECT_EQ(stored.amount, 2500);
    EXPECT_EQ(stored.customerId, ayse);
    EXPECT_EQ(stored.status, TeklifDurumu::beklemede);
    EXPECT_EQ(stored.date, date);
    EXPECT_EQ(stored.validUntil, until);
    EXPECT_EQ(stored.note, QStringLiteral("Kapı ve pencere"));
    EXPECT_FALSE(DraftService::load(TeklifEditor::kDraftKey).has_value());
}

TEST_F(TeklifEditorTest, TypingKeepsADraftThatTemizleRemoves)
{
    customer(QStringLiteral("Ayşe Yılmaz"));
    TeklifEditor* editor = openNew();
    EXPECT_FALSE(editor->guard()->isDirty());
    chooseCustomer(editor, QStringLiteral("Ayşe Yılmaz"));
    // Choosing a customer doesn't count as an unsaved change by itself; the status and the amount
    // below do.
    EXPECT_FALSE(editor->guard()->isDirty());
    findIn<QPushButton>(editor, "teklifStatus_1")->click();
    QTest::keyClicks(findIn<QLineEdit>(editor, "teklifAmount"), "300");
    EXPECT_TRUE(editor->guard()->isDirty());
    // The draft is written only after the delay, so the timers are moved on by that much before it
    // is read.
    timers->advance(DraftService::kSaveDelayMs);
    const QJsonObject draft = DraftService::load(TeklifEditor::kDraftKey).value_or(QJsonObject());
    EXPECT_EQ(draft.value("amount").toString(), QStringLiteral("300"));
    EXPECT_EQ(draft.value("status").toInt(), 1);
    // A key that is absent gives an undefined value, for which isNull() is false. The draft must
    // therefore hold "validUntil" with an explicit null.
    EXPECT_TRUE(draft.value("validUntil").isNull());
    stack->pop();

    TeklifEditor* again = openNew();
    EXPECT_EQ(findIn<QLineEdit>(again, "teklifAmount")->text(), QStringLiteral("300"));
    EXPECT_TRUE(findIn<QPushButton>(again, "teklifStatus_1")->isChecked());
    // Clearing has to undo both halves: the fields go back to those of an empty quote, and the
    // stored draft is deleted so that it doesn't return next time.
    findIn<QPushButton>(again, "draftClearButton")->click();
    EXPECT_EQ(findIn<QLineEdit>(again, "teklifAmount")->text(), QString());
    EXPECT_TRUE(findIn<QPushButton>(again, "teklifStatus_0")->isChecked());
    EXPECT_EQ(findIn<QComboBox>(again, "teklifCustomer")->currentIndex(), -1);
    EXPECT_FALSE(DraftService::load(TeklifEditor::kDraftKey).has_value());
}

TEST_F(TeklifEditorTest, AStoredQuoteKeepsNoDraftAndACustomerNoLongerListed)
{
    // A "tedarikci" is not among the customers offered for a new quote, yet the quote that already
    // names this person must still show and keep them.
    const qint64 former =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Eski Müşteri"), QStringLiteral("tedarikci")))
             .id;
    Teklif existing = quote(former, 120);
    loadPersons();
    auto* editor = new TeklifEditor(*state, existing);
    push(editor);
    EXPECT_EQ(findIn<QComboBox>(editor, "teklifCustomer")->currentText(),
              QStringLiteral("Eski Müşteri"));
    auto* note = findIn<QPlainTextEdit>(editor, "teklifNote");
    note->setPlainText(QStringLiteral("  Acil  "));
    EXPECT_TRUE(editor->guard()->isDirty());
    // The note is changed and the delay has passed, the same conditions under which a new quote
    // leaves a draft, so its absence comes from the quote being a stored one.
    timers->advance(DraftService::kSaveDelayMs);
    EXPECT_FALSE(DraftService::load(TeklifEditor::kDraftKey).has_value());
    findIn<QPushButton>(editor, "teklifSave")->click();
    const Teklif stored = db().trade().getTeklifler().value(0);
    EXPECT_EQ(stored.customerId, former);
    // The spaces around the note are trimmed on saving.
    EXPECT_EQ(stored.note, QStringLiteral("Acil"));
    EXPECT_EQ(stored.createdAt, existing.createdAt);
}

TEST_F(TeklifEditorTest, DatesArePickedWithinTheirRangeAndTheValidityCanBeCleared)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    TeklifEditor* editor = openNew();
    chooseCustomer(editor, QStringLiteral("Ayşe Yılmaz"));
    findIn<QLineEdit>(editor, "teklifAmount")->setText(QStringLiteral("10"));
    auto* validity = findIn<QPushButton>(editor, "teklifValidCard");
    EXPECT_EQ(validity->text(), QStringLiteral("Geçerlilik tarihi (opsiyonel)"));
    EXPECT_FALSE(findIn<QWidget>(editor, "teklifValidClear")->isVisible());

    // The expected dates are counted from today's year because the calendar's limits move with it:
    // in 2026 they are 1 January 2024 and 1 January 2031.
    const int year = QDate::currentDate().year();
    // Gives a driver that notes the calendar's opening date and limits, then picks `wanted`. The
    // lambda copies the pointers, so the three dates must outlive the driver.
    const auto pick = [](const QDate& wanted, QDate* opened, QDate* lowest, QDate* highest) {
        return std::make_unique<ModalDriver>([=](QWidget* dialog) {
            auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            *opened = calendar->selectedDate();
            *lowest = calendar->minimumDate();
            *highest = calendar->maximumDate();
            calendar->setSelectedDate(wanted);
            dialog->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
        });
    };
    QDate opened, lowest, highest;
    {
        // The driver must exist before the click that opens the dialog. The block ends it before
        // the next one is made.
        const auto driver = pick(QDate(year, 6, 15), &opened, &lowest, &highest);
        validity->click();
    }
    // With no validity set yet, the calendar opens on today.
    EXPECT_EQ(opened, QDate::currentDate());
    EXPECT_EQ(lowest, QDate(year - 2, 1, 1));
    EXPECT_EQ(highest, QDate(year + 5, 1, 1));
    // The year is left out of the comparison because it depends on the day the test runs.
    EXPECT_TRUE(validity->text().startsWith(QStringLiteral("Geçerlilik: 15 Haz")));
    EXPECT_TRUE(findIn<QWidget>(editor, "teklifValidClear")->isVisible());
    {
        const auto driver = pick(QDate(year - 1, 2, 3), &opened, &lowest, &highest);
        findIn<QPushButton>(editor, "teklifDateCard")->click();
    }
    EXPECT_EQ(opened, QDate::currentDate());
    findIn<QPushButton>(editor, "teklifSave")->click();
    Teklif stored = db().trade().getTeklifler().value(0);
    EXPECT_EQ(stored.customerId, ayse);
    EXPECT_EQ(stored.date, QDate(year - 1, 2, 3).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(stored.validUntil, QDate(year, 6, 15).startOfDay().toMSecsSinceEpoch());

    // Opened again from the stored record, so the clearing is tested on a validity that came from
    // the database.
    auto* again = new TeklifEditor(*state, stored);
    push(again);
    findIn<QToolButton>(again, "teklifValidClear")->click();
    EXPECT_EQ(findIn<QPushButton>(again, "teklifValidCard")->text(),
              QStringLiteral("Geçerlilik tarihi (opsiyonel)"));
    findIn<QPushButton>(again, "teklifSave")->click();
    EXPECT_FALSE(db().trade().getTeklifler().value(0).validUntil.has_value());
}

}  // namespace
