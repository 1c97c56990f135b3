/*
 * Shows a searchable jump list in a raised card and acts on the chosen row. Typed text goes to the
 * model, which replaces its rows; the stack then shows the list or the empty label, and the first
 * row is selected again. The query field keeps the focus, so an event filter turns its arrow and
 * Enter keys into moves and choices in the list, and handles mouse releases over the rows. A
 * choice closes the palette before it opens a help topic or calls the navigation handler.
 */
#include "screens/palette/command_palette.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "screens/help/help_topic_sheet.h"
#include "screens/palette/command_palette_model.h"
#include "screens/palette/palette_delegate.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"

CommandPalette::CommandPalette(const QList<SidebarGroup>& groups, const QStringList& favorites,
                               NavigateHandler onNavigate, FavoriteHandler onToggleFavorite,
                               QWidget* context)
    : BarrierDialog(context),
      m_model(new CommandPaletteModel(groups, favorites, this)),
      m_query(new QLineEdit(this)),
      m_list(new QListView(this)),
      m_empty(
          centredLabel(QStringLiteral("Sonuç bulunamadı"), QStringLiteral("paletteEmpty"), this)),
      m_body(new QStackedWidget(this)),
      m_context(context),
      m_onNavigate(std::move(onNavigate)),
      m_onToggleFavorite(std::move(onToggleFavorite))
{
    setObjectName(QStringLiteral("commandPalette"));
    const AppThemeData& theme = AppTheme::current();

    auto* column = paddedColumn(card(), QMargins(4, 6, 4, 12), 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 10, 16, 10);
    header->addWidget(iconOnlyLabel(QStringLiteral("bolt"), theme.scheme.primary, 22, this));
    m_query->setObjectName(QStringLiteral("paletteQuery"));
    m_query->setPlaceholderText(QStringLiteral("Ne yapmak istiyorsunuz?"));
    m_query->setFrame(false);
    m_query->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    m_query->setFont(theme.font(16));
    header->addWidget(m_query, 1);
    auto* esc = fontLabel(QStringLiteral("Esc"), theme.font(11), this);
    GroundCard::ink(esc, theme.scheme.onSurfaceVariant);
    header->addWidget(esc);
    column->addLayout(header);
    addDivider(column, this);

    m_list->setObjectName(QStringLiteral("paletteList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PaletteDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // Clicking a row must not take the focus from the query, or the next typed letters and arrow
    // keys would miss the event filter.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    // A scroll area receives its mouse events on the viewport, so a filter on the list itself
    // would not see the clicks.
    m_list->viewport()->installEventFilter(this);
    // The theme paints stacks in the page colour; the card's own colour should show here.
    m_body->setStyleSheet(QStringLiteral("QStackedWidget { background: transparent; }"));
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    column->addWidget(m_body, 1);

    m_query->installEventFilter(this);
    connect(m_query, &QLineEdit::textChanged, this, &CommandPalette::filter);
    // Gives Enter a row to choose before anything is typed.
    select(0);
}

CommandPalette* CommandPalette::showOver(QWidget* context, const QList<SidebarGroup>& groups,
                                         const QStringList& favorites, NavigateHandler onNavigate,
                                         FavoriteHandler onToggleFavorite)
{
    return openOwned(new CommandPalette(groups, favorites, std::move(onNavigate),
                                        std::move(onToggleFavorite), context));
}

int CommandPalette::selectedRow() const
{
    // The -1 for no selection fits the key handling: Down turns it into row 0, and choose()
    // ignores it.
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void CommandPalette::showEvent(QShowEvent* event)
{
    // The focus is set at each show, after the base class has done its part, so typing can start
    // without a click.
    BarrierDialog::showEvent(event);
    m_query->setFocus();
}

QRect CommandPalette::cardRect(const QSize& area) const
{
    // Centred across and raised above the middle: a vertical alignment of -0.4.
    const int width = std::min(kMaxWidth, area.width() - 32);
    // Both sizes keep at least 32 pixels free. An alignment of -0.4 puts (1 - 0.4) / 2 = 0.3 of
    // the free height above the card: an area 620 high gives a card of 420, with 60 above it and
    // 140 below.
    const int height = std::min(kMaxHeight, area.height() - 32);
    return {(area.width() - width) / 2, int((area.height() - height) * 0.3), width, height};
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees a key before the line edit does. Returning true keeps the arrows and Enter
    // from the field and the dialog, even when there are no rows.
    if (watched == m_query && event->type() == QEvent::KeyPress) {
        const int rows = m_model->rowCount();
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
            if (rows > 0) {
                // The selection stops at the ends and does not wrap: with 5 rows, Down on row 4
                // stays on row 4.
                select(std::min(selectedRow() + 1, rows - 1));
            }
            return true;
        case Qt::Key_Up:
            if (rows > 0) {
                select(std::max(selectedRow() - 1, 0));
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (rows > 0) {
                choose(selectedRow());
            }
            return true;
        default:
            break;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_list->indexAt(pos);
        // The empty space below the last row belongs to no item, so the release is left to the
        // list.
        if (!index.isValid()) {
            return false;
        }
        const bool help = index.data(CommandPaletteModel::IsHelpRole).toBool();
        // The delegate places the star with the same starRect(), so the clickable area follows the
        // drawn one. Help rows have no star, and a click in that place chooses the topic.
        if (!help && PaletteDelegate::starRect(m_list->visualRect(index)).contains(pos)) {
            // The model flips its own copy first, then the caller gets the id to update its
            // favourites. The palette stays open.
            const QString id = m_model->toggleFavorite(index.row());
            if (m_onToggleFavorite) {
                m_onToggleFavorite(id);
            }
        } else {
            choose(index.row());
        }
        return true;
    }
    return BarrierDialog::eventFilter(watched, event);
}

void CommandPalette::filter(const QString& text)
{
    m_model->setQuery(text);
    // The cast gives both branches a common type, as a QListView pointer and a QLabel pointer do
    // not convert to each other.
    m_body->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    select(0);
}

void CommandPalette::select(int row)
{
    // Lets callers ask for row 0 without checking: with no rows, nothing happens.
    if (row >= 0 && row < m_model->rowCount()) {
        m_list->setCurrentIndex(m_model->index(row));
    }
}

void CommandPalette::choose(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    // The palette deletes itself once closed, so the entry, the context and the handler are copied
    // before accept(), and no member is read after it.
    const PaletteEntry chosen = m_model->at(row);
    // Becomes null if the context is destroyed while the palette closes.
    QPointer<QWidget> context = m_context;
    const NavigateHandler navigate = m_onNavigate;
    accept();
    if (chosen.topic) {
        HelpTopicSheet::showOver(context, *chosen.topic);
    } else if (navigate) {
        // The model gives each row either a topic or a destination, so a row without a topic has a
        // destination to dereference.
        navigate(*chosen.destination);
    }
}
