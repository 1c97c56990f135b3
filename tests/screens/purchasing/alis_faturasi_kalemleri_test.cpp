/*
 * Tests the page with the lines of one purchase invoice and the dialog that adds and edits them.
 * The fixture stores an invoice without lines, open() shows its page, and addLine() or editLine()
 * runs the dialog with a ModalDriver that fills it in, saves and notes what it showed. A save is
 * followed by a fresh read of the page, so tests that look at the model call waitLoaded() in
 * between. The checks cover the layout, the cost price a line passes on to its material, refused
 * input, and failures of the database, some of them caused on purpose with a trigger or a renamed
 * table.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "models/stok_malzeme.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/purchasing_fixture.h"
#include "screens/shell/screen_shot.h"
#include "widgets/loading_stack.h"
#include "widgets/record_table_model.h"

namespace {

// What the next line dialog showed when it opened, and the message it showed after "Kaydet".
struct LineAnswer {
    // The texts of description, quantity, unit and price, in that order, from before anything was
    // typed.
    QStringList opened;
    // Stays empty if the dialog has no material box.
    QString material;
    QString error;
};

class AlisFaturasiKalemleriTest : public PurchasingFixture {
protected:
    void SetUp() override
    {
        PurchasingFixture::SetUp();
        fatura = invoice(person(QStringLiteral("Demir A.Ş.")), 1000, 1000, QStringLiteral("7"));
    }
    qint64 material(const QString& name, double costPrice,
                    const QString& unit = QStringLiteral("m"))
    {
        StokMalzeme m(name);
        m.unit = unit;
        m.costPrice = costPrice;
        return *db().stock().insertStokMalzeme(m).id;
    }
    // Reads the database anew on each call, so it sees what a save has just done. The material
    // must still be stored.
    double costOf(qint64 id) { return db().stock().getStokMalzeme(id)->costPrice; }
    AlisFaturasiKalemleriScreen* open()
    {
        screen = new AlisFaturasiKalemleriScreen(fatura);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
        return screen;
    }
    // Answers the next line dialog: picks the material named `pick` (empty: leaves the choice),
    // types the non-null texts (description, quantity, unit, price), presses "Kaydet" and
    // closes the dialog if it stays open.
    static std::unique_ptr<ModalDriver> answer(LineAnswer& seen, const QString& pick,
                                               const QStringList& typed, bool press = true)
    {
        // `seen` is held by reference and has to outlive the returned driver; `pick`, `typed` and
        // `press` are copied.
        return std::make_unique<ModalDriver>([&seen, pick, typed, press](QWidget* dialog) {
            const char* fields[] = {"alisKalemDescription", "alisKalemQuantity", "alisKalemUnit",
                                    "alisKalemUnitPrice"};
            for (const char* name : fields) {
                seen.opened.append(
                    dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text());
            }
            if (auto* materials =
                    dialog->findChild<QComboBox*>(QStringLiteral("alisKalemMaterial"))) {
                seen.material = materials->currentText();
                if (!pick.isEmpty()) {
                    const int index = materials->findText(pick);
                    materials->setCurrentIndex(index);
                    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice
                    // made by the user. It is emitted by hand so that the dialog reacts to the
                    // pick as it would to a click.
                    emit materials->activated(index);
                }
            }
            // Runs after the pick, so a typed text replaces the description or unit that the pick
            // filled in. A null string leaves its field alone and an empty one clears it:
            // {QString(), "2,5", QString(), "120"} types only the quantity and the price. A
            // shorter list leaves the remaining fields as they are.
            for (int i = 0; i < 4 && i < typed.size(); ++i) {
                if (!typed[i].isNull()) {
                    dialog->findChild<QLineEdit*>(QString::fromLatin1(fields[i]))
                        ->setText(typed[i]);
                }
            }
            if (press) {
                dialog->findChild<QPushButton*>(QStringLiteral("alisKalemSave"))->click();
            }
            auto* error = dialog->findChild<QLabel*>(QStringLiteral("alisKalemError"));
            if (error->isVisibleTo(dialog)) {
                seen.error = error->text();
            }
            // Still open after a refused save or when `press` is false. Rejecting it lets the
            // waiting showKalemDialog() finish.
            if (dialog->isVisible()) {
                static_cast<QDialog*>(dialog)->reject();
            }
        });
    }
    void addLine(LineAnswer& seen, const QString& pick, const QStringList& typed)
    {
        auto driver = answer(seen, pick, typed);
        // Noted before the dialog opens. Taken after the save, the number might already include
        // the new read, and waitLoaded() would wait for one that never comes.
        m_loads = screen->loadsDone();
        QCoro::waitFor(screen->showKalemDialog(std::nullopt));
    }
    void editLine(int row, LineAnswer& seen, const QString& pick, const QStringList& typed)
    {
        auto driver = answer(seen, pick, typed);
        m_loads = screen->loadsDone();
        QCoro::waitFor(screen->showKalemDialog(screen->model()->at(row)));
    }
    // Waits for the read that followed the last save.
    void waitLoaded()
    {
        // A failed ASSERT here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->loadsDone() > m_loads; }));
    }

    // The value of loadsDone() from just before the last addLine() or editLine(). A direct call of
    // showKalemDialog() does not update it.
    int m_loads = 0;

    AlisFaturasi fatura;
    AlisFaturasiKalemleriScreen* screen = nullptr;
};

class AlisKalemLayoutTest : public AlisFaturasiKalemleriTest,
                            public ::testing::WithParamInterface<int> {};

// However many lines, they stand from the top one below the other with "Malzeme Ekle" right
// under them, and what does not fit scrolls the page at its right edge, never the list alone.
TEST_P(AlisKalemLayoutTest, TheLinesKeepToTheTopAndThePageScrollsAtItsEdge)
{
    const int lines = GetParam();
    for (int i = 0; i < lines; ++i) {
        db().trade().insertAlisFaturasiKalemi(
            AlisFaturasiKalemi(*fatura.id, QStringLiteral("Kalem %1").arg(i + 1), 1, 10));
    }
    open();
    // Lets the pending layout work run, since the checks below read real positions and sizes.
    QCoreApplication::processEvents();
    auto* add = findIn<QPushButton>(screen, "alisKalemAdd");
    auto* list = findIn<QListView>(screen, "alisKalemList");
    auto* note = findIn<QLabel>(screen, "alisKalemEmptyNote");
    auto* scroll = findIn<QScrollArea>(screen, "alisKalemScroll");
    ASSERT_TRUE(add && list && note && scroll);
    // Without lines the note takes the place of the list, so the button is measured against
    // whichever of the two is shown.
    QWidget* above = lines == 0 ? static_cast<QWidget*>(note) : list;
    EXPECT_TRUE(above->isVisible());
    EXPECT_LT(add->geometry().top() - above->geometry().bottom(), 24);
    if (lines > 0) {
        // The list is exactly as tall as its rows, 3 lines giving three times the row height,
        // which leaves its own scroll bar nothing to do.
        EXPECT_EQ(list->height(), lines * list->sizeHintForRow(0));
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    }
    // The right edge of the scroll area, in the screen's coordinates, must be the right edge of
    // the screen; a margin around the page would move the scroll bar inwards.
    EXPECT_EQ(scroll->mapTo(screen, QPoint(scroll->width(), 0)).x(), screen->width());
    // Both sides are truth values: the page has to scroll with 30 lines and must not with 0 or 3.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, lines == 30);
}

INSTANTIATE_TEST_SUITE_P(Lines, AlisKalemLayoutTest, ::testing::Values(0, 3, 30));

TEST_F(AlisFaturasiKalemleriTest, ALinkedLineSetsTheCostPriceAZeroPricedOneDoesNot)
{
    const qint64 demir = material(QStringLiteral("İnşaat Demiri"), 50, QStringLiteral("kg"));
    open();
    EXPECT_TRUE(findIn<QLabel>(screen, "alisKalemEmptyNote")->isVisible());

    LineAnswer first;
    // Description and unit are left untyped, so the values checked below, with "kg" as the unit,
    // come from the material.
    addLine(first, QStringLiteral("İnşaat Demiri"),
            {QString(), QStringLiteral("2,5"), QString(), QStringLiteral("120")});
    // Noted before the pick: a new line starts on manual entry, with no material linked.
    EXPECT_EQ(first.material, QStringLiteral("— elle gir —"));
    waitLoaded();
    ASSERT_EQ(screen->model()->rowCount(), 1);
    const AlisFaturasiKalemi line = screen->model()->at(0);
    EXPECT_EQ(line.description, QStringLiteral("İnşaat Demiri"));
    EXPECT_EQ(line.unit, QStringLiteral("kg"));
    EXPECT_EQ(line.stokMalzemeId, demir);
    // The line's price replaces the 50 the material was created with.
    EXPECT_EQ(costOf(demir), 120.0);
    EXPECT_EQ(AlisFaturasiKalemleriScreen::subtitleOf(line), QStringLiteral("2,5 kg × ₺120,00"));

    LineAnswer free;
    // The price is left empty, which is accepted and stored as 0. Such a line must not touch the
    // cost price, or the 120 from the first line would be lost.
    addLine(free, QStringLiteral("İnşaat Demiri"), {QString(), QStringLiteral("3"), QString(), {}});
    waitLoaded();
    EXPECT_EQ(screen->model()->rowCount(), 2);
    EXPECT_EQ(screen->model()->at(1).birimFiyat, 0.0);
    EXPECT_EQ(costOf(demir), 120.0);
    // 2,5 × 120 from the first line plus 3 × 0 from the second.
    EXPECT_EQ(findIn<QLabel>(screen, "alisKalemToplam")->text(), QStringLiteral("₺300,00"));
    saveScreenShot(&window, QStringLiteral("alis_faturasi_kalemleri"));

    // The dialog shows the stored numbers in the field form.
    LineAnswer edit;
    {
        // The dialog is only read and then rejected. No save means no new read, so there is no
        // waitLoaded() after it.
        auto driver = answer(edit, {}, {}, false);
        QCoro::waitFor(screen->showKalemDialog(screen->model()->at(0)));
    }
    EXPECT_EQ(edit.opened, (QStringList{"İnşaat Demiri", "2,5", "kg", "120"}));
    EXPECT_EQ(edit.material, QStringLiteral("İnşaat Demiri"));
}

TEST_F(AlisFaturasiKalemleriTest, MovingALineFromOneMaterialToAnotherSetsOnlyTheNewOne)
{
    const qint64 a = material(QStringLiteral("Çimento"), 10);
    const qint64 b = material(QStringLiteral("Kum"), 20);
    open();
    LineAnswer first;
    addLine(first, QStringLiteral("Çimento"),
            {QString(), QStringLiteral("1"), QString(), QStringLiteral("15")});
    waitLoaded();
    EXPECT_EQ(costOf(a), 15.0);
    LineAnswer moved;
    editLine(0, moved, QStringLiteral("Kum"),
             {QString(), QString(), QString(), QStringLiteral("25")});
    waitLoaded();
    EXPECT_EQ(screen->model()->at(0).stokMalzemeId, b);
    EXPECT_EQ(costOf(b), 25.0);
    // The old material keeps the 15 from the first save; it goes neither back to 10 nor on to 25.
    EXPECT_EQ(costOf(a), 15.0);
}

// A material deleted after the page read it is refused to a new line, with the dialog shown
// again as typed; a line that names it already is still edited and keeps naming it.
TEST_F(AlisFaturasiKalemleriTest, AMaterialDeletedMeanwhileIsRefusedToANewLineButKeptByAnOldOne)
{
    const qint64 kum = material(QStringLiteral("Kum"), 20);
    AlisFaturasiKalemi old(*fatura.id, QStringLiteral("Kum"), 2, 30);
    old.stokMalzemeId = kum;
    db().trade().insertAlisFaturasiKalemi(old);
    material(QStringLiteral("Çimento"), 10);
    open();
    // Deleted after open(), so the page still has the material in its list and the dialog offers
    // it.
    db().stock().deleteStokMalzeme(kum);

    LineAnswer again;
    // Declared outside the callback because it has to live until the second dialog has been
    // answered, after the callback of the first has returned.
    std::unique_ptr<ModalDriver> second;
    ModalDriver first([&](QWidget* dialog) {
        auto* materials = dialog->findChild<QComboBox*>(QStringLiteral("alisKalemMaterial"));
        const int index = materials->findText(QStringLiteral("Kum"));
        materials->setCurrentIndex(index);
        emit materials->activated(index);
        dialog->findChild<QLineEdit*>(QStringLiteral("alisKalemQuantity"))
            ->setText(QStringLiteral("4"));
        // Set up before the click: the refused save opens the dialog again within the same
        // showKalemDialog() call, and something must be ready to answer it.
        second = answer(again, {}, {}, false);
        dialog->findChild<QPushButton*>(QStringLiteral("alisKalemSave"))->click();
    });
    QCoro::waitFor(screen->showKalemDialog(std::nullopt));
    // "Kum" and "m" were filled in by the pick, the 4 was typed, and the price was never given.
    EXPECT_EQ(again.opened, (QStringList{"Kum", "4", "m", ""}));
    EXPECT_EQ(again.material, QStringLiteral("Kum"));
    EXPECT_TRUE(snack().contains(QStringLiteral("Malzeme bulunamadı; silinmiş olabilir.")));
    // Only the line inserted at the start; the refused one left nothing behind.
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 1);

    LineAnswer edit;
    // No pick, so the choice stays as the dialog set it, and only the quantity changes. The save
    // must pass although the material is gone.
    editLine(0, edit, {}, {QString(), QStringLiteral("3")});
    waitLoaded();
    EXPECT_TRUE(edit.error.isEmpty());
    EXPECT_EQ(screen->model()->at(0).miktar, 3.0);
    EXPECT_EQ(screen->model()->at(0).stokMalzemeId, kum);
}

struct RefusedLineCase {
    const char* name;
    // In the order answer() types them: description, quantity, unit, price.
    QStringList typed;
    const char* error;
};

class AlisFaturasiRefusedLineTest : public AlisFaturasiKalemleriTest,
                                    public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(AlisFaturasiRefusedLineTest, TheDialogStaysWithItsMessage)
{
    open();
    LineAnswer seen;
    // No waitLoaded() here, because a refused line is not saved and no read follows.
    addLine(seen, {}, GetParam().typed);
    EXPECT_EQ(seen.error, QString::fromUtf8(GetParam().error));
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);
}

// Each row spoils one field and keeps the others valid. A missing description, a zero quantity and
// a quantity that is no number share one message, while the price has its own. The empty
// description is "" and not null, so it really is set in the field.
INSTANTIATE_TEST_SUITE_P(
    Lines, AlisFaturasiRefusedLineTest,
    testing::Values(
        RefusedLineCase{"NoDescription", {"", "2", "m", "5"}, "Açıklama ve miktar gerekli"},
        RefusedLineCase{"ZeroQuantity", {"Kum", "0", "m", "5"}, "Açıklama ve miktar gerekli"},
        RefusedLineCase{"QuantityNoNumber", {"Kum", "iki", "m", "5"}, "Açıklama ve miktar gerekli"},
        RefusedLineCase{
            "PriceNoNumber", {"Kum", "2", "m", "beş"}, "Geçerli bir birim fiyat girin"}),
    [](const testing::TestParamInfo<RefusedLineCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(AlisFaturasiKalemleriTest, AFailedLineSaveShowsWhyAndOpensTheDialogAgainWithTheInput)
{
    // The trigger lets the dialog's own checks pass and makes the insert itself fail.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER block_line BEFORE INSERT ON alis_faturasi_kalemleri "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    open();
    LineAnswer again;
    std::unique_ptr<ModalDriver> second;
    // The first dialog is filled and saved; the one that opens after the failure is only read.
    ModalDriver first([&](QWidget* dialog) {
        const char* fields[] = {"alisKalemDescription", "alisKalemQuantity", "alisKalemUnit",
                                "alisKalemUnitPrice"};
        const QStringList typed{"Nakliye", "1", "sefer", "750"};
        for (int i = 0; i < 4; ++i) {
            dialog->findChild<QLineEdit*>(QString::fromLatin1(fields[i]))->setText(typed[i]);
        }
        // Ready before the click, since the dialog that follows the failure opens while the same
        // showKalemDialog() call is still being waited for.
        second = answer(again, {}, {}, false);
        dialog->findChild<QPushButton*>(QStringLiteral("alisKalemSave"))->click();
    });
    QCoro::waitFor(screen->showKalemDialog(std::nullopt));
    EXPECT_EQ(again.opened, (QStringList{"Nakliye", "1", "sefer", "750"}));
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);
}

TEST_F(AlisFaturasiKalemleriTest, AFailedLoadShowsWhyInsteadOfTheSpinner)
{
    // With the table renamed, reading the lines fails. open() waits for isLoading() to turn false,
    // so a failed read has to end the loading as well.
    db().database().executeScript(
        QStringLiteral("ALTER TABLE alis_faturasi_kalemleri RENAME TO kalemler_gitti"));
    open();
    EXPECT_TRUE(screen->hasFailed());
    EXPECT_TRUE(findIn<QWidget>(screen, "alisKalemError")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(screen, "loadingPage")->isVisible());
}

TEST_F(AlisFaturasiKalemleriTest, ALineIsDeletedAtOnceAndItsCostPriceStays)
{
    const qint64 kum = material(QStringLiteral("Kum"), 20);
    AlisFaturasiKalemi line(*fatura.id, QStringLiteral("Kum"), 2, 30);
    line.stokMalzemeId = kum;
    // This direct insert already sets the material's cost price from 20 to the line's 30.
    db().trade().insertAlisFaturasiKalemi(line);
    open();
    auto* list = findIn<QListView>(screen, "alisKalemList");
    clickCardButton(list, 0, 1, 2);
    // No timer is advanced, so the line leaves the page and the table without a grace period.
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->model()->rowCount() == 0; }));
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);
    // Deleting the line does not bring back the 20 from before it.
    EXPECT_EQ(costOf(kum), 30.0);
}

}  // namespace
