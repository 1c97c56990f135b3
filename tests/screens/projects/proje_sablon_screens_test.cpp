/*
 * Drives the project template screens, the project page and the unit-price list through their real
 * dialogs, then compares what they show with what the database holds. A test first stores its
 * preference and rows, then pushes a screen and waits until its loading is over, because the lists
 * fill from the event loop. Dialog calls are coroutines that finish only once the dialog is
 * answered, so the object that answers is set up before QCoro::waitFor starts. Values read inside
 * a dialog are copied into locals and checked afterwards. Two fixtures share the helpers, the
 * second adding those for unit-price items.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "models/stok_malzeme.h"
#include "modules/business_type_service.h"
#include "screens/projects/poz_listesi_screen.h"
#include "screens/projects/proje_sablon_kalemleri_screen.h"
#include "screens/projects/proje_sablonlari_screen.h"
#include "screens/projects/project_rows_view.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_fixture.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "utils/preference_store.h"
#include "widgets/record_list_view.h"
#include "services/undo_service.h"
#include "widgets/snack_bar.h"

namespace {

// The template screens, the unit-price list and the page's two template buttons, on a real
// database.
class ProjeSablonScreensTest : public ProjectsFixture {
protected:
    // The size is set after the base set-up, so these 720 by 1000 pixels are what the screens are
    // laid out in and the kept pictures show.
    void SetUp() override
    {
        ProjectsFixture::SetUp();
        window.resize(720, 1000);
        stack->resize(720, 1000);
    }

    // Call it before opening the screen, whose filter starts from this preference. No sector means
    // that the key is removed, not stored as empty text, and the template list then opens with no
    // filter at all.
    static void setSector(std::optional<BusinessType> sector)
    {
        if (sector) {
            PreferenceStore::instance().setString(BusinessTypeService::kKey,
                                                  BusinessTypes::name(*sector));
        } else {
            PreferenceStore::instance().remove(BusinessTypeService::kKey);
        }
    }
    // Returns the id of the stored template, ready to hang lines on; it relies on the insert
    // handing back a row that carries its id.
    qint64 sablon(const QString& ad, BusinessType sector)
    {
        return *db().projects().insertProjeSablonu(ProjeSablonu(ad, sector)).id;
    }
    // The line has no link to a stock material and is counted in "adet". Its share of the
    // template's total is quantity times cost, so 3 at 100 adds 300.
    void materialLine(qint64 sablonId, const QString& description, double quantity, double cost)
    {
        db().projects().insertProjeSablonKalemi(ProjeSablonKalemi(
            sablonId, std::nullopt, description, QStringLiteral("adet"), quantity, cost));
    }
    // The table name is joined into the SQL because SQLite binds values, not identifiers. Pass
    // only names written in the tests.
    int count(const QString& table)
    {
        return db().database().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // ASSERT_NE needs a void function and leaves only this helper when it fails: the test is
    // marked as failed, yet the calling lambda runs on. setText emits textChanged but not
    // textEdited, so a dialog that listened to the latter would not notice the text.
    static void setField(QWidget* dialog, const char* name, const QString& text)
    {
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setText(text);
    }
    // click() does nothing on a disabled button, so a press that has no effect can also mean that
    // the button was not enabled.
    static void press(QWidget* dialog, const char* name)
    {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    static QString labelText(QWidget* in, const char* name)
    {
        auto* label = in->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Returns once the first load is over, so the caller can read the rows straight away. The wait
    // is checked with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    ProjeSablonlariScreen* openTemplates()
    {
        auto* screen = new ProjeSablonlariScreen;
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Gives one "name|subtitle" text per row in the model's order, so a single comparison covers
    // the content, the sorting and the number of rows.
    QStringList shown(ProjeSablonlariScreen* screen) const
    {
        QStringList cards;
        for (const ProjeSablonOperations::Ozet& ozet : screen->model()->rows()) {
            cards.append(ozet.sablon.ad + QLatin1Char('|') +
                         ProjeSablonlariScreen::subtitleOf(ozet));
        }
        return cards;
    }
    // Writes a picture only when the environment variable names a folder, so an ordinary run
    // leaves no files. The pending events are handled first so that the picture shows the dialog's
    // latest state.
    static void keepDialogPicture(QWidget* dialog, const char* name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            QCoreApplication::processEvents();
            dialog->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }
    // Gives "title|subtitle|figure" for each row. A view that is not found gives an empty list as
    // well, so see a row through this helper before taking an empty result as proof of a deletion.
    static QStringList rowTexts(QWidget* in, const char* view)
    {
        QStringList texts;
        if (auto* rows = in->findChild<ProjectRowsView*>(QString::fromLatin1(view))) {
            for (const ProjectRowsModel::Row& row : rows->rowsModel()->rows()) {
                texts.append(row.title + QLatin1Char('|') + row.subtitle + QLatin1Char('|') +
                             row.figure);
            }
        }
        return texts;
    }
};

// Three templates cover the filter: one in the firm's sector, one in another, and one whose stored
// sector name is unknown. The screen has to open on the first alone, show all three under "Tümü",
// and show its empty state for a sector that has none.
TEST_F(ProjeSablonScreensTest, TheListOpensOnTheFirmsSectorWithCountsAndTotals)
{
    setSector(BusinessType::asansor);
    const qint64 bakim = sablon(QStringLiteral("Bakım paketi"), BusinessType::asansor);
    materialLine(bakim, QStringLiteral("Halat"), 3, 100);
    materialLine(bakim, QStringLiteral("Yağ"), 2, 50);
    // This line of 9000 must appear in neither figure on the card: the two materials give the
    // count of 2 and the total 3 × 100 + 2 × 50 = 400.
    db().projects().insertProjeSablonPozKalemi(ProjeSablonPozKalemi(
        bakim, 0, {}, QStringLiteral("Revizyon"), QStringLiteral("adet"), 1, 9000));
    sablon(QStringLiteral("Villa"), BusinessType::insaat);
    ProjeSablonu odd(QStringLiteral("Eski"), BusinessType::insaat);
    const qint64 oddId = *db().projects().insertProjeSablonu(odd).id;
    // The sector is overwritten with plain SQL because ProjeSablonu takes a BusinessType, which
    // has no value for an unknown name.
    db().database().execute(
        QStringLiteral("UPDATE proje_sablonlari SET businessType = 'bilinmeyen' WHERE id = ?"),
        {oddId});

    ProjeSablonlariScreen* screen = openTemplates();
    EXPECT_EQ(screen->filter(), BusinessType::asansor);
    // The filter and the chip are checked apart, since the chip could stay unmarked while the rows
    // are already filtered.
    EXPECT_TRUE(screen->findChild<QAbstractButton*>(QStringLiteral("chip_asansor"))->isChecked());
    EXPECT_EQ(shown(screen), (QStringList{"Bakım paketi|Asansör Bakım  ·  2 malzeme  ·  ₺400,00"}));

    // "Tümü": every template by name; a sector name that is none of the seven reads as İnşaat.
    screen->findChild<QAbstractButton*>(QStringLiteral("chip_all"))->click();
    // Waiting for the third row, not just for the end of loading, makes sure that the rows read
    // next belong to the new filter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(screen).size() == 3; }));
    // By name the order is Bakım paketi, Eski, Villa, which puts the template with the unknown
    // sector at index 1.
    EXPECT_EQ(shown(screen).at(1),
              QStringLiteral("Eski|İnşaat / Saha İşletmesi  ·  0 malzeme  ·  ₺0,00"));
    keepPicture("sablonlar.png");
    screen->findChild<QAbstractButton*>(QStringLiteral("chip_teknikServis"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_TRUE(shown(screen).isEmpty());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("sablonEmpty"))->isVisible());
    keepPicture("sablonlar_empty.png");
}

// Follows one template through its life: created from the filter's sector, opened on its empty
// lines, seen in the list again, then deleted after the question. In between, a name of blanks
// must leave the table as it was.
TEST_F(ProjeSablonScreensTest, ANewTemplateStartsInTheFiltersSectorAndOpensItsLines)
{
    setSector(std::nullopt);
    ProjeSablonlariScreen* screen = openTemplates();
    EXPECT_EQ(screen->filter(), std::nullopt);
    screen->setFilter(BusinessType::teknikServis);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    QString startSector;
    // The driver has to exist before addOrEdit is awaited below, since that wait lasts until the
    // dialog has been answered.
    ModalDriver answer([&](QWidget* dialog) {
        EXPECT_EQ(labelText(dialog, "dialogTitle"), QStringLiteral("Yeni Proje Şablonu"));
        // Read before anything is typed, so it is the sector that the dialog itself proposes from
        // the filter.
        startSector = dialog->findChild<QComboBox*>(QStringLiteral("sablonSector"))->currentText();
        // The blanks around the name are there to be trimmed: the list further down must show
        // "Klima montajı" without them.
        setField(dialog, "sablonName", QStringLiteral("  Klima montajı "));
        press(dialog, "sablonSave");
    });
    QCoro::waitFor(screen->addOrEdit(std::nullopt));
    EXPECT_EQ(startSector, QStringLiteral("Teknik Servis"));
    // After a save the lines screen must lie on top of the stack. The cast gives null for any
    // other screen, so the assertion below catches a save that opened nothing.
    auto* lines = qobject_cast<ProjeSablonKalemleriScreen*>(stack->top());
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines->isLoading(); }));
    EXPECT_EQ(labelText(lines, "sablonSectorLabel"), QStringLiteral("Teknik Servis"));
    EXPECT_EQ(labelText(lines, "noSablonKalem"), QStringLiteral("Henüz malzeme eklenmedi."));
    EXPECT_EQ(labelText(lines, "noSablonPoz"), QStringLiteral("Henüz poz kalemi eklenmedi."));
    stack->pop();
    // Nothing here asks the list to reload, so the new template shows up only if the list
    // refreshes itself after the lines screen is left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(screen).size() == 1; }));
    EXPECT_EQ(shown(screen).first(),
              QStringLiteral("Klima montajı|Teknik Servis  ·  0 malzeme  ·  ₺0,00"));

    // An empty name saves nothing; "Şablonu Sil" asks first.
    ModalDriver empty([&](QWidget* dialog) {
        setField(dialog, "sablonName", QStringLiteral("   "));
        press(dialog, "sablonSave");
    });
    QCoro::waitFor(screen->addOrEdit(std::nullopt));
    // The one row is the template saved earlier; the name of three blanks added none.
    EXPECT_EQ(count(QStringLiteral("proje_sablonlari")), 1);
    QString question;
    // The question and its button are found by their text, not by object name, so a change of
    // wording breaks this step. The question is copied before the click that closes the dialog.
    ModalDriver confirm([&](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("şablonunu"))) {
                question = label->text();
            }
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Sil")) {
                button->click();
            }
        }
    });
    QCoro::waitFor(screen->deleteSablon(screen->model()->rows().first().sablon));
    EXPECT_EQ(question,
              QStringLiteral("\"Klima montajı\" şablonunu silmek istediğinize emin misiniz?"));
    EXPECT_EQ(count(QStringLiteral("proje_sablonlari")), 0);
}

// Adds a material line picked from stock and a unit-price line typed by hand, checking the row,
// its amount and the section's total after each. The unit-price line is then deleted and must
// leave both the view and its table.
TEST_F(ProjeSablonScreensTest, TheLinesScreenAddsEditsAndDeletesAtOnce)
{
    const qint64 id = sablon(QStringLiteral("Villa"), BusinessType::insaat);
    // "kum" is stored first and in lower case on purpose. Both insertion order and plain
    // code-point order would list it before "Çimento", as k is U+006B and Ç is U+00C7, so only a
    // language-aware sort gives the expected list.
    StokMalzeme kum(QStringLiteral("kum"));
    kum.unit = QStringLiteral("ton");
    kum.costPrice = 0;
    db().stock().insertStokMalzeme(kum);
    StokMalzeme cimento(QStringLiteral("Çimento"));
    cimento.unit = QStringLiteral("torba");
    cimento.costPrice = 150;
    db().stock().insertStokMalzeme(cimento);
    auto* lines = new ProjeSablonKalemleriScreen(db().projects().getProjeSablonlari().first());
    push(lines);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines->isLoading(); }));

    QStringList offered;
    QString refused;
    ModalDriver material([&](QWidget* dialog) {
        auto* stock = dialog->findChild<QComboBox*>(QStringLiteral("sablonKalemStock"));
        for (int i = 0; i < stock->count(); ++i) {
            offered.append(stock->itemText(i));
        }
        // Index 0 is the entry for typing by hand, so 1 is the first material, "Çimento".
        stock->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // The signal is sent by hand so that the dialog takes over the material's description,
        // unit and cost.
        emit stock->activated(1);
        // The first press comes with no quantity and must be refused. The dialog stays open, so
        // the same driver call can read the message, fill in 3 and press again.
        press(dialog, "sablonKalemSave");
        refused = labelText(dialog, "sablonKalemError");
        setField(dialog, "sablonKalemQuantity", QStringLiteral("3"));
        press(dialog, "sablonKalemSave");
    });
    QCoro::waitFor(lines->showKalemDialog(std::nullopt));
    // The Turkish alphabet: "Ç" after "C", before "K".
    EXPECT_EQ(offered, (QStringList{"— elle gir —", "Çimento", "kum"}));
    EXPECT_EQ(refused, QStringLiteral("Açıklama ve miktar gerekli"));
    // Only the quantity was typed; "Çimento", "torba" and 150 come from the stock record, and 3 ×
    // 150 gives 450.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(lines, "sablonKalemRows").size() == 1; }));
    EXPECT_EQ(rowTexts(lines, "sablonKalemRows").first(),
              QStringLiteral("Çimento|3 torba × ₺150,00|₺450,00"));
    EXPECT_EQ(labelText(lines, "sablonMalzemeToplam"), QStringLiteral("₺450,00"));

    ModalDriver poz([&](QWidget* dialog) {
        setField(dialog, "sablonPozKod", QStringLiteral("KL 255"));
        setField(dialog, "sablonPozDescription", QStringLiteral("Sıva işi"));
        setField(dialog, "sablonPozQuantity", QStringLiteral("200"));
        setField(dialog, "sablonPozUnit", QStringLiteral("m²"));
        setField(dialog, "sablonPozPrice", QStringLiteral("15"));
        press(dialog, "sablonPozSave");
    });
    QCoro::waitFor(lines->showPozKalemiDialog(std::nullopt));
    // 200 × 15 makes the 3.000 that the row and the contract total both show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(lines, "sablonPozRows").size() == 1; }));
    EXPECT_EQ(rowTexts(lines, "sablonPozRows").first(),
              QStringLiteral("KL 255  ·  Sıva işi|200 m² × ₺15,00|₺3.000,00"));
    EXPECT_EQ(labelText(lines, "sablonSozlesmeToplam"), QStringLiteral("₺3.000,00"));
    keepPicture("sablon_kalemleri.png");

    // The id comes from the lines the screen has loaded, so the delete names the row that was
    // stored, not a number assumed by the test.
    QCoro::waitFor(lines->deletePozKalemi(lines->kalemler().pozlar.first().id.value_or(0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(lines, "sablonPozRows").isEmpty(); }));
    EXPECT_EQ(count(QStringLiteral("proje_sablon_poz_kalemleri")), 0);
    (void)id;
}

// Goes both ways between project and template: the page first takes over the lines of a template
// from its sector, then stores its own lines as a new template. The first half supplies the lines
// that the second half needs.
TEST_F(ProjeSablonScreensTest, ThePageAppliesATemplateOfItsSectorAndSavesItselfAsOne)
{
    setSector(BusinessType::asansor);
    const qint64 bakim = sablon(QStringLiteral("Bakım paketi"), BusinessType::asansor);
    materialLine(bakim, QStringLiteral("Halat"), 3, 100);
    db().projects().insertProjeSablonPozKalemi(ProjeSablonPozKalemi(
        bakim, 0, {}, QStringLiteral("Revizyon"), QStringLiteral("adet"), 1, 9000));
    // A template of another sector, present so that the list of offers would show it if it were
    // not filtered.
    sablon(QStringLiteral("Villa"), BusinessType::insaat);
    QCoro::waitFor(state->load());
    const Project p = project(QStringLiteral("Kule"));
    auto* page = new ProjectScreen(*state, p);
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));

    // Nothing to save yet.
    QCoro::waitFor(page->sablonOlarakKaydet());
    EXPECT_EQ(snack(), QStringLiteral("Önce en az bir malzeme ya da poz kalemi ekleyin."));

    QString startSector;
    QStringList offered;
    bool applyAtFirst = true;
    QString noneText;
    // Walks the dialog through its states: a sector with a template but none chosen, a sector
    // without templates, then the first sector again with a choice made. The apply button may be
    // enabled only in the last.
    ModalDriver apply([&](QWidget* dialog) {
        auto* sector = dialog->findChild<QComboBox*>(QStringLiteral("uygulaSector"));
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("uygulaTemplate"));
        auto* go = dialog->findChild<QPushButton*>(QStringLiteral("uygulaApply"));
        startSector = sector->currentText();
        for (int i = 0; i < choice->count(); ++i) {
            offered.append(choice->itemText(i));
        }
        // Taken before a template is chosen: even with a single offer the dialog must not choose
        // it by itself.
        applyAtFirst = go->isEnabled();
        // setCurrentIndex does emit currentIndexChanged when the index changes, so no signal has
        // to be sent by hand here. findText gives -1 for a text that is not in the box, which
        // would clear the choice.
        sector->setCurrentIndex(sector->findText(QStringLiteral("Teknik Servis")));
        noneText = labelText(dialog, "noTemplates");
        EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("noTemplates"))->isVisibleTo(dialog));
        EXPECT_FALSE(go->isEnabled());
        sector->setCurrentIndex(sector->findText(QStringLiteral("Asansör Bakım")));
        choice->setCurrentIndex(0);
        EXPECT_TRUE(go->isEnabled());
        // The picture has to be taken before the click below, which ends the dialog.
        keepDialogPicture(dialog, "sablondan_ekle_dialog.png");
        go->click();
    });
    QCoro::waitFor(page->uygulaSablon());
    EXPECT_EQ(startSector, QStringLiteral("Asansör Bakım"));
    EXPECT_EQ(offered, (QStringList{"Bakım paketi"}));
    EXPECT_FALSE(applyAtFirst);
    EXPECT_EQ(noneText, QStringLiteral("Bu sektörde şablon yok."));
    // The wait is for the unit-price line only. The budget line is checked right after it without
    // a wait of its own, so both kinds must have arrived by the same moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->data().pozKalemleri.size() == 1; }));
    EXPECT_EQ(page->data().butceKalemleri.size(), 1);

    ModalDriver save([&](QWidget* dialog) {
        // The dialog proposes the project's name, and the test saves it unchanged.
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("sablonName"))->text(),
                  QStringLiteral("Kule"));
        press(dialog, "sablonSave");
    });
    QCoro::waitFor(page->sablonOlarakKaydet());
    EXPECT_EQ(snack(), QStringLiteral("\"Kule\" şablon olarak kaydedildi."));
    // Asking for this sector alone also proves that the new template was stored under it: the two
    // are "Bakım paketi" and "Kule", while "Villa" stays out.
    const QList<ProjeSablonu> stored = db().projects().getProjeSablonlari(BusinessType::asansor);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).ad, QStringLiteral("Kule"));
    // The one material line is the project's budget line, which itself came from the template
    // applied above.
    EXPECT_EQ(db().projects().getProjeSablonKalemleri(*stored.at(1).id).size(), 1);
}

// A template whose write fails says why and shows its dialog again with the typed name, on the
// list's "+" and on the page's "Şablon Olarak Kaydet".
TEST_F(ProjeSablonScreensTest, ATemplateThatCannotBeStoredShowsItsDialogAgainAsTyped)
{
    setSector(BusinessType::insaat);
    QCoro::waitFor(state->load());
    const Project p = project(QStringLiteral("Kule"));
    // The project needs a line, because saving an empty one is turned down with a message before
    // any dialog opens.
    db().projects().insertProjeButceKalemi(
        ProjeButceKalemi(*p.id, {}, QStringLiteral("Tuğla"), QStringLiteral("adet"), 10, 100));
    ProjeSablonlariScreen* list = openTemplates();
    auto* page = new ProjectScreen(*state, p);
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    // Made only after both screens have loaded. The trigger stops inserts into this one table and
    // leaves reading intact; RAISE(ABORT) makes SQLite report SQLITE_CONSTRAINT, the code whose
    // sentence is expected below.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON proje_sablonlari "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    // Both ways of creating a template go through the same steps, so they are kept as calls that
    // each return the task to wait for.
    const std::function<QCoro::Task<>()> opens[] = {
        [list] { return list->addOrEdit(std::nullopt); },
        [page] { return page->sablonOlarakKaydet(); }};
    for (const auto& open : opens) {
        // Clears the message of the round before; otherwise the check below could pass on the old
        // text.
        if (SnackBar* earlier = SnackBar::current(stack)) {
            earlier->dismiss();
        }
        QString reopened;
        // The first function answers the dialog as it opens; the second gets the one shown after
        // the failed write and only reads the name from it.
        ReshownDialog answer(
            [&](QWidget* dialog) {
                setField(dialog, "sablonName", QStringLiteral("Kaba inşaat"));
                press(dialog, "sablonSave");
            },
            [&reopened](QWidget* second) {
                reopened = second->findChild<QLineEdit*>(QStringLiteral("sablonName"))->text();
            });
        QCoro::waitFor(open());
        // The reason may stand inside a longer message, hence contains and not equality.
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << snack().toStdString();
        EXPECT_EQ(reopened, QStringLiteral("Kaba inşaat"));
        // The trigger is still in place, so no row may exist in either round.
        EXPECT_EQ(count(QStringLiteral("proje_sablonlari")), 0);
    }
}

// With no template in any sector the page answers with a message. That differs from the dialog's
// own label, which covers a single sector without templates. No driver is set up, since no dialog
// is expected.
TEST_F(ProjeSablonScreensTest, WithNoTemplatesTheApplyButtonSaysWhereToMakeOne)
{
    QCoro::waitFor(state->load());
    auto* page = new ProjectScreen(*state, project(QStringLiteral("Kule")));
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    QCoro::waitFor(page->uygulaSablon());
    EXPECT_EQ(snack(), QStringLiteral("Henüz hiç Proje Şablonu yok — Program Yönetimi > Proje "
                                      "Şablonları'ndan ekleyebilirsin."));
}

// The unit-price list of a project.
class PozListesiScreenTest : public ProjeSablonScreensTest {
protected:
    // The screen gets the id and the name, not the project, so the project must already be stored
    // and carry an id.
    PozListesiScreen* openList(const Project& p)
    {
        auto* screen = new PozListesiScreen(*p.id, p.name);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // The caller sets the place in the list through sira, and nothing here checks it for
    // duplicates. The stored item comes back with the id that measurements and deletions need.
    PozKalemi item(const Project& p, qint64 sira, const QString& description, double quantity,
                   double price, const QString& kod = {})
    {
        return db().projects().insertPozKalemi(
            PozKalemi(*p.id, sira, description, QStringLiteral("m²"), quantity, price, kod));
    }
    // Reads columns 0, 1 and 2 of the model as title, subtitle and amount, joined by "|", so the
    // expected texts follow the order on screen.
    QStringList cards(PozListesiScreen* screen) const
    {
        QStringList shown;
        auto* model = screen->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            shown.append(model->index(row, 0).data().toString() + QLatin1Char('|') +
                         model->index(row, 1).data().toString() + QLatin1Char('|') +
                         model->index(row, 2).data().toString());
        }
        return shown;
    }
};

// Three items cover the percentage: one partly measured, one measured far beyond its quantity and
// one not measured at all.
TEST_F(PozListesiScreenTest, CardsShowTheValueAndHowFarTheSurveyHasCome)
{
    const Project p = project(QStringLiteral("Okul"));
    const PozKalemi siva =
        item(p, 0, QStringLiteral("Sıva işi"), 200, 15, QStringLiteral("KL 255"));
    // 2.5 tells the shown quantity from the calculated one: the card rounds it to 3, while the
    // amount uses 2.5 × 10 = 25.
    const PozKalemi boya = item(p, 1, QStringLiteral("Boya"), 2.5, 10);
    const PozKalemi fayans = item(p, 2, QStringLiteral("Fayans"), 10, 100);
    // 50 of 200 is 25 percent. 5000 of 2.5 would be 200000 percent, which the card holds at 999.
    // The third item gets no entry and must read 0.
    db().projects().insertHakedisWithMetraj(
        Hakedis(*p.id, 1000, 1), {MetrajGirisi(0, *siva.id, 50), MetrajGirisi(0, *boya.id, 5000)});
    PozListesiScreen* screen = openList(p);
    EXPECT_EQ(cards(screen),
              (QStringList{"KL 255  ·  Sıva işi|200 m² × ₺15,00 · %25 tamamlandı|₺3.000,00",
                           "Boya|3 m² × ₺10,00 · %999 tamamlandı|₺25,00",
                           "Fayans|10 m² × ₺100,00 · %0 tamamlandı|₺1.000,00"}));
    // 3.000 + 25 + 1.000, each taken from the unrounded quantity.
    EXPECT_EQ(labelText(screen, "sozlesmeToplam"), QStringLiteral("₺4.025,00"));
    keepPicture("poz_listesi.png");
    (void)fayans;
}

// Deletes the same item twice, first undoing it and then letting it go for good, and adds a new
// item to the shortened list. The order of the cards shows whether the numbering holds up.
TEST_F(PozListesiScreenTest, ADeletedItemReturnsToItsPlaceAndANewOneTakesTheCountAsItsNumber)
{
    const Project p = project(QStringLiteral("Okul"));
    item(p, 0, QStringLiteral("A"), 1, 1);
    const PozKalemi b = item(p, 1, QStringLiteral("B"), 1, 1);
    item(p, 2, QStringLiteral("C"), 1, 1);
    PozListesiScreen* screen = openList(p);
    // Three items worth 1 each: the total has to fall to 2 at once, while the deletion can still
    // be undone.
    screen->deleteItem(*b.id);
    EXPECT_EQ(snack(), QStringLiteral("Poz kalemi silindi"));
    EXPECT_EQ(labelText(screen, "sozlesmeToplam"), QStringLiteral("₺2,00"));
    // The undo must put B back between A and C, at index 1, and not at the end.
    SnackBar::current(stack)->actionButton()->click();
    EXPECT_EQ(cards(screen).at(1).left(1), QStringLiteral("B"));
    EXPECT_EQ(labelText(screen, "sozlesmeToplam"), QStringLiteral("₺3,00"));

    screen->deleteItem(*b.id);
    // Ends the time for undoing, so that A and C alone are left when the new item takes its
    // number. Their count is 2, which is also the number C already has.
    UndoService::flushPending();
    QStringList messages;
    ModalDriver add([&](QWidget* dialog) {
        EXPECT_EQ(labelText(dialog, "dialogTitle"), QStringLiteral("Poz Kalemi Ekle"));
        // Letters in place of digits, with the description and price left empty, so that one press
        // brings up all three messages.
        setField(dialog, "pozQuantity", QStringLiteral("on"));
        press(dialog, "pozSave");
        for (const char* name : {"pozDescriptionError", "pozQuantityError", "pozUnitPriceError"}) {
            messages.append(labelText(dialog, name));
        }
        setField(dialog, "pozDescription", QStringLiteral("D"));
        setField(dialog, "pozQuantity", QStringLiteral("4"));
        // The comma is the decimal sign here; a point is not tried.
        setField(dialog, "pozUnitPrice", QStringLiteral("2,5"));
        press(dialog, "pozSave");
    });
    QCoro::waitFor(screen->showEditor(std::nullopt));
    EXPECT_EQ(messages, (QStringList{"Açıklama girin", "Geçerli bir miktar girin",
                                     "Geçerli bir fiyat girin"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards(screen).size() == 3; }));
    // Number 2, shared with C, which stays first.
    EXPECT_EQ(db().projects().getPozKalemleriByProject(*p.id).last().sira, 2);
    EXPECT_EQ(cards(screen).at(1).left(1), QStringLiteral("C"));
    EXPECT_EQ(cards(screen).at(2).left(1), QStringLiteral("D"));
}

TEST_F(PozListesiScreenTest, AnEmptyListSaysHowPaymentsWorkWithoutItems)
{
    PozListesiScreen* screen = openList(project(QStringLiteral("Okul")));
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("pozEmpty"))->isVisible());
    EXPECT_NE(screen->findChild<QPushButton*>(QStringLiteral("firstPozButton")), nullptr);
    keepPicture("poz_listesi_empty.png");
}

// A line whose write fails opens its dialog again on what was typed; its second press stores it.
TEST_F(ProjeSablonScreensTest, AFailedLineSaveOpensTheDialogAgainOnTheTypedLine)
{
    // One row for each kind of line. The field text is a prefix from which the object names are
    // built: "sablonKalem" with "Quantity" gives "sablonKalemQuantity". The lambdas capture
    // nothing, which lets them convert to a plain function pointer.
    struct Case {
        const char* table;
        const char* field;
        QString title;
        QCoro::Task<> (*open)(ProjeSablonKalemleriScreen*);
    };
    const Case cases[] = {
        {"proje_sablon_kalemleri", "sablonKalem", QStringLiteral("Malzeme Ekle"),
         [](ProjeSablonKalemleriScreen* lines) { return lines->showKalemDialog(std::nullopt); }},
        {"proje_sablon_poz_kalemleri", "sablonPoz", QStringLiteral("Poz Kalemi Ekle"),
         [](ProjeSablonKalemleriScreen* lines) {
             return lines->showPozKalemiDialog(std::nullopt);
         }},
    };
    sablon(QStringLiteral("Villa"), BusinessType::insaat);
    auto* lines = new ProjeSablonKalemleriScreen(db().projects().getProjeSablonlari().first());
    push(lines);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines->isLoading(); }));
    for (const Case& c : cases) {
        // Names the table in each failure message of this round, as both rounds run through the
        // same lines.
        SCOPED_TRACE(c.table);
        const QString prefix = QString::fromLatin1(c.field);
        const QString table = QString::fromLatin1(c.table);
        // Guarded pointers become null when a dialog is destroyed, so a second dialog at the same
        // address is not mistaken for the first. The null entry still counts in size().
        QList<QPointer<QWidget>> seen;
        QString againTitle;
        QString againDescription;
        QString reason;
        // The timer runs inside the event loop that waitFor keeps turning, and looks every 20 ms
        // for a modal dialog it has not answered yet. The dialog just pressed can still be visible
        // at the next tick, which is why it is skipped.
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || seen.contains(dialog)) {
                return;
            }
            seen.append(dialog);
            const QByteArray description = (prefix + QStringLiteral("Description")).toLatin1();
            if (seen.size() == 1) {
                setField(dialog, description.constData(), QStringLiteral("Sıva"));
                setField(dialog, (prefix + QStringLiteral("Quantity")).toLatin1().constData(),
                         QStringLiteral("4"));
                // The table is renamed only after the fields are filled and just before the press.
                // The insert then finds no such table, which SQLite reports as SQLITE_ERROR.
                db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table));
                press(dialog, (prefix + QStringLiteral("Save")).toLatin1().constData());
                return;
            }
            // Stopped before the second press, so a third dialog would not be answered.
            answer.stop();
            reason = snack();
            againTitle = labelText(dialog, "dialogTitle");
            againDescription =
                dialog->findChild<QLineEdit*>(QString::fromLatin1(description))->text();
            // The table must have its name back before the press below. Nothing is typed again, so
            // the line can be stored only if the dialog kept both the description and the
            // quantity.
            db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(table));
            press(dialog, (prefix + QStringLiteral("Save")).toLatin1().constData());
        });
        answer.start();
        QCoro::waitFor(c.open(lines));

        // One failed attempt and one reopened dialog, no more.
        EXPECT_EQ(seen.size(), 2);
        EXPECT_EQ(reason, databaseErrorSentence(SQLITE_ERROR));
        // The title must still be that of adding, since the failed write left no line to edit.
        EXPECT_EQ(againTitle, c.title);
        EXPECT_EQ(againDescription, QStringLiteral("Sıva"));
        // Exactly one row: the failed press left nothing and the second stored the line once.
        EXPECT_EQ(count(table), 1);
    }
}

// A write that fails opens the dialog again on what was typed; its second press stores it.
TEST_F(PozListesiScreenTest, AFailedSaveOpensTheDialogAgainOnTheTypedItem)
{
    const Project p = project(QStringLiteral("Okul"));
    PozListesiScreen* screen = openList(p);
    // Guarded pointers again, so that the reopened dialog counts as new even if it reuses the
    // first one's address.
    QList<QPointer<QWidget>> seen;
    QString againTitle;
    QString againDescription;
    QString againQuantity;
    QString reason;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || seen.contains(dialog)) {
            return;
        }
        seen.append(dialog);
        // First dialog: fill it, take the table away, press. The early return leaves the rest of
        // the function to the dialog that opens next.
        if (seen.size() == 1) {
            setField(dialog, "pozDescription", QStringLiteral("Sıva"));
            setField(dialog, "pozQuantity", QStringLiteral("4"));
            setField(dialog, "pozUnitPrice", QStringLiteral("2,5"));
            db().database().execute(QStringLiteral("ALTER TABLE poz_kalemleri RENAME TO gone"));
            press(dialog, "pozSave");
            return;
        }
        answer.stop();
        reason = snack();
        againTitle = labelText(dialog, "dialogTitle");
        againDescription = dialog->findChild<QLineEdit*>(QStringLiteral("pozDescription"))->text();
        againQuantity = dialog->findChild<QLineEdit*>(QStringLiteral("pozQuantity"))->text();
        // The name is restored before the second press, which stores the item from the fields as
        // the dialog refilled them.
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO poz_kalemleri"));
        press(dialog, "pozSave");
    });
    answer.start();
    QCoro::waitFor(screen->showEditor(std::nullopt));

    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(reason, databaseErrorSentence(SQLITE_ERROR));
    EXPECT_EQ(againTitle, QStringLiteral("Poz Kalemi Ekle"));
    EXPECT_EQ(againDescription, QStringLiteral("Sıva"));
    // The quantity comes back as "4", the way it was typed, with no decimals or unit added.
    EXPECT_EQ(againQuantity, QStringLiteral("4"));
    const QList<PozKalemi> stored = db().projects().getPozKalemleriByProject(*p.id);
    // ASSERT_EQ and not EXPECT_EQ, because the next line reads the first element.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].description, QStringLiteral("Sıva"));
}

}  // namespace
