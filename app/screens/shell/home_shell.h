#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include "screens/shell/shell_context.h"
#include "services/sidebar_group.h"

class AppSidebar;
class Breadcrumb;
class DropZone;
class OrvoNavBar;
class PageStack;
class QStackedWidget;

// The program's main screen. At 900 pixels and wider: the sidebar, the breadcrumb and an inner
// page stack for the destination and its detail pages. Narrower: the tab screens with the
// bottom bar. PDF files dropped on the window go into the document import.
class HomeShell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideMinimum = 900;
    // How long after the last change of destination the heap's freed pages are handed back:
    // the page left is gone by then, and the trim is off the moment of a click.
    static constexpr int kHeapReturnDelayMs = 1000;
    static const QString kNoPersonsMessage;

    explicit HomeShell(ShellContext context, QWidget* parent = nullptr);
    ~HomeShell() override;

    // The eight groups with "kasa" and "satis" as their rules allow now.
    QList<SidebarGroup> sidebarGroups() const;
    // "Favoriler" and "Son Kullanılanlar" in front of the eight groups.
    QList<SidebarGroup> groupsWithExtras() const;

    bool isWide() const;
    QString currentId() const { return m_currentId; }
    int narrowTabIndex() const { return m_narrowIndex; }
    const QStringList& recents() const { return m_recents; }
    const QStringList& favorites() const { return m_favorites; }
    bool isImporting() const { return m_importing; }
    PageStack* innerStack() const { return m_inner; }

    // Opens a destination: breadcrumb, recents and, in the wide layout, the inner page stack.
    void navigateTo(const SidebarDestination& destination);
    void toggleFavorite(const QString& id);
    // Nothing in the narrow layout; else asks for the command palette.
    void openCommandPalette();
    // Pops the inner page stack; nothing in the narrow layout.
    void goBack();
    // Opens the listed destination with the id; false in the narrow layout or when none has it.
    bool bridgeNavigate(const QString& id);
    // Keeps the PDF files of a drop, in their order, and imports them.
    void handleDropped(const QStringList& paths);
    QCoro::Task<> importPaths(QStringList paths);

    // Reads the module switches and access rules again; the app state calls it on every change.
    void refresh();

signals:
    // The command palette's request, with what it offers: the eight groups and the favourites.
    void commandPaletteRequested(const QList<SidebarGroup>& groups, const QStringList& favorites);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildWide();
    QWidget* buildNarrow();
    void chooseLayout();
    void rebuildSidebar();
    void rebuildTabs();
    void selectTab(int index);
    void showPage(QWidget* page);
    // The path of the highest page that has one, else the current destination's.
    void showBreadcrumb();
    void listenToDrops();
    void setDragOver(bool dragOver);
    bool hasPersons() const;

    ShellContext m_context;
    QStackedWidget* m_layouts = nullptr;
    AppSidebar* m_sidebar = nullptr;
    Breadcrumb* m_breadcrumb = nullptr;
    PageStack* m_inner = nullptr;
    DropZone* m_wideDrop = nullptr;
    QStackedWidget* m_tabs = nullptr;
    DropZone* m_narrowDrop = nullptr;
    OrvoNavBar* m_navBar = nullptr;
    QPointer<QWidget> m_cashTab;

    int m_narrowIndex = 0;
    bool m_importing = false;
    QString m_currentId = QStringLiteral("bugun");
    QString m_currentGroup = QStringLiteral("Genel");
    QString m_currentLabel = QStringLiteral("Bugün");
    QStringList m_recents;
    // The recents as the sidebar shows them: they follow m_recents once the pointer is off the
    // sidebar, so a row never changes under it.
    QStringList m_shownRecents;
    QStringList m_favorites;
    bool m_listensToDrops = false;
    QTimer m_heapReturn;
};
