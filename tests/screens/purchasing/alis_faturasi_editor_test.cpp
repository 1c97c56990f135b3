/*
 * Takes the purchase invoice editor from the typed form to the rows it writes. A good save is
 * followed through the invoice, the debt tied to it, the activity log and the lines page that
 * opens next; a refused or failed one must leave the invoice table empty and the editor on top.
 * open() waits until the editor has its choices, and fill() depends on that, since it picks the
 * supplier from the loaded list. A save can finish after click() has returned, so its effects are
 * waited for.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "models/cari_hareket.h"
#include "models/irsaliye.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/purchasing_fixture.h"
#include "screens/shell/screen_shot.h"
#include "widgets/record_table_model.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

class AlisFaturasiEditorTest : public PurchasingFixture {
protected:
    void SetUp() override
    {
        PurchasingFixture::SetUp();
        supplier = person(QStringLiteral("Demir A.Ş."));
        // A customer, present so that the supplier choice has someone to leave out.
        person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    }
    AlisFaturasiEditor* open()
    {
        loadPersons();
        editor = new AlisFaturasiEditor(*state);
        push(editor);
        EXPECT_TRUE(QTest::qWaitFor([this] { return editor->hasChoices(); }));
        return editor;
    }
    void fill(const QString& amount, const QString& number = {})
    {
        auto* choice = findIn<QComboBox>(editor, "alisFaturaSupplier");
        // findData() gives -1 for a supplier that is not in the list, which would leave nothing
        // chosen and "Kaydet" disabled.
        choice->setCurrentIndex(choice->findData(supplier));
        // Key presses go through the field's input handling and emit textEdited(), which setText()
        // does not.
        QTest::keyClicks(findIn<QLineEdit>(editor, "alisFaturaNo"), number);
        QTest::keyClicks(findIn<QLineEdit>(editor, "alisFaturaAmount"), amount);
    }
    QString amountError()
    {
        auto* error = findIn<QLabel>(editor, "alisFaturaAmountError");
        // A hidden label counts as no error, even if it still holds a text. isVisibleTo() asks
        // about the label within the editor, whether or not the window is on screen.
        return error->isVisibleTo(editor) ? error->text() : QString();
    }

    qint64 supplier = 0;
    AlisFaturasiEditor* editor = nullptr;
};

TEST_F(AlisFaturasiEditorTest, SavingBooksTheDebtAndOpensTheLinesThenLeavesWithThem)
{
    open();
    auto* choice = findIn<QComboBox>(editor, "alisFaturaSupplier");
    // Suppliers only; nothing chosen keeps "Kaydet" off.
    EXPECT_EQ(choice->count(), 1);
    EXPECT_FALSE(findIn<QPushButton>(editor, "alisFaturaSave")->isEnabled());
    fill(QStringLiteral("1234,50"), QStringLiteral("7"));
    EXPECT_TRUE(editor->guard()->isDirty());
    saveScreenShot(&window, QStringLiteral("alis_faturasi_editor"));
    findIn<QPushButton>(editor, "alisFaturaSave")->click();

    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return qobject_cast<AlisFaturasiKalemleriScreen*>(stack->top()) != nullptr; }));
    const QList<AlisFaturasi> stored = db().trade().getAlisFaturalari();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().amount, 1234.5);
    EXPECT_EQ(stored.first().faturaNo, QStringLiteral("7"));
    const QList<CariHareket> debts = db().cari().getCariHareketler(supplier);
    ASSERT_EQ(debts.size(), 1);
    EXPECT_EQ(debts.first().amount, 1234.5);
    EXPECT_EQ(debts.first().tur, CariHareketTuru::borc);
    EXPECT_EQ(debts.first().note, QStringLiteral("Alış Faturası: 7"));
    // The invoice keeps the id of its debt, which ties the two rows together.
    EXPECT_EQ(stored.first().cariHareketId, debts.first().id);
    const QList<Activity> log = db().activity().getActivityLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first().action, QStringLiteral("Cari borç eklendi"));
    EXPECT_EQ(log.first().detail, QStringLiteral("Demir A.Ş. · 1234.50 ₺"));

    // Leaving the lines leaves the editor too.
    const int depth = stack->depth();
    stack->pop();
    // Popping the lines page has to take the editor along, hence two levels less. The second one
    // may go a little later, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->depth() == depth - 2; }));
}

TEST_F(AlisFaturasiEditorTest, AFailedSaveWritesNeitherAndKeepsTheForm)
{
    // The trigger makes the insert of the invoice fail. The debt count below must be 0 as well; a
    // debt written on its own would leave 1 there.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER block_invoice BEFORE INSERT ON alis_faturalari "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    open();
    fill(QStringLiteral("500"), QStringLiteral("9"));
    findIn<QPushButton>(editor, "alisFaturaSave")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->isSaving(); }));
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(findIn<QLineEdit>(editor, "alisFaturaAmount")->text(), QStringLiteral("500"));
    EXPECT_FALSE(snack().isEmpty());
    // The button is enabled again with its usual text, so the save can be tried once more with the
    // input still in place.
    EXPECT_TRUE(findIn<QPushButton>(editor, "alisFaturaSave")->isEnabled());
    EXPECT_EQ(findIn<QPushButton>(editor, "alisFaturaSave")->text(), QStringLiteral("Kaydet"));
}

struct AmountCase {
    const char* typed;
    // The stored amount; none for a refused one.
    std::optional<double> stored;
};

class AlisFaturasiAmountTest : public AlisFaturasiEditorTest,
                               public testing::WithParamInterface<AmountCase> {};

TEST_P(AlisFaturasiAmountTest, TheAmountIsReadTheTurkishWayOrRefused)
{
    open();
    fill(QString::fromUtf8(GetParam().typed));
    findIn<QPushButton>(editor, "alisFaturaSave")->click();
    // A refusal needs no wait: the message is already there when click() returns.
    if (!GetParam().stored) {
        EXPECT_EQ(amountError(), QStringLiteral("Geçerli bir tutar girin"));
        EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 0);
        EXPECT_EQ(stack->top(), editor);
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return count(QStringLiteral("alis_faturalari")) == 1; }));
    EXPECT_EQ(db().trade().getAlisFaturalari().first().amount, *GetParam().stored);
}

// "1.234,50" reads as 1234.5 because the dot only groups thousands. "0,005" is rounded to two
// decimals with the half going up, giving 0.01. Empty, zero, negative and partly numeric texts are
// refused.
INSTANTIATE_TEST_SUITE_P(Amounts, AlisFaturasiAmountTest,
                         testing::Values(AmountCase{"1234,50", 1234.5},
                                         AmountCase{"1.234,50", 1234.5}, AmountCase{"0,005", 0.01},
                                         AmountCase{"", std::nullopt},
                                         AmountCase{"0", std::nullopt},
                                         AmountCase{"-5", std::nullopt},
                                         AmountCase{"12a", std::nullopt}));

TEST_F(AlisFaturasiEditorTest, TheWaybillChoiceComesOnlyWithIncomingWaybills)
{
    // An outgoing waybill of the same supplier, which must not make the choice appear.
    Irsaliye outgoing(IrsaliyeYon::satis, supplier, 1000);
    outgoing.irsaliyeNo = QStringLiteral("C-1");
    db().trade().insertIrsaliye(outgoing);
    open();
    EXPECT_FALSE(findIn<QComboBox>(editor, "alisFaturaWaybill")->isVisibleTo(editor));
    // Takes the first editor off the stack. `editor` dangles until the next open() sets it again.
    delete stack->top();

    Irsaliye incoming(IrsaliyeYon::alis, supplier, 2000);
    db().trade().insertIrsaliye(incoming);
    open();
    auto* waybills = findIn<QComboBox>(editor, "alisFaturaWaybill");
    EXPECT_TRUE(waybills->isVisibleTo(editor));
    // One entry besides the single incoming waybill; the outgoing one is still stored and would
    // have made it 3.
    EXPECT_EQ(waybills->count(), 2);
    // This waybill has no number, so its date stands in: 2000 ms after the epoch.
    EXPECT_EQ(waybills->itemText(1), QStringLiteral("01 Oca 1970"));
}

}  // namespace
