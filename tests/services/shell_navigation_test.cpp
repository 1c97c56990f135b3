/*
 * Checks what the app's shell uses to move between screens: the table of sidebar groups, the
 * favourites and recents lists, and the slots through which screens offer actions. The table is
 * built from two visibility flags, and the extra groups are then resolved against that result, so
 * a hidden entry cannot come back as a favourite. Favourites and recents are kept in the
 * preferences. Shortcut and bridge slots hold one handler with its owner, and a later registration
 * replaces the earlier one.
 */
#include <QObject>
#include <QSet>

#include <gtest/gtest.h>

#include "services/app_shortcut_registry.h"
#include "services/favorites_service.h"
#include "services/navigation_table.h"
#include "services/recents_service.h"
#include "services/sidebar_bridge.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

// Reduces a group to its ids in display order, so a test can compare order and content in one
// step.
QStringList idsOf(const SidebarGroup& group)
{
    QStringList ids;
    for (const SidebarDestination& destination : group.destinations) {
        ids.append(destination.id);
    }
    return ids;
}

QStringList titlesOf(const QList<SidebarGroup>& groups)
{
    QStringList titles;
    for (const SidebarGroup& group : groups) {
        titles.append(group.title);
    }
    return titles;
}

}  // namespace

class ShellNavigationTest : public TestEnvironment {};

TEST_F(ShellNavigationTest, TableHoldsThirtyFourUniqueIdsInEightGroups)
{
    // Both flags are on, so this is the full table; with either one off the count would fall below
    // 34.
    const QList<SidebarGroup> groups = NavigationTable::sidebarGroups(true, true);
    EXPECT_EQ(titlesOf(groups), (QStringList{"Genel", "İşletme", "Saha ve Proje", "Finans",
                                             "Teknik Servis", "Personel", "Raporlama", "Sistem"}));
    QSet<QString> ids;
    int count = 0;
    for (const SidebarGroup& group : groups) {
        for (const SidebarDestination& destination : group.destinations) {
            ids.insert(destination.id);
            ++count;
            EXPECT_FALSE(destination.icon.isEmpty()) << destination.id.toStdString();
        }
    }
    EXPECT_EQ(count, 34);
    // The set drops repeats while the counter does not, so equal numbers mean that no id appears
    // twice, even across groups.
    EXPECT_EQ(ids.size(), 34);
    // An entry may belong to a module or to none; an empty module id is a valid value and not a
    // missing one.
    EXPECT_EQ(NavigationTable::find(groups, "ekipman")->moduleId, "teknikservis");
    EXPECT_TRUE(NavigationTable::find(groups, "puantaj")->moduleId.isEmpty());
}

// Finance is the fourth group, index 3. Hiding an entry moves the following ones up: without kasa
// the group starts with satis, and without both it starts with cari.
TEST_F(ShellNavigationTest, HiddenCashAndSaleChangeOnlyTheStartOfFinance)
{
    struct Case {
        bool cash;
        bool satis;
        QStringList start;
    };
    const Case cases[] = {
        {true, true, {"kasa", "satis", "cari"}},
        {false, true, {"satis", "cari", "ceksenet"}},
        {false, false, {"cari", "ceksenet", "teklif"}},
    };
    const QList<SidebarGroup> all = NavigationTable::sidebarGroups(true, true);
    for (const Case& c : cases) {
        const QList<SidebarGroup> groups = NavigationTable::sidebarGroups(c.cash, c.satis);
        EXPECT_EQ(idsOf(groups[3]).mid(0, 3), c.start);
        for (int i = 0; i < groups.size(); ++i) {
            // The other groups must equal those of the full table, so the flags have no effect
            // outside finance.
            if (i != 3) {
                EXPECT_EQ(groups[i], all[i]);
            }
        }
    }
}

TEST_F(ShellNavigationTest, ExtrasKeepStoredOrderAndSkipUnlistedIds)
{
    // Cash is hidden here, so kasa is a known id that these groups do not list, while yok is in no
    // group at all. Both are dropped in the same way.
    const QList<SidebarGroup> groups = NavigationTable::sidebarGroups(false, true);
    const QList<SidebarGroup> shown = NavigationTable::groupsWithExtras(
        groups, {"kasa", "izin", "yok", "bugun"}, {"ayarlar", "kasa"});
    // Eight table groups plus favourites and recents, which are placed in front in that order.
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown[0].title, "Favoriler");
    EXPECT_EQ(idsOf(shown[0]), (QStringList{"izin", "bugun"}));
    EXPECT_EQ(shown[1].title, "Son Kullanılanlar");
    EXPECT_EQ(idsOf(shown[1]), QStringList{"ayarlar"});

    // The only favourite is hidden and there are no recents, so no empty extra group may be added
    // and the result equals the input.
    const QList<SidebarGroup> plain = NavigationTable::groupsWithExtras(groups, {"kasa"}, {});
    EXPECT_EQ(plain, groups);
}

TEST_F(ShellNavigationTest, GroupTitleFallsBackToTheFirstGroup)
{
    const QList<SidebarGroup> groups = NavigationTable::sidebarGroups(false, false);
    EXPECT_EQ(NavigationTable::groupTitleOf(groups, "izin"), "Personel");
    // Kasa is hidden by the first flag, so the lookup finds no group for it and answers with the
    // title of the first one.
    EXPECT_EQ(NavigationTable::groupTitleOf(groups, "kasa"), "Genel");
}

// Toggling does not remember an old position: izin was first, is removed, and comes back behind
// kpi.
TEST_F(ShellNavigationTest, ToggleAppendsRemovesAndAppendsAgainAtTheEnd)
{
    EXPECT_TRUE(FavoritesService::getFavoriteIds().isEmpty());
    EXPECT_EQ(FavoritesService::toggle("izin"), QStringList{"izin"});
    EXPECT_EQ(FavoritesService::toggle("kpi"), (QStringList{"izin", "kpi"}));
    EXPECT_EQ(FavoritesService::toggle("izin"), QStringList{"kpi"});
    EXPECT_EQ(FavoritesService::toggle("izin"), (QStringList{"kpi", "izin"}));
    // Reads the stored list directly, to show that the order returned by the toggle is also the
    // one that was saved.
    EXPECT_EQ(preferences().getStringList(FavoritesService::kKey), (QStringList{"kpi", "izin"}));
}

TEST_F(ShellNavigationTest, TouchKeepsTheFiveNewestWithoutRepeats)
{
    // Six ids for five places: bugun was touched first and is the one that drops out.
    for (const char* id : {"bugun", "risk", "denetim", "belgeler", "eposta", "kisiler"}) {
        RecentsService::touch(QString::fromLatin1(id));
    }
    const QStringList five = {"kisiler", "eposta", "belgeler", "denetim", "risk"};
    EXPECT_EQ(RecentsService::getRecentIds(), five);
    // Touching the newest entry again changes nothing, as it is already in front.
    RecentsService::touch("kisiler");
    EXPECT_EQ(RecentsService::getRecentIds(), five);
    // Touching an older entry moves it from fourth place to the front instead of adding a copy, so
    // the list stays at five.
    RecentsService::touch("denetim");
    EXPECT_EQ(preferences().getStringList(RecentsService::kKey),
              (QStringList{"denetim", "kisiler", "eposta", "belgeler", "risk"}));
}

TEST_F(ShellNavigationTest, LastRegisteredHandlerWinsAndOlderUnregisterLeavesIt)
{
    QObject screenA;
    QObject screenB;
    QStringList calls;
    AppShortcutRegistry::triggerAddNew();  // empty slot: nothing happens
    AppShortcutRegistry::registerAddNew(&screenA, [&] { calls.append("A"); });
    AppShortcutRegistry::registerAddNew(&screenB, [&] { calls.append("B"); });
    // The first screen leaves after the second has taken the slot. Its call must not clear a
    // handler it no longer owns, or the visible screen would lose its shortcut.
    AppShortcutRegistry::unregisterAddNew(&screenA);
    AppShortcutRegistry::triggerAddNew();
    EXPECT_EQ(calls, QStringList{"B"});
    EXPECT_EQ(AppShortcutRegistry::addNewOwner(), &screenB);
    AppShortcutRegistry::unregisterAddNew(&screenB);
    AppShortcutRegistry::triggerAddNew();
    EXPECT_EQ(calls, QStringList{"B"});

    {
        // The inner block ends the life of this object without an unregister call, which is the
        // case the check below is about.
        QObject field;
        AppShortcutRegistry::registerSearch(&field, [&] { calls.append("focus"); });
        AppShortcutRegistry::focusSearch();
    }
    // A destroyed field leaves the slot empty.
    AppShortcutRegistry::focusSearch();
    // Focus appears once: the call inside the block reached the handler and the one after it did
    // not.
    EXPECT_EQ(calls, (QStringList{"B", "focus"}));
    EXPECT_EQ(AppShortcutRegistry::searchOwner(), nullptr);
}

// False has two sources, an empty slot and a handler that declines. The first shell always
// declines, so a true answer also proves that the second one is in charge.
TEST_F(ShellNavigationTest, BridgeAnswersFalseWithoutHandlerElseTheHandlersAnswer)
{
    EXPECT_FALSE(SidebarBridge::tryNavigate("bugun"));
    QObject shellA;
    QObject shellB;
    SidebarBridge::registerHandler(&shellA, [](const QString&) { return false; });
    SidebarBridge::registerHandler(&shellB, [](const QString& id) { return id == "bugun"; });
    // As with the shortcuts, the replaced owner cannot remove its successor's handler.
    SidebarBridge::unregisterHandler(&shellA);
    EXPECT_TRUE(SidebarBridge::tryNavigate("bugun"));
    EXPECT_FALSE(SidebarBridge::tryNavigate("kasa"));
    SidebarBridge::unregisterHandler(&shellB);
    EXPECT_FALSE(SidebarBridge::tryNavigate("bugun"));
}
