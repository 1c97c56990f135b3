/*
 * Tests the person directory through its widgets: search, role chips, the empty and error views,
 * shortcuts and deletion, and also the initials drawn on an avatar. Persons are mostly stored
 * before open, and shownNames then tells which rows are left after searching and filtering. Two
 * tests make the employees table unavailable, so that a failed read can be told from an empty
 * directory. Deletion goes through confirmDelete, whose modal question is answered by a
 * ModalDriver that must be in place before the call.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/cari_hareket.h"
#include "screens/persons/person_filter_proxy.h"
#include "screens/persons/persons_fixture.h"
#include "screens/shell/screen_shot.h"
#include "services/app_shortcut_registry.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"
#include "widgets/confirm_dialog.h"
#include "widgets/person_avatar.h"

namespace {

class EmployeesScreenTest : public PersonsFixture {
protected:
    // The tests lean on this exact mix: four persons, three with a role that has its own chip and
    // one "usta" that has none. Only the first has a phone and only the second has aliases, so a
    // search hit can be traced to its source.
    void seed()
    {
        addPerson(QStringLiteral("Ağaç Ürünleri"), QStringLiteral("tedarikci"),
                  QStringLiteral("0532 111 22 33"));
        addPerson(QStringLiteral("Şükrü Çelik"), QStringLiteral("calisan"), {},
                  {QStringLiteral("Şük"), QStringLiteral("x")});
        addPerson(QStringLiteral("İstanbul Yapı"), QStringLiteral("musteri"));
        addPerson(QStringLiteral("Usta Mehmet"), QStringLiteral("usta"));
    }
    QLineEdit* search() { return findIn<QLineEdit>(screen, "personSearch"); }
    QPushButton* chip(const char* name) { return findIn<QPushButton>(screen, name); }
};

// An empty list of names means that the query must find nobody.
struct SearchCase {
    const char* query;
    QStringList names;
};

class EmployeesSearchTest : public EmployeesScreenTest,
                            public ::testing::WithParamInterface<SearchCase> {};

TEST_P(EmployeesSearchTest, FindsByFoldedNamePhoneAndAliases)
{
    seed();
    open();
    typeText(search(), QString::fromUtf8(GetParam().query));
    EXPECT_EQ(shownNames(), GetParam().names) << GetParam().query;
}

// Case and Turkish marks are folded on both sides: "AGAC URUN" becomes "agac urun", which is part
// of the folded "Ağaç Ürünleri". The blank in front of " şük" does not spoil the match. The last
// query finds nobody, because the stored phone is "0532 111 22 33" and its blanks are not skipped.
INSTANTIATE_TEST_SUITE_P(
    Queries, EmployeesSearchTest,
    ::testing::Values(SearchCase{"AGAC URUN", {QStringLiteral("Ağaç Ürünleri")}},
                      SearchCase{"sukru", {QStringLiteral("Şükrü Çelik")}},
                      SearchCase{"ist", {QStringLiteral("İstanbul Yapı")}},
                      SearchCase{" şük", {QStringLiteral("Şükrü Çelik")}},
                      // Only an alias holds it.
                      SearchCase{"x", {QStringLiteral("Şükrü Çelik")}},
                      // The blanks of a stored phone stay.
                      SearchCase{"0532 111", {QStringLiteral("Ağaç Ürünleri")}},
                      SearchCase{"05321112233", {}}));

TEST_F(EmployeesScreenTest, TheDirectoryListsNamesInTheTurkishAlphabetsOrder)
{
    // Stored in shuffled order, so the expected list can only come from sorting.
    addNamesInTurkishOrderShuffled();
    open();
    EXPECT_EQ(shownNames(), namesInTurkishOrder());
}

// Text from a PDF spells letters as a letter and a mark, "fi" as one ligature: the search finds
// them as typed, in the name and in an alias learned from such a file.
TEST_F(EmployeesScreenTest, TheSearchFindsDecomposedAndLigatureText)
{
    addPerson(QString::fromUtf16(u"C\u0327ag\u0306lar Öz"), QStringLiteral("calisan"));
    // "fikret" is not in the name, only in the alias, where U+FB01 is the single character for
    // "fi".
    addPerson(QStringLiteral("F. Yıldız"), QStringLiteral("calisan"), {},
              {QString::fromUtf16(u"\uFB01kret yıldız")});
    addPerson(QStringLiteral("Şule Kaya"), QStringLiteral("calisan"));
    open();
    // The first three queries are plain text against decomposed or ligature data. The last goes
    // the other way: the query is decomposed and the stored name is not, so both sides must be
    // normalised.
    const struct {
        const char* query;
        QStringList names;
    } cases[] = {{"çağlar", {QString::fromUtf16(u"C\u0327ag\u0306lar Öz")}},
                 {"CAGLAR", {QString::fromUtf16(u"C\u0327ag\u0306lar Öz")}},
                 {"fikret", {QStringLiteral("F. Yıldız")}},
                 {"S\u0327ule", {QStringLiteral("Şule Kaya")}}};
    for (const auto& c : cases) {
        // Without clearing, each query would be added to the one before it.
        search()->clear();
        typeText(search(), QString::fromUtf8(c.query));
        EXPECT_EQ(shownNames(), c.names) << c.query;
    }
}

TEST_F(EmployeesScreenTest, ChipsCountEveryRoleAndAnUnknownRoleOnlyUnderAll)
{
    seed();
    open();
    // The role chips add up to 3, one less than the total: the "usta" is counted under "Tümü" only
    // and not under "Diğer" either.
    EXPECT_EQ(chip("roleChip_all")->text(), QStringLiteral("Tümü (4)"));
    EXPECT_EQ(chip("roleChip_calisan")->text(), QStringLiteral("Çalışan (1)"));
    EXPECT_EQ(chip("roleChip_musteri")->text(), QStringLiteral("Müşteri (1)"));
    EXPECT_EQ(chip("roleChip_tedarikci")->text(), QStringLiteral("Tedarikçi (1)"));
    EXPECT_EQ(chip("roleChip_diger")->text(), QStringLiteral("Diğer (0)"));

    // The chip is pressed twice on purpose: a second press must keep the filter and not switch it
    // off.
    QTest::mouseClick(chip("roleChip_calisan"), Qt::LeftButton);
    QTest::mouseClick(chip("roleChip_calisan"), Qt::LeftButton);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Şükrü Çelik")});
    EXPECT_TRUE(chip("roleChip_calisan")->isChecked());
    // The filter shows one row, yet row 3 can be read, so this is the unfiltered model. That row
    // is the "usta", whose unknown role is labelled "Çalışan" although the chip of that name does
    // not count it.
    EXPECT_EQ(screen->model()->index(3, 2).data().toString(), QStringLiteral("Çalışan"));

    // No match: the counts stay and the text stands in for the list.
    QTest::mouseClick(chip("roleChip_diger"), Qt::LeftButton);
    EXPECT_TRUE(findIn<QLabel>(screen, "noMatchText")->isVisible());
    EXPECT_EQ(chip("roleChip_all")->text(), QStringLiteral("Tümü (4)"));
    QTest::mouseClick(chip("roleChip_all"), Qt::LeftButton);
    EXPECT_EQ(shownNames().size(), 4);
    saveScreenShot(&window, QStringLiteral("persons_list"));
}

TEST_F(EmployeesScreenTest, NoPersonShowsTheEmptyViewAndItsButtonOpensTheEditor)
{
    open();
    EXPECT_TRUE(findIn<QWidget>(screen, "personsEmpty")->isVisible());
    // With nobody stored there is nothing to search, so the field is hidden.
    EXPECT_FALSE(search()->isVisible());
    saveScreenShot(&window, QStringLiteral("persons_empty"));
    QTest::mouseClick(findIn<QPushButton>(screen, "firstPersonButton"), Qt::LeftButton);
    EXPECT_EQ(stack->top()->objectName(), QStringLiteral("employeeEditor"));
}

// A directory that could not be read is not an empty one: its reason shows, and no "İlk kişiyi
// ekle" invites a person that may be stored already.
TEST_F(EmployeesScreenTest, AFailedReadShowsItsReasonInsteadOfTheEmptyView)
{
    // Dropping the table before the screen opens makes its very first read fail.
    DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE employees"));
    open();
    // Must hold before the error is dereferenced further down.
    ASSERT_TRUE(state->error().has_value());
    EXPECT_TRUE(findIn<QWidget>(screen, "personsError")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(screen, "personsEmpty")->isVisible());
    QStringList texts;
    for (const QLabel* label : findIn<QWidget>(screen, "personsError")->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    // The reason has to be the friendly wording of the error, and the check after it makes sure
    // that no raw exception name reaches the user.
    EXPECT_TRUE(texts.contains(friendlyError(*state->error()))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Exception")));
}

// The failure is no dead end: "Tekrar Dene" reads the persons again, and once they can be read
// the directory shows them.
TEST_F(EmployeesScreenTest, AFailedReadOffersToReadThePersonsAgain)
{
    seed();
    // The persons are stored but, as at start-up, not yet read.
    state = std::make_unique<AppState>();
    // The table is renamed and not dropped, so the four rows survive and can be read again once
    // the name is restored.
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    open();
    ASSERT_TRUE(state->error().has_value());
    // The first round presses the button while the table is still missing, the second after it is
    // back.
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        if (readable) {
            db().database().executeScript(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
        }
        // Looked up anew in each round, because a new read replaces the error view together with
        // its button. The QPointer turns null when the old button is deleted.
        const QPointer<QPushButton> retry = findIn<QPushButton>(screen, "personsErrorRetry");
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
        EXPECT_TRUE(retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        // Waits for both signs: the read has ended and the old button is gone. Checking the
        // loading flag alone could pass before the old view was replaced.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading() && !retry; }, 3000));
        // A press that fails again says so again, with its own button.
        EXPECT_EQ(state->error().has_value(), !readable);
        // findChild gives null when the view no longer exists, which is the wanted result of the
        // second round.
        EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("personsError")) != nullptr,
                  !readable);
    }
    EXPECT_TRUE(findIn<QWidget>(screen, "personList")->isVisible());
    EXPECT_EQ(shownNames().size(), 4);
}

TEST_F(EmployeesScreenTest, ShortcutsAreTheScreensWhileItLasts)
{
    seed();
    open();
    AppShortcutRegistry::focusSearch();
    // Focus may arrive only after pending events are handled, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return search()->hasFocus(); }));
    AppShortcutRegistry::triggerAddNew();
    EXPECT_EQ(stack->top()->objectName(), QStringLiteral("employeeEditor"));

    // A later screen's registration survives the directory's end.
    QObject other;
    // Makes another object the owner of "add new" while the directory is still alive.
    AppShortcutRegistry::registerAddNew(&other, [] {});
    // The destructor may release only what the directory still owns: the search shortcut goes,
    // while "add new" stays with the later owner.
    delete screen.data();
    EXPECT_EQ(AppShortcutRegistry::addNewOwner(), &other);
    EXPECT_EQ(AppShortcutRegistry::searchOwner(), nullptr);
    // The registry outlives this local object, so the entry must be removed before the object goes
    // out of scope.
    AppShortcutRegistry::unregisterAddNew(&other);
}

struct DeleteCase {
    const char* role;
    const char* text;
};

class EmployeesDeleteTest : public EmployeesScreenTest,
                            public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EmployeesDeleteTest, TheQuestionIsWordedByRole)
{
    const Employee person =
        addPerson(QStringLiteral("Ali Veli"), QString::fromLatin1(GetParam().role));
    open();
    QString asked;
    // Collects the text of each label, separated by a bar, and then rejects the question, so
    // nothing is deleted and the count below stays at 1.
    ModalDriver driver([&](QWidget* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            asked += label->text() + QLatin1Char('|');
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    QCoro::waitFor(screen->confirmDelete(person));
    EXPECT_TRUE(asked.contains(QStringLiteral("Ali Veli silinsin mi?"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QString::fromUtf8(GetParam().text))) << asked.toStdString();
    EXPECT_EQ(state->employees().size(), 1);
}

// A worker's question explains what happens to the documents assigned to that person; a customer's
// speaks only of a directory entry.
INSTANTIATE_TEST_SUITE_P(
    Roles, EmployeesDeleteTest,
    ::testing::Values(
        DeleteCase{"calisan",
                   "Kişi silinecek. Ona atanmış belgeler \"Gelen Kutusu\"na taşınır, silinmez."},
        DeleteCase{"musteri", "Rehber kaydı silinecek."}));

// Says yes by the button's text and stops after the click. It does nothing if there is no such
// button, so the wording "Sil" is part of what these tests rely on.
void answerYes(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Sil")) {
            button->click();
            return;
        }
    }
}

TEST_F(EmployeesScreenTest, AWorkersDocumentsGoBackToTheInbox)
{
    const Employee worker = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
    DocumentRecord document(QStringLiteral("Sertifika"), QStringLiteral("/yok.pdf"),
                            QStringLiteral("Sertifika"), QStringLiteral("s.pdf"), QString());
    // Ties the document to the worker before it is stored; without an owner it would be in the
    // inbox from the start and the test would prove nothing.
    document.employeeId = worker.id;
    db().documents().insertDocument(document);
    open();
    ModalDriver driver(answerYes);
    QCoro::waitFor(screen->confirmDelete(worker));
    EXPECT_TRUE(state->employees().isEmpty());
    // Deleting the person only loosens the tie: the document itself is kept and turns up among the
    // unassigned ones.
    ASSERT_EQ(state->unassigned().size(), 1);
    EXPECT_EQ(state->unassigned().first().title, QStringLiteral("Sertifika"));
}

TEST_F(EmployeesScreenTest, ARefusedDeletionIsShownAndChangesNothing)
{
    const Employee customer = addPerson(QStringLiteral("Ayşe Ticaret"), QStringLiteral("musteri"));
    // One entry of 100 on the customer's account is enough to block the deletion. The id is
    // dereferenced, so the person must have been stored first.
    db().cari().insertCariHareket(
        CariHareket(*customer.id, CariHareketTuru::borc, 100, QStringLiteral("fatura")));
    open();
    ModalDriver driver(answerYes);
    QCoro::waitFor(screen->confirmDelete(customer));
    // The question was answered with yes, so the person stays because the deletion was refused and
    // not because it was cancelled.
    EXPECT_EQ(state->employees().size(), 1);
    EXPECT_EQ(snack(), QStringLiteral("Bu kişinin cari hareketi var — önce onları silin ya da "
                                      "başka bir kişiye taşıyın, sonra kişiyi silin."));
}

// Only the first and last words count, so "veli" is skipped and extra blanks do not produce empty
// words. A single word gives one letter, and a name of blanks gives "?". The dotless "ı" becomes
// "I", while "i" becomes "İ".
TEST(PersonAvatarTest, InitialsAreTheWholeFirstLettersOfTheFirstAndLastWord)
{
    const struct {
        const char16_t* name;
        const char16_t* initials;
    } cases[] = {
        {u"  ", u"?"},
        {u"şükrü", u"Ş"},
        {u" ali  veli  ışık ", u"AI"},
        // Turkish capitals: a dotted i stays dotted.
        {u"ilker inci", u"İİ"},
        // A letter written as a letter and a mark, as PDF text often has it, is one letter.
        {u"S\u0327ule Yılmaz", u"ŞY"},
        {u"c\u0327ag\u0306lar", u"Ç"},
        // An emoji is drawn whole, never half of it.
        {u"\U0001F600 Ayşe", u"\U0001F600A"},
        {u"Ayşe \U0001F600", u"A\U0001F600"},
    };
    // The names are UTF-16, where U+1F600 takes two code units; taking just the first unit of a
    // word would cut it in half.
    for (const auto& c : cases) {
        EXPECT_EQ(PersonAvatar::initials(QString::fromUtf16(c.name)),
                  QString::fromUtf16(c.initials))
            << QString::fromUtf16(c.name).toStdString();
    }
}

}  // namespace
