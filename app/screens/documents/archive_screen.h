#pragma once

#include "widgets/shell_page.h"

class AppState;
class FloatingActionButton;
class FolderGridModel;
class LoadingStack;
class QLabel;
class QListView;
class QStackedLayout;
class QToolButton;
class TapRow;

// "Belgeler": the archive by document type as a grid of folders, the banner to the inbox
// while documents wait for a person, and "Belge Aktar". Redraws whenever the state changes.
// On a client the office's archive is only looked at: there is no import.
class ArchiveScreen : public ShellPage {
    Q_OBJECT
public:
    // A type's tile: at least this wide, always this high (inside its gap).
    static constexpr int kTileMinWidth = 220;
    static constexpr int kTileHeight = 84;

    explicit ArchiveScreen(AppState& state, QWidget* parent = nullptr);

    FolderGridModel* folders() const { return m_folders; }
    QListView* grid() const { return m_grid; }
    TapRow* inboxBanner() const { return m_banner; }
    QLabel* bannerText() const { return m_bannerText; }
    FloatingActionButton* importButton() const { return m_import; }
    QToolButton* searchButton() const { return m_search; }

    void openInbox();
    void openFolder(int row);
    void openSearch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void layoutGrid();

    AppState& m_state;
    LoadingStack* m_stack;
    QWidget* m_content;
    TapRow* m_banner;
    QLabel* m_bannerText;
    QStackedLayout* m_folderStack;
    QWidget* m_noFolders;
    FolderGridModel* m_folders;
    QListView* m_grid;
    FloatingActionButton* m_import;
    QToolButton* m_search;
};
