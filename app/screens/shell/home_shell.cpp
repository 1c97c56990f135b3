/*
 * Joins navigation, search, file drops and notes in one screen with two layouts, chosen by width.
 * A destination picked in the sidebar, the palette or over the bridge goes through navigateTo,
 * which updates the current id, recents and breadcrumb and, when wide, replaces the inner stack.
 * The narrow layout has its own pages and index and is built on first need, so its pointers are
 * null until then. Module and session changes arrive through refresh, which rebuilds the sidebar
 * and tabs. Drops end in importPaths, which lets one import run at a time.
 */
#include "screens/shell/home_shell.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app_entry.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/dashboard/sticky_notes_corner.h"
#include "screens/documents/confirm_screen.h"
#include "screens/documents/document_import.h"
#include "screens/help/help_center_button.h"
#include "screens/help/help_center_sheet.h"
#include "screens/palette/command_palette.h"
#include "screens/search/search_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/breadcrumb.h"
#include "screens/shell/cash_visibility.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/drop_zone.h"
#include "screens/shell/orvo_nav_bar.h"
#include "services/app_shortcut_registry.h"
#include "services/favorites_service.h"
#include "services/import_service.h"
#include "services/local_session_service.h"
#include "services/native_channel.h"
#include "services/navigation_table.h"
#include "services/recents_service.h"
#include "services/sidebar_bridge.h"
#include "utils/friendly_error.h"
#include "utils/heap_return.h"
#include "widgets/destination_placeholder.h"
#include "widgets/edge_layout.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"

const QString HomeShell::kNoPersonsMessage =
    QStringLiteral("Önce \"Kişiler\" sekmesinden çalışanları ekle, sonra paylaş.");

namespace {

// The position of "kisiler" in tabIds and of its entry in navItems; it must change when either
// list is reordered.
constexpr int kPersonsTab = 2;

// The narrow layout's tabs in order; the last one only while the cash destination is listed.
const QList<OrvoNavItem>& navItems()
{
    // Kept in the same order as tabIds, since an entry, its id and its page in m_tabs are matched
    // by index alone.
    static const QList<OrvoNavItem> items = {
        {QStringLiteral("dashboard"), QStringLiteral("dashboard"), QColor::fromRgb(0xFF22344F),
         QStringLiteral("Pano")},
        {QStringLiteral("folder_open"), QStringLiteral("folder"), QColor::fromRgb(0xFF8A5A2B),
         QStringLiteral("Belgeler")},
        {QStringLiteral("people_outline"), QStringLiteral("people"), QColor::fromRgb(0xFF2E7D32),
         QStringLiteral("Kişiler")},
        {QStringLiteral("event_note"), QStringLiteral("event_note"), QColor::fromRgb(0xFF1565C0),
         QStringLiteral("Puantaj")},
        {QStringLiteral("account_balance_wallet"), QStringLiteral("account_balance_wallet"),
         QColor::fromRgb(0xFF146356), QStringLiteral("Kasa")},
    };
    return items;
}

const QStringList& tabIds()
{
    // The cash id has to stay last: buildNarrow skips the last id and rebuildTabs looks it up with
    // last().
    static const QStringList ids = {QStringLiteral("bugun"), QStringLiteral("belgeler"),
                                    QStringLiteral("kisiler"), QStringLiteral("puantaj"),
                                    QStringLiteral("kasa")};
    return ids;
}

}  // namespace

HomeShell::HomeShell(ShellContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_layouts(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("homeShell"));
    m_recents = RecentsService::getRecentIds();
    m_shownRecents = m_recents;
    m_favorites = FavoritesService::getFavoriteIds();

    // The notes take a column of their own beside the pages, so they never cover a control.
    QHBoxLayout* layout = edgeRow(this, 0);
    layout->addWidget(m_layouts, 1);
    // The wide page must be added first: chooseLayout takes index 0 for wide and 1 for narrow. It
    // also creates the sidebar that rebuildSidebar fills next.
    m_layouts->addWidget(buildWide());
    rebuildSidebar();
    // The narrow layout, with its own tab pages, is built only once the shell is that narrow.

    AppShortcutRegistry::registerCommandPalette(this, [this] { openCommandPalette(); });
    connect(this, &HomeShell::commandPaletteRequested, this,
            [this](const QList<SidebarGroup>& groups, const QStringList& favorites) {
                // The palette's callbacks hold a guarded pointer, so a choice made after the shell
                // is gone does nothing.
                QPointer<HomeShell> self(this);
                CommandPalette::showOver(
                    this, groups, favorites,
                    [self](const SidebarDestination& to) {
                        if (self) self->navigateTo(to);
                    },
                    [self](const QString& id) {
                        if (self) self->toggleFavorite(id);
                    });
            });
    AppShortcutRegistry::registerGoBack(this, [this] { goBack(); });
    SidebarBridge::registerHandler(this, [this](const QString& id) { return bridgeNavigate(id); });

    connect(&ModuleSettingsService::instance(), &ModuleSettingsService::changed, this,
            &HomeShell::refresh);
    connect(&LocalSessionService::instance(), &LocalSessionService::changed, this,
            &HomeShell::refresh);
    listenToDrops();
    layout->addWidget(new StickyNotesCorner(this));
    m_heapReturn.setSingleShot(true);
    m_heapReturn.setInterval(kHeapReturnDelayMs);
    connect(&m_heapReturn, &QTimer::timeout, this, [] { HeapReturn::soon(); });
}

HomeShell::~HomeShell()
{
    // Pages deleted with the shell must not redraw a strip that may be gone already.
    disconnect(m_inner, nullptr, this, nullptr);
    AppShortcutRegistry::unregisterCommandPalette(this);
    AppShortcutRegistry::unregisterGoBack(this);
    SidebarBridge::unregisterHandler(this);
    if (m_listensToDrops) {
        // An empty listener takes the place of the one set in listenToDrops. The flag keeps a
        // shell that never set one from clearing the channel.
        NativeChannel(QString::fromLatin1(OrvantaChannels::kFileDrop)).setListener({});
    }
}

// Builds the sidebar on the left and, beside it, the breadcrumb above the inner stack. The
// breadcrumb must exist before the stack's signal is connected, because the first push can already
// call showBreadcrumb, which writes to it.
QWidget* HomeShell::buildWide()
{
    auto* page = new QWidget;
    QHBoxLayout* row = edgeRow(page, 0);
    m_sidebar = new AppSidebar(page);
    row->addWidget(m_sidebar);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    m_breadcrumb = new Breadcrumb(page);
    m_breadcrumb->setPath(m_currentGroup, m_currentLabel);
    column->addWidget(m_breadcrumb);
    m_inner = new PageStack;
    m_inner->setObjectName(QStringLiteral("innerStack"));
    connect(m_inner, &QStackedWidget::currentChanged, this, &HomeShell::showBreadcrumb);
    // The start page is built with buildScreen, so its module's switch is not asked. When the
    // start id is not among the listed destinations, the stack stays empty.
    if (const auto first = NavigationTable::find(sidebarGroups(), m_currentId)) {
        m_inner->push(DestinationPages::buildScreen(*first, m_context.state));
    }
    m_wideDrop = new DropZone(m_inner, page);
    column->addWidget(m_wideDrop, 1);
    row->addLayout(column, 1);

    connect(m_sidebar, &AppSidebar::destinationChosen, this, [this](const QString& id) {
        if (const auto destination = NavigationTable::find(groupsWithExtras(), id)) {
            navigateTo(*destination);
        }
    });
    connect(m_sidebar, &AppSidebar::pointerLeft, this, [this] {
        // Recents that changed while the pointer was over the sidebar are shown now; without a
        // change the rows are left as they are.
        if (m_shownRecents != m_recents) {
            m_shownRecents = m_recents;
            rebuildSidebar();
        }
    });
    connect(m_sidebar, &AppSidebar::searchRequested, this, [this] {
        QWidget* search = m_context.state
                              ? static_cast<QWidget*>(new SearchScreen(*m_context.state))
                              : new DestinationPlaceholder(QStringLiteral("Arama"));
        // The search stands above every group, as the first group's page.
        Breadcrumb::setPathOf(search, QStringLiteral("Genel"), QStringLiteral("Arama"));
        // Pushed only after its path is set, because the stack's change signal makes
        // showBreadcrumb read it. The page goes on top of the current destination, whose id and
        // place in the recents stay unchanged.
        m_inner->push(search);
    });
    connect(m_sidebar, &AppSidebar::helpRequested, this,
            [this] { HelpCenterSheet::showOver(this); });
    return page;
}

QWidget* HomeShell::buildNarrow()
{
    auto* page = new QWidget;
    QVBoxLayout* column = edgeColumn(page, 0);
    m_tabs = new QStackedWidget;
    m_tabs->setObjectName(QStringLiteral("narrowTabs"));
    // Asked with both flags on and without the client filter, so the lookup does not depend on the
    // rules in force. The loop dereferences each result, so the first four tab ids must stay in
    // the table.
    const QList<SidebarGroup> groups = NavigationTable::sidebarGroups(true, true);
    // Stops before the last id: the cash page comes and goes in rebuildTabs.
    for (int i = 0; i < tabIds().size() - 1; ++i) {
        m_tabs->addWidget(DestinationPages::buildScreen(*NavigationTable::find(groups, tabIds()[i]),
                                                        m_context.state));
    }
    m_narrowDrop = new DropZone(m_tabs, page);
    new HelpCenterButton(m_narrowDrop);
    column->addWidget(m_narrowDrop, 1);
    m_navBar = new OrvoNavBar(page);
    column->addWidget(m_navBar);
    connect(m_navBar, &OrvoNavBar::tapped, this, &HomeShell::selectTab);
    return page;
}

// Applies the rules at the moment of the call and caches nothing, so each caller sees the current
// state. Lookups through this list cannot reach a destination that the client filter removed.
QList<SidebarGroup> HomeShell::sidebarGroups() const
{
    QList<SidebarGroup> groups =
        NavigationTable::sidebarGroups(CashVisibility::showCash(), CashVisibility::showSatis());
    // What the table hides on a client is neither listed nor reached by its id.
    for (SidebarGroup& group : groups) {
        group.destinations.removeIf([](const SidebarDestination& destination) {
            return !ClientOffers::offers(destination.id);
        });
    }
    // Runs after the destinations are filtered, so a group that lost its last one does not leave a
    // bare title.
    groups.removeIf([](const SidebarGroup& group) { return group.destinations.isEmpty(); });
    return groups;
}

QList<SidebarGroup> HomeShell::groupsWithExtras() const
{
    // Uses the up-to-date recents, while rebuildSidebar passes the ones on show; the two differ
    // while the pointer rests on the sidebar.
    return NavigationTable::groupsWithExtras(sidebarGroups(), m_favorites, m_recents);
}

bool HomeShell::isWide() const
{
    return width() >= kWideMinimum;
}

void HomeShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

void HomeShell::chooseLayout()
{
    if (isWide()) {
        m_layouts->setCurrentIndex(0);
        return;
    }
    // Built once and kept, so later switches between the layouts find the tab pages as they were
    // left. The tabs are filled before the page is shown.
    if (!m_tabs) {
        m_layouts->addWidget(buildNarrow());
        rebuildTabs();
    }
    m_layouts->setCurrentIndex(1);
}

void HomeShell::refresh()
{
    rebuildSidebar();
    if (m_tabs) {
        rebuildTabs();
    }
}

void HomeShell::rebuildSidebar()
{
    // Takes the recents on show, not the newest ones, so a rebuild for another reason, such as a
    // new favourite, does not move the recent rows under the pointer.
    m_sidebar->setGroups(
        NavigationTable::groupsWithExtras(sidebarGroups(), m_favorites, m_shownRecents),
        m_currentId);
}

void HomeShell::rebuildTabs()
{
    // The tabs and the bottom bar are built the first time the window is narrow.
    if (!m_tabs) {
        return;
    }
    const bool cash = CashVisibility::showCash();
    // Acts only when the rule and the page disagree, so repeated calls neither add a second cash
    // page nor rebuild the one there.
    if (cash && !m_cashTab) {
        const auto kasa = NavigationTable::find(sidebarGroups(), tabIds().last());
        m_cashTab = DestinationPages::buildScreen(*kasa, m_context.state);
        m_tabs->addWidget(m_cashTab);
    } else if (!cash && m_cashTab) {
        m_tabs->removeWidget(m_cashTab);
        // The guarded pointer turns null with the delete, which lets a later call build the page
        // again.
        delete m_cashTab;
    }
    // If the cash tab at index 4 was open and has just gone, the count is 4 and the selection
    // falls back to the first tab.
    if (m_narrowIndex >= m_tabs->count()) {
        m_narrowIndex = 0;
    }
    m_tabs->setCurrentIndex(m_narrowIndex);
    // The count of pages decides how many entries the bar gets: four pages give the first four, a
    // fifth adds the cash entry. This works only because cash is last in both.
    m_navBar->setItems(navItems().mid(0, m_tabs->count()), m_narrowIndex);
}

void HomeShell::selectTab(int index)
{
    m_narrowIndex = index;
    rebuildTabs();
}

// The id, group, label and recents are set first, because the breadcrumb and sidebar redraws below
// read them. The page comes last; its push sends the stack's change signal, which sets the
// breadcrumb once more, now without the former pages.
void HomeShell::navigateTo(const SidebarDestination& destination)
{
    if (SnackBar* shown = SnackBar::current(this)) {
        shown->dismiss();
    }
    m_currentId = destination.id;
    m_currentGroup = NavigationTable::groupTitleOf(sidebarGroups(), destination.id);
    m_currentLabel = destination.label;
    // The list held here and the stored one are updated side by side, so the shell need not read
    // the store again.
    m_recents = RecentsService::touched(m_recents, destination.id);
    RecentsService::touch(destination.id);
    if (!m_sidebar->isPointerOver()) {
        m_shownRecents = m_recents;
    }
    showBreadcrumb();
    rebuildSidebar();
    if (isWide()) {
        showPage(DestinationPages::build(destination, m_context.state));
    }
}

void HomeShell::showBreadcrumb()
{
    Breadcrumb::Path path{m_currentGroup, m_currentLabel};
    // Searches from the top page down, so a detail page without a path of its own takes the one of
    // the page beneath it. With no path in the whole stack, the current destination's stays.
    for (int i = m_inner->count() - 1; i >= 0; --i) {
        if (const std::optional<Breadcrumb::Path> own = Breadcrumb::pathOf(m_inner->widget(i))) {
            path = *own;
            break;
        }
    }
    m_breadcrumb->setPath(path.first, path.second);
}

void HomeShell::showPage(QWidget* page)
{
    // The new destination replaces every page, detail pages of the former one included. They
    // go first, so the new page is the stack's first and shows no back arrow.
    while (m_inner->count() > 0) {
        QWidget* old = m_inner->widget(0);
        m_inner->removeWidget(old);
        // Taking a page out of the stack does not delete it. The deletion waits for the event
        // loop, since the navigation may have been started from within that page.
        old->deleteLater();
    }
    m_inner->push(page);
    // What the former page read is freed with it; a later click starts the wait again.
    m_heapReturn.start();
}

void HomeShell::toggleFavorite(const QString& id)
{
    m_favorites = FavoritesService::toggle(id);
    rebuildSidebar();
}

void HomeShell::openCommandPalette()
{
    // Measures the whole window, whereas isWide measures the shell itself.
    if (window()->width() < kWideMinimum) {
        return;
    }
    emit commandPaletteRequested(sidebarGroups(), m_favorites);
}

void HomeShell::goBack()
{
    if (isWide()) {
        m_inner->pop();
    }
}

bool HomeShell::bridgeNavigate(const QString& id)
{
    if (window()->width() < kWideMinimum) {
        return false;
    }
    // Searches the filtered groups, so the id of a destination that is hidden now is answered with
    // false and nothing changes.
    const auto destination = NavigationTable::find(sidebarGroups(), id);
    if (!destination) {
        return false;
    }
    navigateTo(*destination);
    return true;
}

void HomeShell::listenToDrops()
{
    const NativeChannel channel(QString::fromLatin1(OrvantaChannels::kFileDrop));
    // Without the channel no listener is set and the flag stays false, so the destructor leaves
    // the channel alone.
    if (!channel.exists()) {
        return;
    }
    QPointer<HomeShell> self(this);
    channel.setListener([self](const QString& event, const QVariantMap& arguments) {
        if (!self) {
            return;
        }
        if (event == QStringLiteral("dragEntered")) {
            self->setDragOver(true);
        } else if (event == QStringLiteral("dragExited")) {
            self->setDragOver(false);
        } else if (event == QStringLiteral("dropped")) {
            // A drop takes the hint away itself, without waiting for a dragExited event, and does
            // so before the import starts.
            self->setDragOver(false);
            self->handleDropped(arguments.value(QStringLiteral("paths")).toStringList());
        }
    });
    m_listensToDrops = true;
}

void HomeShell::setDragOver(bool dragOver)
{
    m_wideDrop->setDragOver(dragOver);
    // Both zones are told, whichever is on show, so a change of layout during a drag still finds
    // the right state. The narrow one is null until it is first built.
    if (m_narrowDrop) {
        m_narrowDrop->setDragOver(dragOver);
    }
}

void HomeShell::handleDropped(const QStringList& paths)
{
    QStringList pdfs;
    for (const QString& path : paths) {
        // Compares in lower case but keeps the path as it came: "A.PDF", "b.txt" and "c.pdf" leave
        // "A.PDF" and "c.pdf".
        if (path.toLower().endsWith(QStringLiteral(".pdf"))) {
            pdfs.append(path);
        }
    }
    importPaths(pdfs);
}

bool HomeShell::hasPersons() const
{
    // The callback itself may be empty, which counts as having no persons.
    return m_context.persons && !m_context.persons().isEmpty();
}

// Takes the paths by value, because the coroutine outlives the caller's statement and must own
// what it reads after a wait.
QCoro::Task<> HomeShell::importPaths(QStringList paths)
{
    // A drop during a running import is ignored, not queued. A drop without PDF files ends here
    // too.
    if (m_importing || paths.isEmpty()) {
        co_return;
    }
    m_importing = true;
    if (!hasPersons()) {
        m_importing = false;
        // Persons that could not be read are not missing: say why instead of asking for them.
        const AppState* state = m_context.state;
        SnackBar::show(
            this, state ? state->personsUnread().value_or(kNoPersonsMessage) : kNoPersonsMessage);
        // In the wide layout nothing visible changes, but the index is remembered, so the persons
        // tab is the one open when the window next becomes narrow.
        selectTab(kPersonsTab);
        co_return;
    }
    // The shell can be deleted during the wait below, so this is checked before any member is
    // touched again.
    const QPointer<HomeShell> self(this);
    // Named before the wait: GCC 12 mishandles capturing lambdas made inside a co_await.
    const DocumentImport::Reading reading{.firstText = QStringLiteral("Belgeler okunuyor..."),
                                          .read =
                                              [paths](ImportService::Progress onProgress) {
                                                  return ImportService::readFromPaths(
                                                      paths, std::move(onProgress));
                                              },
                                          .persons = [this] { return m_context.persons(); },
                                          .target =
                                              [this] {
                                                  PageStack* target = PageStack::of(this);
                                                  // The surrounding stack is preferred. Without one,
                                                  // the wide layout uses its inner stack and the
                                                  // narrow layout passes null.
                                                  return !target && isWide() ? m_inner : target;
                                              }};
    ConfirmScreen* page = co_await DocumentImport::readThenConfirm(this, m_context.state, reading);
    if (!self) {
        co_return;
    }
    // No page means that no confirmation was opened, so the next import is allowed at once.
    if (!page) {
        m_importing = false;
        co_return;
    }
    // The import stays running until its confirmation page is closed.
    connect(page, &QObject::destroyed, this, [this] { m_importing = false; });
}
