/*
 * Drives the purchase request editor as a user would and then reads the request back from the
 * database. Each test opens the editor on a new or a stored request, fills fields by object name,
 * presses save and checks the stored row, the error labels or the snack bar. A refused or failed
 * save must leave the editor on top of the stack with its input. The `saves` counter tells whether
 * the editor reported a save.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "models/stok_malzeme.h"
#include "screens/purchasing/purchasing_fixture.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/shell/screen_shot.h"
#include "support/db_probe.h"
#include "utils/app_error.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

class SatinAlmaEditorTest : public PurchasingFixture {
protected:
    SatinAlmaEditor* open(std::optional<SatinAlmaTalebi> talep = std::nullopt)
    {
        // Persons are loaded before the editor is built on the state. A second call in the same
        // test pushes another editor and points `editor` at it, while `saves` goes on counting.
        loadPersons();
        editor = new SatinAlmaEditor(*state, std::move(talep));
        // The editor is also the connection's context object, so the connection ends with it.
        QObject::connect(editor, &SatinAlmaEditor::saved, editor,
                         [this](const SatinAlmaTalebi&) { ++saves; });
        push(editor);
        return editor;
    }
    QLineEdit* field(const char* name) { return findIn<QLineEdit>(editor, name); }
    // Typing as the user does, Turkish letters included.
    void type(const char* name, const QString& text)
    {
        QLineEdit* line = field(name);
        // The text is appended to what the field holds: typing " ve çakıl" into "Kum" gives "Kum
        // ve çakıl". setText() does not emit textEdited, which Qt keeps for user edits, so the
        // signal is emitted by hand.
        line->setText(line->text() + text);
        emit line->textEdited(line->text());
    }
    QString error(const char* name)
    {
        auto* label = findIn<QLabel>(editor, name);
        // isVisibleTo() leaves aside whether the window itself is on screen. A hidden label counts
        // as no error, even if it still holds text.
        return label->isVisibleTo(editor) ? label->text() : QString();
    }
    void saveAndWait()
    {
        findIn<QPushButton>(editor, "satinAlmaSave")->click();
        // Lets the event loop run so that work queued by the click can finish. Tests that expect a
        // snack bar later may still have to wait for it.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }

    SatinAlmaEditor* editor = nullptr;
    int saves = 0;
};

// One pair of typed texts and the numbers that must be stored. An empty quantity is stored as 0,
// but an empty price as no price, which is not the same as a typed price of 0.
struct NumbersCase {
    const char* quantity;
    const char* price;
    double miktar;
    std::optional<double> unitPrice;
};

class SatinAlmaNumbersTest : public SatinAlmaEditorTest,
                             public testing::WithParamInterface<NumbersCase> {};

TEST_P(SatinAlmaNumbersTest, NumbersAreReadTheTurkishWay)
{
    open();
    type("satinAlmaName", QStringLiteral("Kum"));
    type("satinAlmaQuantity", QString::fromUtf8(GetParam().quantity));
    type("satinAlmaPrice", QString::fromUtf8(GetParam().price));
    saveAndWait();
    const QList<SatinAlmaTalebi> stored = db().site().getSatinAlmaTalepleri();
    ASSERT_EQ(stored.size(), 1);
    // Exact comparison works here because 12.5, 1234.5 and 7.25 have exact binary forms.
    EXPECT_EQ(stored.first().miktar, GetParam().miktar);
    EXPECT_EQ(stored.first().unitPrice, GetParam().unitPrice);
    // Untouched chips leave a new request at its first status.
    EXPECT_EQ(stored.first().durum, SatinAlmaDurumu::talep);
}

// The dot groups thousands and the comma starts the decimals, so "1.234,5" must be read as 1234.5.
INSTANTIATE_TEST_SUITE_P(Numbers, SatinAlmaNumbersTest,
                         testing::Values(NumbersCase{"12,5", "", 12.5, std::nullopt},
                                         NumbersCase{"", "100", 0, 100.0},
                                         NumbersCase{"1.234,5", "7,25", 1234.5, 7.25},
                                         NumbersCase{"3", "0", 3, 0.0}));

TEST_F(SatinAlmaEditorTest, ANumberThatDoesNotReadOrAnEmptyNeedIsRefusedWithItsMessage)
{
    open();
    EXPECT_EQ(findIn<QWidget>(editor, "screenTitle")->property("text").toString(),
              QStringLiteral("Yeni Talep"));
    // The name is left empty and both numbers are words, so one press of save must show three
    // messages at once.
    type("satinAlmaQuantity", QStringLiteral("on iki"));
    type("satinAlmaPrice", QStringLiteral("yüz"));
    saveAndWait();
    EXPECT_EQ(error("satinAlmaNameError"), QStringLiteral("Malzeme/ihtiyaç gerekli."));
    EXPECT_EQ(error("satinAlmaQuantityError"), QStringLiteral("Geçerli bir miktar girin"));
    EXPECT_EQ(error("satinAlmaPriceError"), QStringLiteral("Geçerli bir fiyat girin"));
    EXPECT_EQ(count(QStringLiteral("satin_alma_talepleri")), 0);
    EXPECT_EQ(stack->top(), editor);
}

TEST_F(SatinAlmaEditorTest, AChipOrADayAloneLeavesTheChangedFlagOffTypingSetsIt)
{
    SatinAlmaTalebi stored(QStringLiteral("Kum"), 0, QStringLiteral("ton"));
    stored.createdAt = 777;
    stored.durum = SatinAlmaDurumu::teklif;
    stored = db().site().insertSatinAlmaTalebi(stored);
    open(stored);
    // A stored quantity of 0 is shown as an empty field, not as "0".
    EXPECT_EQ(field("satinAlmaQuantity")->text(), QString());
    EXPECT_TRUE(findIn<QPushButton>(editor, "satinAlmaDurum_1")->isChecked());
    findIn<QPushButton>(editor, "satinAlmaDurum_3")->click();
    editor->setDeliveryDay(QDate(2026, 5, 4));
    // The chip and the day do not count as changes for isChanged(), yet both are written by the
    // save below.
    EXPECT_FALSE(editor->isChanged());
    saveScreenShot(&window, QStringLiteral("satin_alma_editor"));

    saveAndWait();
    const SatinAlmaTalebi after = db().site().getSatinAlmaTalepleri().first();
    EXPECT_EQ(after.id, stored.id);
    // Saving an existing request keeps its id and its creation time; 777 is a value the current
    // time could not produce by chance.
    EXPECT_EQ(after.createdAt, 777);
    EXPECT_EQ(after.durum, SatinAlmaDurumu::teslim);
    // The delivery day is stored as the start of that day in local time, in milliseconds.
    EXPECT_EQ(after.expectedDeliveryDate, QDate(2026, 5, 4).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(saves, 1);

    SatinAlmaTalebi three = after;
    three.miktar = 3;
    open(three);
    // A whole number is shown without decimals: 3 gives "3".
    EXPECT_EQ(field("satinAlmaQuantity")->text(), QStringLiteral("3"));
    type("satinAlmaRequestedBy", QStringLiteral("Ali"));
    EXPECT_TRUE(editor->isChanged());
}

TEST_F(SatinAlmaEditorTest, TheDeliveryDayIsClearedAndAStockChoiceKeepsTheTypedName)
{
    StokMalzeme cement(QStringLiteral("Çimento"));
    const qint64 m = *db().stock().insertStokMalzeme(cement).id;
    open();
    auto* materials = findIn<QComboBox>(editor, "satinAlmaMaterial");
    // The material box may appear only after the event loop has run, and findData() below needs
    // its entries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return materials->isVisibleTo(editor); }));
    type("satinAlmaName", QStringLiteral("Beyaz çimento"));
    materials->setCurrentIndex(materials->findData(m));
    // setCurrentIndex() does not emit activated, which Qt sends for a user's choice, so it is
    // emitted here.
    emit materials->activated(materials->currentIndex());
    editor->setDeliveryDay(QDate(2026, 5, 4));
    findIn<QToolButton>(editor, "satinAlmaDeliveryClear")->click();
    EXPECT_EQ(editor->deliveryDay(), std::nullopt);
    saveAndWait();
    const SatinAlmaTalebi stored = db().site().getSatinAlmaTalepleri().first();
    // The typed name wins over the material's own name "Çimento", while the link to the material
    // is still stored.
    EXPECT_EQ(stored.malzemeAdi, QStringLiteral("Beyaz çimento"));
    EXPECT_EQ(stored.malzemeId, m);
    EXPECT_EQ(stored.expectedDeliveryDate, std::nullopt);
}

TEST_F(SatinAlmaEditorTest, ARequestDeletedMeanwhileKeepsTheFormOpenWithItsInput)
{
    SatinAlmaTalebi stored;
    stored.malzemeAdi = QStringLiteral("Kum");
    stored.miktar = 2;
    stored = db().site().insertSatinAlmaTalebi(stored);
    open(stored);
    type("satinAlmaName", QStringLiteral(" ve çakıl"));
    // The row vanishes behind the open editor, so the save finds nothing to update. It must not
    // insert the request again.
    DbProbe::deleteElsewhere(QStringLiteral("satin_alma_talepleri"), *stored.id);
    saveAndWait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), RecordGoneError::kText);
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(field("satinAlmaName")->text(), QStringLiteral("Kum ve çakıl"));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(db().site().getSatinAlmaTalepleri().isEmpty());
}

TEST_F(SatinAlmaEditorTest, AFailedSaveKeepsTheFormAndSaysWhy)
{
    // The trigger aborts every insert into the table, which makes the save of a new request fail
    // in the database itself.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER block_request BEFORE INSERT ON satin_alma_talepleri "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    open();
    type("satinAlmaName", QStringLiteral("Kum"));
    saveAndWait();
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(field("satinAlmaName")->text(), QStringLiteral("Kum"));
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_EQ(saves, 0);
    // The button must be usable again so that the user can retry.
    EXPECT_TRUE(findIn<QPushButton>(editor, "satinAlmaSave")->isEnabled());
}

}  // namespace
