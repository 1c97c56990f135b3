/*
 * Drives the page of a single vehicle through its widgets: header and paper rows, maintenance log,
 * the dialog that adds to it, QR code, editing and deletion. A test stores its records through the
 * fixture, opens the page so that it reads them, and then compares label texts, model rows and
 * what the store holds. Where a modal dialog is expected, the object that answers it is created
 * before the step that opens it. Deleting a log entry waits for a grace period, which the tests
 * move by hand through `timers`, while deleting the vehicle itself does not. Failures are provoked
 * in SQLite, by renaming a table or by a trigger that aborts.
 */
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>

#include "support/pdf_probe.h"
#include "screens/filo/bakim_card_delegate.h"
#include "screens/filo/bakim_dialog.h"
#include "screens/filo/filo_fixture.h"
#include "screens/filo/vehicle_editor.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "theme/app_theme.h"
#include "utils/friendly_error.h"
#include "widgets/expiry_color.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/qr_code_view.h"
#include "widgets/snack_bar.h"

namespace {

class VehicleScreenTest : public FiloFixture {
protected:
    // A label that is not found gives an empty string, so a comparison with expected text fails
    // instead of crashing. A comparison with an empty string could not tell a missing label from
    // an empty one.
    static QString text(QWidget* page, const char* name)
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // Whether the label draws some of its text in exactly that colour.
    static bool drawsIn(QWidget* page, const char* name, const QColor& color)
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        if (!label) {
            return false;
        }
        // Rendering the label checks the colour that reaches the pixels, whatever set it. Smoothed
        // glyph edges blend with the background, so a single pixel of the pure colour is enough to
        // count.
        const QImage image = label->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // rgb() reduces both sides to 8 bits a channel; comparing the QColor objects would
                // also compare their colour spec and 16-bit components.
                if (image.pixelColor(x, y).rgb() == color.rgb()) {
                    return true;
                }
            }
        }
        return false;
    }
    static bool bold(QWidget* page, const char* name)
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        // This reads the style sheet's text, not the resulting font: a weight set in another way
        // or written with other spacing counts as not bold.
        return label && label->styleSheet().contains(QStringLiteral("font-weight: 600"));
    }
    static QString day(std::optional<qint64> ms)
    {
        // The optional is read without a check, so it must hold a value. The moment is turned into
        // a local date with Turkish month names: the start of 5 March 2025 becomes "05 Mar 2025".
        return QLocale(QLocale::Turkish, QLocale::Turkey)
            .toString(QDateTime::fromMSecsSinceEpoch(*ms).date(), QStringLiteral("dd MMM yyyy"));
    }
    // Fills "Bakım Ekle" and presses "Kaydet"; the dialog stays open when it refuses.
    static void fill(QWidget* dialog, const QString& kind, const QString& amount, const QString& km,
                     const QString& note = {})
    {
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimTurField")), kind);
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimTutarField")), amount);
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimKmField")), km);
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimNotField")), note);
        // The button's directly connected slots have run when click() returns, so a caller can
        // look at the dialog on its next line, as the refusal test does with isVisible().
        dialog->findChild<QPushButton*>(QStringLiteral("bakimSave"))->click();
    }
};

TEST_F(VehicleScreenTest, AVehicleWithoutDatesShowsBothRowsAsNotEntered)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    VehicleScreen* page = openPage(v);
    EXPECT_EQ(text(page, "inspectionText"), QStringLiteral("Muayene: girilmedi"));
    EXPECT_EQ(text(page, "insuranceText"), QStringLiteral("Sigorta: girilmedi"));
    // Without a date the row keeps the ordinary text colour and weight; the parameterized test
    // below expects the opposite of both for a dated row.
    EXPECT_TRUE(drawsIn(page, "inspectionText", AppTheme::current().scheme.onSurface));
    EXPECT_FALSE(bold(page, "inspectionText"));
    EXPECT_EQ(text(page, "bakimHeading"), QStringLiteral("Bakım Geçmişi (0)"));
    EXPECT_TRUE(findIn<QLabel>(page, "bakimEmpty")->isVisible());
    EXPECT_EQ(text(page, "bakimEmpty"), QStringLiteral("Henüz bakım kaydı yok."));
}

// One inspection date as an offset in days, with the look its row must have. `name` serves as the
// suffix of the test's name, and PrintTo makes gtest print it instead of the struct's bytes.
struct PaperCase {
    const char* name;
    friend void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }
    // Negative for a date already past: -1 is yesterday.
    int days;
    QColor expected;
    bool expiredSuffix;
};

class VehiclePaperTest : public VehicleScreenTest,
                         public ::testing::WithParamInterface<PaperCase> {};

TEST_P(VehiclePaperTest, TheInspectionRowTakesItsDatesColour)
{
    const PaperCase& c = GetParam();
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"), VehicleType::arac, c.days);
    VehicleScreen* page = openPage(v);
    // The cases are relative to the current day, so the expected date cannot be written out; it is
    // taken from the record that the page is opened with.
    const QString expected = QStringLiteral("Muayene: ") + day(v.inspectionExpiry) +
                             (c.expiredSuffix ? QStringLiteral(" (süresi geçti)") : QString());
    EXPECT_EQ(text(page, "inspectionText"), expected);
    EXPECT_TRUE(drawsIn(page, "inspectionText", c.expected));
    // The whole row has to change colour. If just the date were coloured, the word "Muayene" would
    // still leave pixels of the ordinary colour and fail here.
    EXPECT_FALSE(drawsIn(page, "inspectionText", AppTheme::current().scheme.onSurface));
    EXPECT_TRUE(bold(page, "inspectionText"));
    EXPECT_EQ(text(page, "insuranceText"), QStringLiteral("Sigorta: girilmedi"));
}

// The days -1, 20 and 40 fall into three different colours, and the past one alone carries the
// suffix. The lambda names the tests; gtest needs these names unique and without blanks or
// punctuation, so a new case must keep to that form.
INSTANTIATE_TEST_SUITE_P(
    Days, VehiclePaperTest,
    ::testing::Values(PaperCase{"yesterday", -1, ExpiryColors::kExpired, true},
                      PaperCase{"inTwentyDays", 20, ExpiryColors::kDueSoon, false},
                      PaperCase{"inFortyDays", 40, ExpiryColors::kLater, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleScreenTest, TheHeaderShowsKindMakeDriverAndNote)
{
    const qint64 driver = person(QStringLiteral("Mehmet Usta"));
    Vehicle v(QStringLiteral("Ekskavatör-1"), VehicleType::makine);
    v.brandModel = QStringLiteral("CAT 320");
    v.assignedDriverId = driver;
    v.note = QStringLiteral("Şantiyede");
    // The record that comes back from the insert replaces the one built here, and the page is
    // opened with it.
    v = fleet().insertVehicle(v);
    VehicleScreen* page = openPage(v);
    EXPECT_EQ(text(page, "screenTitle"), QStringLiteral("Ekskavatör-1"));
    EXPECT_EQ(text(page, "vehicleKindLabel"), QStringLiteral("Makine"));
    EXPECT_EQ(text(page, "vehicleBrandLabel"), QStringLiteral("CAT 320"));
    EXPECT_EQ(text(page, "vehicleDriverLabel"), QStringLiteral("Mehmet Usta"));
    EXPECT_TRUE(findIn<QLabel>(page, "vehicleDriverLabel")->isVisible());
    EXPECT_EQ(text(page, "vehicleNoteLabel"), QStringLiteral("Şantiyede"));
}

// Persons that could not be read do not hide the driver as if there were none: the row says why.
TEST_F(VehicleScreenTest, TheDriverRowSaysWhenPersonsCouldNotBeRead)
{
    Vehicle v(QStringLiteral("Ekskavatör-1"), VehicleType::makine);
    // The person and the vehicle have to be stored before the rename below, since afterwards there
    // is no table under the name "employees" to add a person to.
    v.assignedDriverId = person(QStringLiteral("Mehmet Usta"));
    v = fleet().insertVehicle(v);
    // The program starts with persons it cannot read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A new AppState is made after the rename so that its reading of persons meets the missing
    // table. One made earlier could still hold the person it had read while the table was there.
    state = std::make_unique<AppState>();
    VehicleScreen* page = openPage(v);
    // This confirms that the read really failed; without it, a wrong text below might have another
    // cause.
    ASSERT_TRUE(state->personsUnreadReason().has_value());
    EXPECT_EQ(text(page, "vehicleDriverLabel"), QStringLiteral("Kişi okunamadı"));
    EXPECT_TRUE(findIn<QLabel>(page, "vehicleDriverLabel")->isVisible());
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

TEST_F(VehicleScreenTest, EntriesShowNewestFirstWithKilometresAndAmount)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    // The older entry is stored first, so a list in order of insertion would come out the other
    // way round and fail.
    const qint64 march = QDate(2025, 3, 5).startOfDay().toMSecsSinceEpoch();
    const qint64 june = QDate(2025, 6, 1).startOfDay().toMSecsSinceEpoch();
    bakim(*v.id, QStringLiteral("Yağ değişimi"), march, 1250.5, 12500, QStringLiteral("Castrol"));
    bakim(*v.id, QStringLiteral("Lastik"), june);
    VehicleScreen* page = openPage(v);
    EXPECT_EQ(shownEntries(page), (QStringList{"Lastik", "Yağ değişimi"}));
    EXPECT_EQ(text(page, "bakimHeading"), QStringLiteral("Bakım Geçmişi (2)"));
    const AracBakim& oil = page->model()->at(1);
    // Row 1 is the older entry. Its reading of 12500 gets the Turkish grouping dot, "12.500 km",
    // and its cost of 1250.5 below gets a decimal comma and two places, "₺1.250,50".
    EXPECT_EQ(BakimCardDelegate::subtitle(oil),
              QStringLiteral("05 Mar 2025  ·  12.500 km  ·  Castrol"));
    EXPECT_EQ(BakimCardDelegate::amount(oil), QStringLiteral("₺1.250,50"));
    // No reading and no amount: neither shows.
    EXPECT_EQ(BakimCardDelegate::subtitle(page->model()->at(0)), QStringLiteral("01 Haz 2025"));
    // An entry without an amount gives an empty string, not a zero with a currency sign; its
    // subtitle above likewise drops the separators together with the missing parts.
    EXPECT_EQ(BakimCardDelegate::amount(page->model()->at(0)), QString());
}

TEST_F(VehicleScreenTest, AnEntryAddedInTheDialogIsStoredAndShown)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    VehicleScreen* page = openPage(v);
    ModalDriver answer([](QWidget* dialog) {
        // Kind and note are typed with blanks around them, and the stored values checked below
        // have none, so the test also covers the trimming.
        fill(dialog, QStringLiteral("  Yağ değişimi "), QStringLiteral("1.250,50"),
             QStringLiteral("12.500"), QStringLiteral(" Castrol "));
    });
    QTest::mouseClick(findIn<QPushButton>(page, "bakimAddButton"), Qt::LeftButton);
    // Storing the entry may finish after the click has returned. The wait keeps the event loop
    // running until the row is there, and the assert ends the test if it does not come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 1; }));
    const QList<AracBakim> stored = fleet().getAracBakimlari(*v.id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].type, QStringLiteral("Yağ değişimi"));
    // Comparing doubles exactly works here because 1250.5 and 12500 have exact binary forms.
    EXPECT_EQ(stored[0].cost, 1250.5);
    EXPECT_EQ(stored[0].km, 12500.0);
    EXPECT_EQ(stored[0].note, QStringLiteral("Castrol"));
    EXPECT_EQ(text(page, "bakimHeading"), QStringLiteral("Bakım Geçmişi (1)"));
}

// Three texts to type, the label that must then speak, and its message. The texts are UTF-8 bytes
// and go through fromUtf8() in the test, as reading them as Latin-1 would garble "yüz" and "çok".
struct RefusalCase {
    const char* name;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
    const char* kind;
    const char* amount;
    const char* km;
    const char* errorField;
    QString message;
};

class BakimRefusalTest : public VehicleScreenTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BakimRefusalTest, TheDialogStaysOpenWithTheFieldsMessageAndStoresNothing)
{
    const RefusalCase& c = GetParam();
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    VehicleScreen* page = openPage(v);
    // The lambda writes to these two by reference while addBakim() is waiting, so they are
    // declared before the driver and outlive it.
    QString shown;
    bool stillOpen = false;
    ModalDriver answer([&](QWidget* dialog) {
        fill(dialog, QString::fromUtf8(c.kind), QString::fromUtf8(c.amount),
             QString::fromUtf8(c.km));
        // The state is taken before the cancel button is pressed, since afterwards the dialog is
        // closed in either case.
        stillOpen = dialog->isVisible();
        auto* error = dialog->findChild<QLabel*>(QString::fromLatin1(c.errorField));
        // A label that has a text but is hidden counts as no message, because the user would not
        // see it.
        shown = error && error->isVisibleTo(dialog) ? error->text() : QString();
        // A refused entry leaves the dialog open, so something has to close it: addBakim() does
        // not finish while the dialog waits, and waitFor() below would not return.
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    QCoro::waitFor(page->addBakim());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shown, c.message);
    EXPECT_TRUE(fleet().getAracBakimlari(*v.id).isEmpty());
}

// A case has one bad field, and the fields checked along with it are valid: the kilometre cases
// carry the amount "150,5", so the refusal can come from the reading alone. The blank kind is
// three spaces, not an empty text. The huge amount, 99999999999999999, would be
// 9999999999999999900 in hundredths, beyond the 9223372036854775807 that a signed 64-bit integer
// holds.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BakimRefusalTest,
    ::testing::Values(RefusalCase{"blankKind", "   ", "", "", "bakimTurError",
                                  BakimDialog::kKindMessage},
                      RefusalCase{"amountOfLetters", "Lastik", "yüz", "", "bakimTutarError",
                                  BakimDialog::kAmountMessage},
                      RefusalCase{"negativeAmount", "Lastik", "-50", "", "bakimTutarError",
                                  BakimDialog::kAmountMessage},
                      RefusalCase{"beyondWhatAColumnHolds", "Lastik", "99999999999999999", "",
                                  "bakimTutarError", BakimDialog::kAmountMessage},
                      RefusalCase{"kilometresOfLetters", "Lastik", "150,5", "çok", "bakimKmError",
                                  BakimDialog::kKmMessage},
                      RefusalCase{"kilometresBeyondAnyVehicle", "Lastik", "150,5", "200000000000",
                                  "bakimKmError", BakimDialog::kKmMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// What is typed and what must be read from it. The reading is optional, so that a blank field
// stays distinct from 0 kilometres; a blank amount has no such distinction and becomes a cost of
// 0.
struct ReadingCase {
    const char* name;
    friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }
    const char* amount;
    const char* km;
    double cost;
    std::optional<double> reading;
};

class BakimReadingTest : public VehicleScreenTest,
                         public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(BakimReadingTest, AmountsAndReadingsAreReadTheTurkishWay)
{
    const ReadingCase& c = GetParam();
    // The dialog is used on its own, without a page or a stored vehicle 7: the id given here has
    // to come back unchanged in the entry.
    BakimDialog dialog(7, 1'700'000'000'000, nullptr);
    typeText(findIn<QLineEdit>(&dialog, "bakimTurField"), QStringLiteral("Lastik"));
    typeText(findIn<QLineEdit>(&dialog, "bakimTutarField"), QString::fromUtf8(c.amount));
    typeText(findIn<QLineEdit>(&dialog, "bakimKmField"), QString::fromUtf8(c.km));
    dialog.accept();
    // A QDialog's result starts as Rejected, so Accepted here proves that the input passed. Were
    // it refused, the values compared below would mean nothing.
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const AracBakim entry = dialog.bakim();
    EXPECT_EQ(entry.vehicleId, 7);
    EXPECT_EQ(entry.cost, c.cost);
    EXPECT_EQ(entry.km, c.reading);
}

// A comma starts the decimals and a dot groups thousands: "1.250,50" is 1250.5, and "98.765" is
// 98765, not 98 and a fraction. A reading of two blanks counts as none. In the last case, 10,005
// is 1000.5 kuruş, which rounds up to 1001 and comes back as 10.01.
INSTANTIATE_TEST_SUITE_P(
    Texts, BakimReadingTest,
    ::testing::Values(ReadingCase{"decimalComma", "150,5", "", 150.5, std::nullopt},
                      ReadingCase{"groupedWithDecimals", "1.250,50", "98.765", 1250.5, 98765},
                      ReadingCase{"empty", "", "  ", 0, std::nullopt},
                      ReadingCase{"plainKilometres", "", "120000", 0, 120000},
                      ReadingCase{"kilometresWithAFraction", "", "120,5", 0, 120.5},
                      // Stored in whole kuruş, halves away from zero.
                      ReadingCase{"roundedToKurus", "10,005", "", 10.01, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleScreenTest, TheDialogsDayIsTheMomentItOpenedUntilADayIsPicked)
{
    // The opening moment has a time of day, 15:42, so that the checks below can tell it apart from
    // the start of the same day.
    const qint64 opened = QDateTime(QDate(2025, 4, 9), QTime(15, 42)).toMSecsSinceEpoch();
    BakimDialog dialog(7, opened, nullptr);
    typeText(findIn<QLineEdit>(&dialog, "bakimTurField"), QStringLiteral("Fren"));
    EXPECT_EQ(findIn<QPushButton>(&dialog, "bakimDateRow")->text(), QStringLiteral("09 Nis 2025"));
    EXPECT_EQ(dialog.bakim().date, opened);

    QList<QDate> bounds;
    // The picker returns this variable, which is captured by reference. While it is empty the
    // picker acts as if cancelled; once assigned, the next pickDate() receives that day.
    std::optional<QDate> answer;
    dialog.setDatePicker([&](const QDate& initial, const QDate& first, const QDate& last) {
        bounds = {initial, first, last};
        return answer;
    });
    dialog.pickDate();
    EXPECT_EQ(bounds, (QList<QDate>{QDate(2025, 4, 9), QDate(2015, 1, 1), QDate(2100, 1, 1)}));
    // Cancelling leaves the moment untouched, including its time; falling back to the shown day
    // would have cut 15:42 to midnight.
    EXPECT_EQ(dialog.bakim().date, opened);
    answer = QDate(2025, 2, 1);
    dialog.pickDate();
    // A picked day brings no time with it, so the entry gets the start of that day in local time.
    EXPECT_EQ(dialog.bakim().date, QDate(2025, 2, 1).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(findIn<QPushButton>(&dialog, "bakimDateRow")->text(), QStringLiteral("01 Şub 2025"));
}

TEST_F(VehicleScreenTest, AnEntryUndoneComesBackAtItsPlace)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    // The times 3000, 2000 and 1000 put the entries in the order A, B, C with the newest first. B
    // is the one deleted, because in the middle a wrong place after the undo would show.
    bakim(*v.id, QStringLiteral("A"), 3000);
    const AracBakim middle = bakim(*v.id, QStringLiteral("B"), 2000);
    bakim(*v.id, QStringLiteral("C"), 1000);
    VehicleScreen* page = openPage(v);
    ASSERT_EQ(shownEntries(page), (QStringList{"A", "B", "C"}));

    auto* view = findIn<QListView>(page, "bakimList");
    view->setCurrentIndex(view->model()->index(1, 0));
    // The key press is sent to the list, whose current row decides what is deleted, so both the
    // index and the focus are set before it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(snack(), QStringLiteral("Bakım kaydı silindi"));
    EXPECT_EQ(shownEntries(page), (QStringList{"A", "C"}));
    EXPECT_EQ(text(page, "bakimHeading"), QStringLiteral("Bakım Geçmişi (2)"));
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownEntries(page), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(text(page, "bakimHeading"), QStringLiteral("Bakım Geçmişi (3)"));
    // Time moves on after the undo to show that the deletion was really called off and does not
    // run later.
    timers->advance(10'000);
    EXPECT_EQ(fleet().getAracBakimlari(*v.id).size(), 3);

    page->deleteBakim(*middle.id);
    // This second deletion is not taken back, so at the end of the grace period the entry leaves
    // the store as well.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(fleet().getAracBakimlari(*v.id).size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownEntries(page).size() == 2; }));
    EXPECT_EQ(shownEntries(page), (QStringList{"A", "C"}));
}

TEST_F(VehicleScreenTest, TheQrCodeNamesTheVehicleAndScansBack)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    VehicleScreen* page = openPage(v);
    QString title;
    const QString png = QDir(homeDir()).filePath(QStringLiteral("arac_qr.png"));
    ModalDriver answer([&](QWidget* dialog) {
        auto* qr = qobject_cast<QrCodeDialog*>(dialog);
        ASSERT_NE(qr, nullptr);
        title = dialog->findChild<QLabel*>(QStringLiteral("qrTitle"))->text();
        // The code has to be saved while the dialog still exists, as zbarimg is a separate program
        // and reads the picture from a file.
        qr->codeView()->grab().save(png);
        dialog->findChild<QPushButton*>(QStringLiteral("qrCloseButton"))->click();
    });
    trigger(page, "vehicleQrAction");
    EXPECT_EQ(title, QStringLiteral("34 ABC 123"));
    // zbarimg puts "QR-Code:" before the content and a line break after it, which trimmed()
    // removes. The content carries the stored id, not the plate: for id 1 it is "orvo:arac:1".
    EXPECT_EQ(
        PdfProbe::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png}).trimmed(),
        QStringLiteral("QR-Code:orvo:arac:%1").arg(*v.id));
}

TEST_F(VehicleScreenTest, SilRemovesTheVehicleWithItsLogAtOnceAndLeaves)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    bakim(*v.id, QStringLiteral("Yağ"), 1000);
    VehiclesScreen* list = openList();
    // The page is opened from the list here, so the list lies beneath it on the stack and leaving
    // the page can be recognized by the list being on top again.
    list->openVehicle(v);
    auto* page = qobject_cast<VehicleScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    QString asked;
    ModalDriver answer([&](QWidget* dialog) {
        // Title and text are joined with a bar so that one comparison covers both.
        asked = dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text() +
                QLatin1Char('|') +
                dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    trigger(page, "vehicleDeleteAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    EXPECT_EQ(asked, QStringLiteral("Kayıt silinsin mi?|34 ABC 123"));
    // The timers were not advanced, so the vehicle and its log must be gone without any grace
    // period, unlike a deletion made from the list.
    EXPECT_FALSE(fleet().getVehicle(*v.id).has_value());
    EXPECT_TRUE(fleet().getAracBakimlari(*v.id).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames(list).isEmpty(); }));
}

TEST_F(VehicleScreenTest, ARefusedDeleteKeepsThePageAndSaysWhy)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    // RAISE(ABORT) stops the DELETE with SQLITE_CONSTRAINT, the code whose sentence is looked up
    // below. The trigger reacts to deletes on this table, so storing and reading the vehicle still
    // work.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON vehicles "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    VehicleScreen* page = openPage(v);
    ModalDriver answer([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    QCoro::waitFor(page->confirmDelete());
    // The vehicle is still stored, so its page stays with the reason over it.
    EXPECT_TRUE(fleet().getVehicle(*v.id).has_value());
    EXPECT_EQ(stack->top(), page);
    // The snack bar may say more than the reason, so the sentence is searched for within its text.
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
}

TEST_F(VehicleScreenTest, VazgecKeepsTheVehicle)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    VehicleScreen* page = openPage(v);
    ModalDriver answer([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmNoButton"))->click();
    });
    // Answering no also ends the coroutine, so waitFor() returns, and both the record and the page
    // must be as before.
    QCoro::waitFor(page->confirmDelete());
    EXPECT_TRUE(fleet().getVehicle(*v.id).has_value());
    EXPECT_EQ(stack->top(), page);
}

TEST_F(VehicleScreenTest, DuzenleShowsTheStoredRecordAfterTheSave)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    bakim(*v.id, QStringLiteral("Yağ"), 1000);
    VehicleScreen* page = openPage(v);
    trigger(page, "vehicleEditAction");
    auto* editor = qobject_cast<VehicleEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    auto* brand = findIn<QLineEdit>(editor, "vehicleBrandField");
    typeText(brand, QStringLiteral("Ford Transit"));
    // Choice 1 is the machine kind, as the label "Makine" checked below confirms; the vehicle was
    // stored with the default kind.
    findIn<QPushButton>(editor, "vehicleTypeChoice_1")->click();
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == page; }));
    // The page being on top again does not yet mean that it has the new record, so a second wait
    // follows for the brand; the labels are compared after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->vehicle().brandModel == "Ford Transit"; }));
    EXPECT_EQ(text(page, "vehicleBrandLabel"), QStringLiteral("Ford Transit"));
    EXPECT_EQ(text(page, "vehicleKindLabel"), QStringLiteral("Makine"));
    EXPECT_EQ(shownEntries(page), QStringList{QStringLiteral("Yağ")});
}

TEST_F(VehicleScreenTest, AFailedInsertSaysWhyAndStoresNothing)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    // The trigger refuses the insert after the dialog has accepted the input, so the failure comes
    // from the store and not from the dialog's own checks.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON arac_bakimlari "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    VehicleScreen* page = openPage(v);
    // The dialog shows again with what was typed; there it is given up.
    QString reopened;
    // The first function fills and saves the dialog; the second receives it when it is shown again
    // after the failed insert, and reads back the kind that was typed.
    ReshownDialog answer(
        [&](QWidget* dialog) { fill(dialog, QStringLiteral("Yağ"), QString(), QString()); },
        [&reopened](QWidget* second) {
            reopened = second->findChild<QLineEdit*>(QStringLiteral("bakimTurField"))->text();
        });
    QCoro::waitFor(page->addBakim());
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(reopened, QStringLiteral("Yağ"));
    EXPECT_TRUE(fleet().getAracBakimlari(*v.id).isEmpty());
}

// A log that could not be read says why in its place and offers "Tekrar Dene": a press that
// fails again says so again, one that reads shows the entries.
TEST_F(VehicleScreenTest, ALogThatCouldNotBeReadIsReadAgainFromItsPlace)
{
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"));
    bakim(*v.id, QStringLiteral("Yağ değişimi"), QDateTime::currentMSecsSinceEpoch(), 1500);
    // Renaming keeps the rows, so once the table has its name back, a retry can find the entry
    // stored above.
    db().database().executeScript(
        QStringLiteral("ALTER TABLE arac_bakimlari RENAME TO bakimlar_gizli"));
    VehicleScreen* page = openPage(v);
    auto* reason = findIn<QLabel>(page, "bakimError");
    auto* retry = findIn<QPushButton>(page, "bakimErrorRetry");
    EXPECT_TRUE(reason->isVisible());
    // SQLITE_ERROR is the code SQLite reports for a statement that names a missing table.
    EXPECT_EQ(reason->text(), databaseErrorSentence(SQLITE_ERROR));
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    retry->click();
    // Pending events run first so that the retry can start. Otherwise isLoading() might still be
    // false from before the press, and the wait below would end at once.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    EXPECT_TRUE(reason->isVisible());
    EXPECT_TRUE(retry->isVisible());

    db().database().executeScript(
        QStringLiteral("ALTER TABLE bakimlar_gizli RENAME TO arac_bakimlari"));
    retry->click();
    // The wait is for the list to become visible, which happens on success alone; the end of
    // loading would also be reached by another failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return findIn<QListView>(page, "bakimList")->isVisible(); }));
    EXPECT_EQ(shownEntries(page), QStringList{QStringLiteral("Yağ değişimi")});
    EXPECT_FALSE(reason->isVisible());
    EXPECT_EQ(text(page, "bakimHeading"), QStringLiteral("Bakım Geçmişi (1)"));
}

}  // namespace
