/*
 * Builds the documents page: a search button, a banner for documents waiting for approval, and a
 * grid of document types with their counts. The constructor creates the widgets once; redraw()
 * fills them from AppState, first from the constructor and then on each AppState::changed. Two
 * stacks are nested: m_stack switches between the content and the page that stateTakesPage()
 * shows, m_folderStack between the grid and the empty state. The cell size is worked out apart
 * from the data, in layoutGrid(), when the grid's viewport is resized. Taps push further screens
 * over this one.
 */
#include "screens/documents/archive_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>

#include <algorithm>

#include "providers/app_state.h"
#include "screens/documents/category_docs_screen.h"
#include "screens/documents/document_import.h"
#include "screens/documents/folder_card_delegate.h"
#include "screens/documents/folder_grid_model.h"
#include "screens/documents/inbox_screen.h"
#include "screens/search/search_screen.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/tap_row.h"
#include "widgets/rounded_panel.h"
#include "widgets/state_page_read.h"

ArchiveScreen::ArchiveScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Belgeler"), parent), m_state(state)
{
    setObjectName(QStringLiteral("archiveScreen"));
    const AppThemeData& theme = AppTheme::current();

    QHBoxLayout* head =
        moduleSubtitleRow(QStringLiteral("Çalışan ve şirket evraklarını yönet"), this);
    body()->addLayout(head);
    m_search = headToolButton(QStringLiteral("archiveSearch"), QStringLiteral("search"),
                              QStringLiteral("Belgelerde ara"), this);
    connect(m_search, &QToolButton::clicked, this, &ArchiveScreen::openSearch);
    head->addWidget(m_search);

    m_stack = new LoadingStack(this);
    m_content = new QWidget(m_stack);
    auto* column = paddedColumn(m_content, {0, 8, 0, 0}, 8);

    m_banner = new TapRow(m_content);
    m_banner->setObjectName(QStringLiteral("inboxBanner"));
    setRoundedGround(m_banner, theme.scheme.tertiaryContainer.name());
    auto* bannerRow = paddedRow(m_banner, {14, 12, 14, 12});
    bannerRow->addWidget(
        iconOnlyLabel(QStringLiteral("inbox"), theme.scheme.onTertiaryContainer, 22, m_banner));
    m_bannerText = namedLabel(QStringLiteral("inboxBannerText"), theme.font(14, 600), m_banner);
    bannerRow->addWidget(m_bannerText, 1);
    bannerRow->addWidget(iconOnlyLabel(QStringLiteral("chevron_right"),
                                       theme.scheme.onTertiaryContainer, 22, m_banner));
    connect(m_banner, &TapRow::clicked, this, &ArchiveScreen::openInbox);
    column->addWidget(m_banner);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(
        iconOnlyLabel(QStringLiteral("category"), theme.scheme.onSurfaceVariant, 18, m_content));
    auto* headingText = fontLabel(QStringLiteral("Türlere göre"), theme.font(13, 600), m_content);
    heading->addWidget(headingText, 1);
    column->addLayout(heading);

    m_folderStack = new QStackedLayout;
    m_folders = new FolderGridModel(this);
    m_grid = new QListView(m_content);
    m_grid->setObjectName(QStringLiteral("folderGrid"));
    makeTileGrid(m_grid);
    m_grid->setItemDelegate(new FolderCardDelegate(m_grid));
    m_grid->setModel(m_folders);
    seeThroughList(m_grid);
    // Cells follow the grid's own width, known only once it is laid out.
    m_grid->viewport()->installEventFilter(this);
    // Only the row number is passed on; openFolder() looks the type up in the model's rows at the
    // time of the click.
    connect(m_grid, &QListView::clicked, this,
            [this](const QModelIndex& index) { openFolder(index.row()); });
    m_folderStack->addWidget(m_grid);
    m_noFolders = new EmptyState(
        QStringLiteral("category"), QStringLiteral("Kategori yok"),
        QStringLiteral("Belgeler eklendikçe türlerine göre (iş teklifi, fatura, İSG...) burada "
                       "gruplanır."),
        nullptr, m_content, QStringLiteral("noFolders"));
    m_folderStack->addWidget(m_noFolders);
    column->addLayout(m_folderStack, 1);
    m_stack->addWidget(m_content);
    body()->addWidget(m_stack, 1);

    m_import = DocumentImport::addButton(this, &m_state, QStringLiteral("archiveImport"));

    // Connected for later changes; the direct call below draws the state as it already is.
    connect(&m_state, &AppState::changed, this, &ArchiveScreen::redraw);
    redraw();
}

void ArchiveScreen::redraw()
{
    // A failed read is no empty archive: its reason shows with a way to read again.
    if (stateTakesPage(m_state, m_stack, m_state.documentsUnreadReason(),
                       QStringLiteral("archiveError"))) {
        return;
    }
    const int waiting = int(m_state.unassigned().size());
    // The banner takes part in the layout only while something waits: three unassigned documents
    // show "3 belge onay bekliyor", none hides the row.
    m_banner->setVisible(waiting > 0);
    m_bannerText->setText(
        QStringLiteral("%1 belge onay bekliyor").arg(TurkishFormat::formatCount(waiting)));
    // Must come before the choice below, which asks the model for its new row count.
    m_folders->setCounts(m_state.typeCounts());
    // The cast gives both branches of the conditional a common type, as EmptyState and QListView
    // are unrelated pointer types.
    m_folderStack->setCurrentWidget(m_folders->rowCount() == 0 ? m_noFolders
                                                               : static_cast<QWidget*>(m_grid));
    // Brings the content back after an earlier redraw() has left another page of the stack in
    // front.
    m_stack->setCurrentWidget(m_content);
}

bool ArchiveScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is watched and not the screen, because its size is what the cells must fit. The
    // event is passed on, so the grid still handles its own resize.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) {
        layoutGrid();
    }
    return ShellPage::eventFilter(watched, event);
}

void ArchiveScreen::layoutGrid()
{
    // Compact tiles (icon, name, count): as many columns as fit, at least two, each of a fixed
    // height, so a wide window shows more types instead of taller empty boxes.
    // The view wraps within its largest viewport less a scroll bar's width, shown or not.
    const int width = m_grid->viewport()->width() <= 0
                          ? 0
                          : m_grid->maximumViewportSize().width() -
                                m_grid->verticalScrollBar()->sizeHint().width();
    // Before the first layout there is no usable width; the viewport's next resize brings the call
    // that counts.
    if (width <= 0) {
        return;
    }
    // Were kTileMinWidth 180, a width of 1004 would give 1000 / 180 = 5 columns, and a width of
    // 304 would give 1, raised to 2. In that narrow case the cells become smaller than the minimum
    // rather than falling to one column.
    const int columns = std::max(2, (width - 4) / kTileMinWidth);
    // A little short of the width, as the view wraps a cell that would touch its right edge.
    const int cell = (width - 4) / columns;
    const QSize size(cell, kTileHeight + FolderCardDelegate::kGap);
    // Setting the grid size lays the view out again, so an unchanged size is skipped. As the
    // scroll bar is always deducted from the width, its appearing or vanishing does not change the
    // columns and cannot start a cycle of resizes.
    if (m_grid->gridSize() != size) {
        m_grid->setGridSize(size);
    }
}

void ArchiveScreen::openInbox()
{
    PageStack::pushOver(this, new InboxScreen(m_state));
}

void ArchiveScreen::openFolder(int row)
{
    const auto& folders = m_folders->rows();
    // Guards the lookup in the current rows: an invalid index has row -1, and setCounts() may have
    // changed the list since it was drawn.
    if (row >= 0 && row < folders.size()) {
        PageStack::pushOver(this, new CategoryDocsScreen(m_state, folders.at(row).type));
    }
}

void ArchiveScreen::openSearch()
{
    PageStack::pushOver(this, new SearchScreen(m_state));
}
