/*
 * Follows the ways that lead to a person's account page: the door on the person's sheet and a hit
 * in the global search. Persons are stored first, then the list or the search is opened, and the
 * page on top of the stack is cast to the class it should be. The overview door is checked in the
 * same manner. The last test turns the process into a client of its own server and expects the
 * search to offer no accounts.
 */
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "models/app_user.h"
#include "models/user_role.h"
#include "screens/cari/cari_screen.h"
#include "screens/persons/person360_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/persons/persons_fixture.h"
#include "screens/search/search_screen.h"
#include "server/orvo_server.h"
#include "widgets/destination_placeholder.h"
#include "widgets/page_title_bar.h"

namespace {

class CariEntryPointsTest : public PersonsFixture {
protected:
    // Taps the person's tile, then the sheet's door of that title; gives the page pushed.
    QWidget* throughTheSheet(const QString& title)
    {
        auto* list = screen->findChild<QListView*>(QStringLiteral("personList"));
        // Waits for exactly one row, so a test stores a single person before opening the list;
        // with two the wait would run out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }));
        const QModelIndex first = list->model()->index(0, 0);
        // `visualRect` is in viewport coordinates, so the click goes to the viewport and not to
        // the list around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        auto* sheet = screen->findChild<PersonDetailSheet*>();
        // An `ASSERT` cannot be used in a function that returns a value, so a failed check is
        // followed by a return of null.
        EXPECT_NE(sheet, nullptr);
        if (!sheet) {
            return nullptr;
        }
        // The door's object name ends in its title, so callers pass the Turkish title letter for
        // letter.
        auto* door = sheet->findChild<QWidget*>(QStringLiteral("destination_") + title);
        EXPECT_NE(door, nullptr) << title.toStdString();
        if (!door) {
            return nullptr;
        }
        QTest::mouseClick(door, Qt::LeftButton);
        // Whatever page is on top is returned; a door that opened the wrong one, or none, shows up
        // as a null cast in the caller.
        return stack->top();
    }
};

TEST_F(CariEntryPointsTest, ThePersonSheetOpensTheAccountOfACustomer)
{
    addPerson(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    open();
    QWidget* page = throughTheSheet(QStringLiteral("Cari Hesap"));
    auto* account = qobject_cast<CariScreen*>(page);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->findChild<PageTitleBar*>()->title(), QStringLiteral("Nur Ticaret"));
    // Waiting for the account's read keeps the test from ending while it is still running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !account->isLoading(); }));
}

// The overview's door opens the person's overview, not a placeholder.
TEST_F(CariEntryPointsTest, TheOverviewDoorOpensThePersonsOverview)
{
    addPerson(QStringLiteral("Nur Ticaret"), QStringLiteral("tedarikci"));
    open();
    QWidget* page = throughTheSheet(QStringLiteral("360° Görünüm"));
    EXPECT_EQ(qobject_cast<DestinationPlaceholder*>(page), nullptr);
    auto* overview = qobject_cast<Person360Screen*>(page);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->person().fullName, QStringLiteral("Nur Ticaret"));
}

// The search lists customers and suppliers as accounts and opens their page; a client, whose
// person ids are the office's, lists none.
class CariSearchTest : public PersonsFixture {
protected:
    // The order counts: persons are loaded, the page is pushed, and the text is set only once both
    // of its loads are done. The last wait relies on `isSearching()` turning true as soon as the
    // text is set.
    SearchScreen* openSearch(const QString& text)
    {
        QCoro::waitFor(state->load());
        auto* search = new SearchScreen(*state);
        push(search);
        EXPECT_TRUE(QTest::qWaitFor([&] { return search->isLoaded() && search->othersLoaded(); }));
        search->field()->setText(text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !search->isSearching(); }));
        return search;
    }
    // Picks the account hits out of the mixed results as "title | subtitle", in the order found;
    // empty when there are none.
    static QStringList accounts(const SearchScreen* search)
    {
        QStringList found;
        for (const GlobalSearchResult& result : search->otherResults()) {
            if (result.kind == GlobalSearchKind::cari) {
                found.append(result.title + QStringLiteral(" | ") + result.subtitle);
            }
        }
        return found;
    }
};

TEST_F(CariSearchTest, AnAccountResultOpensTheAccountPage)
{
    addPerson(QStringLiteral("Nur Ticaret"), QStringLiteral("tedarikci"));
    // This worker matches "nur" as well, but may not appear among the accounts, which the exact
    // comparison below makes sure of.
    addPerson(QStringLiteral("Nur Yılmaz"), QStringLiteral("calisan"));
    SearchScreen* search = openSearch(QStringLiteral("nur"));
    EXPECT_EQ(accounts(search),
              (QStringList{QStringLiteral("Nur Ticaret | Cari Hesap · Tedarikçi")}));
    // `openOther` takes a position in the unfiltered results, so the hit is looked up there and
    // not in the list from `accounts()`, where other kinds are left out and the numbers would
    // differ.
    const auto at = std::find_if(
        search->otherResults().begin(), search->otherResults().end(),
        [](const GlobalSearchResult& result) { return result.kind == GlobalSearchKind::cari; });
    ASSERT_NE(at, search->otherResults().end());
    search->openOther(static_cast<int>(at - search->otherResults().begin()));
    auto* account = qobject_cast<CariScreen*>(stack->top());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->findChild<PageTitleBar*>()->title(), QStringLiteral("Nur Ticaret"));
}

TEST_F(CariSearchTest, AClientListsNoAccounts)
{
    // The name matches the search text, so an empty result comes from being a client and not from
    // a lack of data.
    addPerson(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    // Port 0 lets the system pick a free port; the real one is asked for afterwards, and 0 then
    // stands for a server that did not start.
    OrvoServer::instance().start(0);
    const quint16 port = OrvoServer::instance().port().value_or(0);
    ASSERT_NE(port, 0);
    const QString pin = QStringLiteral("1234");
    // The user has to be stored before the login, with the PIN hashed together with the user name.
    db().activity().insertUser(AppUser(QStringLiteral("patron"),
                                       AppUser::hashPinSecure(QStringLiteral("patron"), pin),
                                       UserRole::patron));
    auto remote =
        std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port));
    QCoro::waitFor(remote->login(QStringLiteral("patron"), pin));
    // From here the process counts as a client. It must come before `openSearch`, which loads the
    // state and builds the page.
    DataRepository::setInstance(remote);
    ASSERT_TRUE(AppState::isRemote());
    SearchScreen* search = openSearch(QStringLiteral("nur"));
    EXPECT_TRUE(accounts(search).isEmpty());
    // The page goes before the server does, so nothing on it is left asking a stopped server.
    delete search;
    OrvoServer::instance().stop();
}

}  // namespace
