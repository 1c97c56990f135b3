/*
 * Drives the equipment list and its editor as a user would: pieces and service requests are stored
 * in the fixture's database, the pages are opened on the stack, and widgets found by object name
 * are clicked and read. Saving or deleting closes the editor, which the tests notice when the
 * guarded pointer `editor` turns null; a refused or failed action must leave it on top with its
 * input. The calendar is replaced by a function that hands back `answer`, while the confirmation
 * dialog is answered by a ModalDriver. Failed reads and deletions are brought about by altering
 * the database itself.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "engine/equipment_marks.h"
#include "screens/ekipman/ekipman_editor.h"
#include "screens/ekipman/ekipman_list_screen.h"
#include "screens/servis/servis_fixture.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"
#include "support/db_probe.h"
#include "support/modal_driver.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/record_table_model.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// One day in milliseconds, 24 * 60 * 60 * 1000.
constexpr qint64 kDayMs = 86'400'000;

// Adds equipment, requests and page helpers to the service fixture, whose persons `ayse` and
// `usta` serve as customers.
class EkipmanScreensTest : public ServisFixture {
protected:
    // Stores a piece and returns it with its id. The two day counts run in opposite directions
    // from now: 100 for `installedAgoDays` is 100 days in the past, while `warrantyInDays` looks
    // ahead, so -5 is a warranty that ended five days ago. A missing value leaves the field unset,
    // and a `customer` of 0 stands for `ayse`.
    Ekipman stored(const QString& name, std::optional<qint64> period,
                   std::optional<int> installedAgoDays, std::optional<int> warrantyInDays,
                   qint64 customer = 0)
    {
        Ekipman e(customer ? customer : ayse, name);
        e.bakimPeriyoduGun = period;
        const qint64 now = Clock::nowMs();
        if (installedAgoDays) {
            e.kurulumTarihi = now - *installedAgoDays * kDayMs;
        }
        if (warrantyInDays) {
            e.garantiBitis = now + *warrantyInDays * kDayMs;
        }
        return db().service().insertEkipman(e);
    }
    // Stores a request of `ayse` for the piece and returns its id. The name promises more than the
    // helper does: whether the request counts as billed depends on `durum`, and the completion
    // stamp is set for any status.
    qint64 billedOn(qint64 ekipmanId, ServisDurumu durum, double labour, qint64 completedAgoDays)
    {
        ServisTalebi t(ayse);
        t.ekipmanId = ekipmanId;
        t.durum = durum;
        t.iscilikUcreti = labour;
        t.sikayet = QStringLiteral("Soğutmuyor");
        t.tamamlanmaTs = Clock::nowMs() - completedAgoDays * kDayMs;
        return *db().service().insertServisTalebi(t).id;
    }

    // A picture at the desktop's size for a look when asked for: ORVANTA_REPORT_SAMPLES=<folder>.
    void desktopPicture(const char* name)
    {
        window.resize(1280, 720);
        stack->resize(1280, 720);
        // Lets the layout take the new size before the picture is made.
        QCoreApplication::processEvents();
        keepPicture(name);
    }
    EkipmanListScreen* openList()
    {
        auto* screen = new EkipmanListScreen;
        push(screen);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Opens the editor for `e`, or for a new piece when it is empty, and keeps it in `editor`. The
    // calendar is replaced before the page is shown, so no click can open the real one.
    EkipmanEditor* openEditor(std::optional<Ekipman> e)
    {
        editor = new EkipmanEditor(std::move(e));
        editor->setDatePicker([this](const QDate& initial, const QDate& first, const QDate& last) {
            // Notes the dates the editor passed, then returns what `answer` holds at the time of
            // the click. A test therefore sets it before pressing a date row.
            pickerCalls.append({initial, first, last});
            return answer;
        });
        push(editor);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->isLoading(); }));
        return editor;
    }
    // The maintenance line as the user sees it: a hidden label gives an empty string, even if it
    // still holds an old text.
    QString preview() const
    {
        auto* label = findIn<QLabel>(editor, "bakimPreview");
        return label->isVisible() ? label->text() : QString();
    }
    // Presses save and waits until the page has been deleted, which sets `editor` to null. A
    // refused save keeps the page and makes this fail after the wait.
    void saveAndWait()
    {
        findIn<QPushButton>(editor, "saveButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !editor; }));
    }

    // Becomes null by itself when the page is deleted, so a test can wait for the closing without
    // touching a dead object.
    QPointer<EkipmanEditor> editor;
    // One entry for each opening of the calendar: the date it starts on, then the earliest and the
    // latest allowed.
    QList<QList<QDate>> pickerCalls;
    // The date the replaced calendar gives back; empty means that it was dismissed.
    std::optional<QDate> answer;
};

TEST_F(EkipmanScreensTest, CardsShowOwnerSerialWarrantyAndDueMaintenance)
{
    // Overdue by 10 days (installed 100 days ago, due each 90) and out of warranty as well, to see
    // which of the two icons wins. The serial number needs an update, as stored() takes none.
    Ekipman old = stored(QStringLiteral("Jeneratör"), 90, 100, -5);
    old.serialNo = QStringLiteral("GN-7");
    db().service().updateEkipman(old);
    // Installed 10 days ago with the same period, so 80 days remain and no mark is due.
    const Ekipman fine = stored(QStringLiteral("Klima"), 90, 10, std::nullopt);
    const Ekipman lapsed = stored(QStringLiteral("Pompa"), std::nullopt, std::nullopt, -1);
    // Person 9999 exists only while the piece is stored. Taking the row away afterwards leaves a
    // piece whose owner can't be found.
    DbProbe::addRows(QStringLiteral("employees"), {9999});
    const Ekipman orphan = stored(QStringLiteral("Boyler"), std::nullopt, std::nullopt, 30, 9999);
    DbProbe::removeRows(QStringLiteral("employees"), {9999});

    EkipmanListScreen* screen = openList();
    const RecordTableModel<Ekipman>* model = screen->model();
    ASSERT_EQ(model->rowCount(), 4);
    // Each line joins a card's title, its details and the name of its icon, so one comparison
    // covers all three and the order of the cards.
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        lines.append(model->index(row, 0).data().toString() + QLatin1Char('|') +
                     model->index(row, 1).data().toString() + QLatin1Char('|') +
                     model->index(row, 2).data().toString());
    }
    const QString warranty =
        TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(*orphan.garantiBitis));
    // Cards come by name and not in the order stored, where "Boyler" was last. A warranty still
    // running shows its end date, a lapsed one only the words. With both marks on "Jeneratör", the
    // maintenance icon goes before the warranty one.
    EXPECT_EQ(lines, (QStringList{
                         "Boyler|Bilinmeyen müşteri  ·  Garanti: " + warranty + "|",
                         "Jeneratör|Ayşe Kaya  ·  SN: GN-7  ·  Garanti dışı  ·  Bakım zamanı geldi|"
                         "build_circle",
                         "Klima|Ayşe Kaya|",
                         "Pompa|Ayşe Kaya  ·  Garanti dışı|warning_amber",
                     }));
    EXPECT_TRUE(screen->markOf(*old.id)->garantiDisi);
    EXPECT_FALSE(screen->markOf(*fine.id)->bakimZamani);
    EXPECT_TRUE(screen->markOf(*lapsed.id)->garantiDisi);
    desktopPicture("ekipman_list.png");
}

TEST_F(EkipmanScreensTest, AnEmptyListOffersTheFirstPieceAndItsSaveShowsInTheList)
{
    EkipmanListScreen* screen = openList();
    EXPECT_TRUE(findIn<QWidget>(screen, "ekipmanEmpty")->isVisible());
    desktopPicture("ekipman_empty.png");
    findIn<QPushButton>(screen, "firstEkipmanButton")->click();
    // The list built this editor, so it is taken from the stack; saveAndWait() needs it in
    // `editor`.
    editor = qobject_cast<EkipmanEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isLoading(); }));
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Yeni Ekipman"));
    // A new piece has neither a delete button nor a history.
    EXPECT_EQ(editor->findChild<QToolButton*>(QStringLiteral("ekipmanDeleteButton")), nullptr);
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("servisGecmisiList")), nullptr);

    auto* customers = findIn<QComboBox>(editor, "ekipmanCustomerChoice");
    // Every person, whatever the role.
    EXPECT_EQ(customers->count(), 2);
    choose(customers, QStringLiteral("Usta Ali"));
    // The blanks around the name and the serial number are there to be trimmed: both are expected
    // without them below.
    findIn<QLineEdit>(editor, "ekipmanNameField")->setText(QStringLiteral("  Split Klima "));
    findIn<QLineEdit>(editor, "ekipmanSerialField")->setText(QStringLiteral(" SK-1 "));
    // The number in a chip's object name is its period in days.
    findIn<QPushButton>(editor, "periodChip_180")->click();
    saveAndWait();
    const QList<Ekipman> all = db().service().getAllEkipmanlar();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].name, QStringLiteral("Split Klima"));
    EXPECT_EQ(all[0].serialNo, QStringLiteral("SK-1"));
    EXPECT_EQ(all[0].customerId, usta);
    EXPECT_EQ(all[0].bakimPeriyoduGun, 180);
    // The list reads again without being told to by the test, but not at once, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
}

// One way of filling in too little: `name` ends up in the test's name, `typed` goes into the name
// field, and `chooseCustomer` tells whether an owner is picked.
struct MissingCase {
    const char* name;
    QString typed;
    bool chooseCustomer;
};

class EkipmanRefusalTest : public EkipmanScreensTest,
                           public ::testing::WithParamInterface<MissingCase> {};

TEST_P(EkipmanRefusalTest, ANameOrCustomerMissingIsRefusedAndNothingStored)
{
    openEditor(std::nullopt);
    if (GetParam().chooseCustomer) {
        choose(findIn<QComboBox>(editor, "ekipmanCustomerChoice"), QStringLiteral("Ayşe Kaya"));
    }
    findIn<QLineEdit>(editor, "ekipmanNameField")->setText(GetParam().typed);
    // This presses "barSaveButton", while the other tests save through "saveButton".
    findIn<QPushButton>(editor, "barSaveButton")->click();
    // Read without waiting: the check of the fields answers within the click, before anything is
    // stored.
    EXPECT_EQ(snack(), QStringLiteral("Ekipman adı ve müşteri seçimi gerekli."));
    desktopPicture("ekipman_editor_refused.png");
    EXPECT_TRUE(db().service().getAllEkipmanlar().isEmpty());
    EXPECT_EQ(stack->top(), editor.data());
    // A page left in its saving state would refuse the next attempt after the user has filled in
    // what was missing.
    EXPECT_FALSE(editor->isSaving());
}

// Each case leaves out one thing only. Blanks with a customer show that the name is trimmed before
// it is checked; a good name without a customer shows that the owner is checked too.
INSTANTIATE_TEST_SUITE_P(
    Cases, EkipmanRefusalTest,
    ::testing::Values(MissingCase{"BlanksOnly", QStringLiteral("   "), true},
                      MissingCase{"NoCustomer", QStringLiteral("Klima"), false}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(EkipmanScreensTest, YokRemovesThePreviewAndThePeriod)
{
    // Installed 100 days ago with a period of 90, so maintenance has been due for 10 days and the
    // preview says so from the start.
    const Ekipman e = stored(QStringLiteral("Klima"), 90, 100, std::nullopt);
    openEditor(e);
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Ekipmanı Düzenle"));
    EXPECT_TRUE(findIn<QPushButton>(editor, "periodChip_90")->isChecked());
    EXPECT_TRUE(preview().endsWith(QStringLiteral(" — ZAMANI GELDİ"))) << preview().toStdString();
    // The chip for 0 stands for no period. It is stored as an empty value, as the last check
    // shows, and not as a period of zero days.
    findIn<QPushButton>(editor, "periodChip_0")->click();
    EXPECT_EQ(preview(), QString());
    EXPECT_TRUE(editor->guard()->isDirty());
    saveAndWait();
    EXPECT_EQ(db().service().getEkipman(*e.id)->bakimPeriyoduGun, std::nullopt);
}

TEST_F(EkipmanScreensTest, ANewInstallationDateMovesThePreviewBeforeSaving)
{
    // Due 70 days ago at first. Moving the installation to 10 days ago puts the next maintenance
    // 20 days ahead.
    const Ekipman e = stored(QStringLiteral("Klima"), 30, 100, std::nullopt);
    openEditor(e);
    EXPECT_TRUE(preview().contains(QStringLiteral("ZAMANI GELDİ")));
    answer = QDate::currentDate().addDays(-10);
    findIn<QPushButton>(editor, "kurulumDateRow")->click();
    ASSERT_EQ(pickerCalls.size(), 1);
    EXPECT_EQ(pickerCalls[0][1], QDate(2000, 1, 1));
    EXPECT_EQ(pickerCalls[0][2], QDate(2100, 1, 1));
    // The editor is expected to count from the start of the chosen day, in days of 86400 seconds.
    const QDateTime due = answer->startOfDay().addSecs(30LL * 86400);
    EXPECT_EQ(preview(), QStringLiteral("Sonraki bakım: ") + TurkishFormat::formatLongDate(due));
    // Nothing stored yet.
    EXPECT_EQ(db().service().getEkipman(*e.id)->kurulumTarihi, e.kurulumTarihi);
    // Dismissing the calendar changes nothing.
    answer.reset();
    // The calendar opens again, this time with no answer; the preview must keep the date chosen
    // before and not fall back to the stored one.
    findIn<QPushButton>(editor, "kurulumDateRow")->click();
    EXPECT_EQ(preview(), QStringLiteral("Sonraki bakım: ") + TurkishFormat::formatLongDate(due));
}

TEST_F(EkipmanScreensTest, TheHistoryTotalsBilledRequestsOnly)
{
    // Counted from its installation 100 days ago this piece would be overdue, so a preview without
    // the warning shows that a later completion was used instead.
    const Ekipman e = stored(QStringLiteral("Klima"), 90, 100, std::nullopt);
    const qint64 billed = billedOn(*e.id, ServisDurumu::tamamlandi, 500, 20);
    // Two parts at 100 each on top of 500 for labour give the 700 expected below.
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(billed, 1, 2, 100));
    // Work finished on site but not yet completed: its 900 must stay out of the total, though the
    // request is listed.
    billedOn(*e.id, ServisDurumu::sahaTamamlandi, 900, 1);
    openEditor(e);
    EXPECT_EQ(findIn<QLabel>(editor, "servisGecmisiToplam")->text(),
              QStringLiteral("Toplam: ₺700,00"));
    auto* history = findIn<QListView>(editor, "servisGecmisiList");
    ASSERT_EQ(history->model()->rowCount(), 2);
    // The second column after the title holds the amount, empty for the request not yet billed.
    // Sorting puts the empty one first and keeps the order of the history out of this test.
    QStringList amounts;
    for (int row = 0; row < 2; ++row) {
        amounts.append(history->model()->index(row, 2).data().toString());
    }
    amounts.sort();
    EXPECT_EQ(amounts, (QStringList{"", "₺700,00"}));
    desktopPicture("ekipman_editor.png");
    // Counted from the billed completion 20 days ago: due in 70 days.
    EXPECT_FALSE(preview().contains(QStringLiteral("ZAMANI GELDİ")));
}

TEST_F(EkipmanScreensTest, ANeverServicedPieceSaysSoAndAnUnknownOwnerIsKept)
{
    // The owner's row is needed only for storing the piece; without it the editor opens on a
    // customer id that none of its choices has.
    DbProbe::addRows(QStringLiteral("employees"), {4242});
    const Ekipman e =
        stored(QStringLiteral("Boyler"), std::nullopt, std::nullopt, std::nullopt, 4242);
    DbProbe::removeRows(QStringLiteral("employees"), {4242});
    openEditor(e);
    EXPECT_TRUE(findIn<QLabel>(editor, "servisGecmisiBos")->isVisible());
    EXPECT_FALSE(findIn<QLabel>(editor, "servisGecmisiToplam")->isVisible());
    EXPECT_EQ(findIn<QComboBox>(editor, "ekipmanCustomerChoice")->currentText(),
              QStringLiteral("Listede yok"));
    // A change to the note alone, so that saving has something to write while the customer box
    // stays untouched.
    findIn<QPlainTextEdit>(editor, "ekipmanNoteField")->setPlainText(QStringLiteral("x"));
    saveAndWait();
    // The placeholder shown in the box must not replace the stored id.
    EXPECT_EQ(db().service().getEkipman(*e.id)->customerId, 4242);
}

TEST_F(EkipmanScreensTest, DeletingLeavesTheRequestsAndTheListReadsAgain)
{
    const Ekipman e = stored(QStringLiteral("Klima"), 90, 100, std::nullopt);
    // A request tied to the piece, to be found unchanged after the deletion.
    const qint64 talep = billedOn(*e.id, ServisDurumu::tamamlandi, 500, 20);
    EkipmanListScreen* screen = openList();
    ASSERT_EQ(screen->model()->rowCount(), 1);
    clickRow(findIn<QListView>(screen, "ekipmanList"), 0);
    editor = qobject_cast<EkipmanEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isLoading(); }));

    QString asked;
    // Set up before the click, so that it is in place when the confirmation opens. It copies the
    // question for the check below and then agrees.
    ModalDriver answerYes([&asked](QWidget* dialog) {
        asked = findIn<QLabel>(dialog, "confirmTitle")->text() + QLatin1Char('|') +
                findIn<QLabel>(dialog, "confirmText")->text();
        findIn<QPushButton>(dialog, "confirmYesButton")->click();
    });
    findIn<QToolButton>(editor, "ekipmanDeleteButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor; }));
    EXPECT_EQ(asked, QStringLiteral("Ekipmanı sil?|Bu ekipmana bağlı geçmiş servis talepleri "
                                    "etkilenmez, sadece bu kayıt silinir."));
    EXPECT_FALSE(db().service().getEkipman(*e.id));
    // The request keeps the id of a piece that no longer exists.
    const ServisTalebi kept = *db().service().getServisTalebi(talep);
    EXPECT_EQ(kept.ekipmanId, e.id);
    EXPECT_EQ(kept.durum, ServisDurumu::tamamlandi);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 0; }));
}

// The database refuses the deletion: the piece is still stored, so its page stays with the
// reason over it.
TEST_F(EkipmanScreensTest, ARefusedDeleteKeepsThePageAndSaysWhy)
{
    const Ekipman e = stored(QStringLiteral("Klima"), 90, 100, std::nullopt);
    // The trigger aborts each deletion from this table, so the failure comes from the database
    // itself after the user has agreed.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON ekipmanlar "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    openEditor(e);
    ModalDriver answerYes([](QWidget* dialog) {
        findIn<QPushButton>(dialog, "confirmYesButton")->click();
    });
    findIn<QToolButton>(editor, "ekipmanDeleteButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    // Gives a closing that was only queued the time to happen; without it the page could still be
    // there merely because the event loop had not yet deleted it.
    QTest::qWait(50);
    ASSERT_TRUE(editor);
    EXPECT_EQ(stack->top(), editor.data());
    EXPECT_TRUE(db().service().getEkipman(*e.id).has_value());
}

TEST_F(EkipmanScreensTest, AFailedSaveShowsWhyAndKeepsThePage)
{
    const Ekipman e = stored(QStringLiteral("Klima"), 90, 100, std::nullopt);
    openEditor(e);
    // Deleted elsewhere meanwhile.
    db().service().deleteEkipman(*e.id);
    findIn<QLineEdit>(editor, "ekipmanNameField")->setText(QStringLiteral("Klima 2"));
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(stack->top(), editor.data());
    EXPECT_FALSE(editor->isSaving());
    // What was typed survives the failure, and the deleted piece is not brought back by the save.
    EXPECT_EQ(findIn<QLineEdit>(editor, "ekipmanNameField")->text(), QStringLiteral("Klima 2"));
    EXPECT_TRUE(db().service().getAllEkipmanlar().isEmpty());
}

TEST_F(EkipmanScreensTest, AFailedReadShowsWhyInsteadOfSpinning)
{
    // Dropped before the list is opened, so its very first read fails. Loading still has to end,
    // or openList() would report it.
    db().database().executeScript(QStringLiteral("DROP TABLE ekipmanlar"));
    EkipmanListScreen* screen = openList();
    EXPECT_TRUE(findIn<QWidget>(screen, "ekipmanError")->isVisible());
    desktopPicture("ekipman_error.png");
    // No piece can be added from a list that could not be read.
    EXPECT_FALSE(findIn<QWidget>(screen, "ekipman-add-fab")->isVisible());
}
// The editor's first read fails: the reason and "Tekrar Dene" instead of the form, whose press
// reads again and shows the piece's owner and history as stored.
TEST_F(EkipmanScreensTest, AnEditorWhoseReadFailedReadsAgainOnTekrarDene)
{
    const Ekipman e = stored(QStringLiteral("Klima"), 90, 100, std::nullopt);
    billedOn(*e.id, ServisDurumu::tamamlandi, 500, 20);
    // Only the requests are out of reach; the piece itself is still readable. A failed history
    // alone is enough to hold back the whole form.
    db().database().executeScript(
        QStringLiteral("ALTER TABLE servis_talepleri RENAME TO talepler_gizli"));
    openEditor(e);
    auto* failure = findIn<QWidget>(editor, "ekipmanEditorError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure->isVisible(); }));
    EXPECT_FALSE(findIn<QLineEdit>(editor, "ekipmanNameField")->isVisible());
    auto* retry = findIn<QPushButton>(failure, "ekipmanEditorErrorRetry");
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    // The old name comes back before the press, so the second read finds the request again.
    db().database().executeScript(
        QStringLiteral("ALTER TABLE talepler_gizli RENAME TO servis_talepleri"));
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return findIn<QLineEdit>(editor, "ekipmanNameField")->isVisible(); }));
    // The failure page has left the editor and is not just hidden, so `failure` and `retry` are
    // not used past this point.
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("ekipmanEditorError")), nullptr);
    EXPECT_EQ(findIn<QComboBox>(editor, "ekipmanCustomerChoice")->currentText(),
              QStringLiteral("Ayşe Kaya"));
    EXPECT_TRUE(findIn<QLabel>(editor, "servisGecmisiToplam")->isVisible());
    // The form filled by the second read can be edited and saved like one that loaded at once.
    findIn<QLineEdit>(editor, "ekipmanNameField")->setText(QStringLiteral("Klima 2"));
    saveAndWait();
    EXPECT_EQ(db().service().getEkipman(*e.id)->name, QStringLiteral("Klima 2"));
}

TEST_F(EkipmanScreensTest, TheSidebarDestinationOpensTheList)
{
    QWidget* page = nullptr;
    for (const SidebarGroup& group : NavigationTable::sidebarGroups(true, true)) {
        for (const SidebarDestination& destination : group.destinations) {
            if (destination.id == QStringLiteral("ekipman")) {
                // Built from the sidebar's own entry, so this covers both the entry and the page
                // tied to it.
                page = DestinationPages::buildScreen(destination, state.get());
            }
        }
    }
    // The page is never pushed on the stack, so the test owns it and deletes it at the end. If no
    // entry had matched, `page` would still be null and the cast below would give null too,
    // failing the test.
    std::unique_ptr<QWidget> owned(page);
    EXPECT_NE(qobject_cast<EkipmanListScreen*>(page), nullptr);
}

}  // namespace
