/*
 * Shows the navigation column and turns clicks on it into signals. Rows enter through setGroups()
 * and reach the model in showRows(), but while a mouse button is down on the list they are parked
 * in m_held and shown by endPress(). A click is put together from two events: the view's pressed
 * signal stores the row's id, and the event filter on the viewport sees the release and emits
 * destinationChosen() with that id. The pointer leaving the list ends the press as well.
 */
#include "screens/shell/app_sidebar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <utility>

#include "screens/shell/sidebar_delegate.h"
#include "screens/shell/sidebar_model.h"
#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/edged_ground.h"
#include "widgets/hint_label.h"
#include "widgets/scroll_keeper.h"
#include "widgets/variant_button.h"

namespace {

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = fontLabel(text, font, parent);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

}  // namespace

AppSidebar::AppSidebar(QWidget* parent)
    : QWidget(parent), m_model(new SidebarModel(this)), m_list(new QListView(this))
{
    setObjectName(QStringLiteral("appSidebar"));
    setFixedWidth(kWidth);
    setAutoFillBackground(false);
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& scheme = theme.scheme;
    const QColor muted = scheme.onSurfaceVariant;

    // The one pixel on the right stays free of child widgets, so the edge drawn in paintEvent() is
    // not covered.
    auto* column = paddedColumn(this, {0, 0, 1, 0}, 0);

    auto* brand = new QHBoxLayout;
    brand->setContentsMargins(18, 18, 16, 14);
    brand->setSpacing(10);
    brand->addWidget(fixedIconLabel(QStringLiteral("hub"), scheme.primary, 22, this));
    QLabel* word =
        textLabel(QStringLiteral("ORVANTA"), theme.font(17, 800, 0.5), scheme.onSurface, this);
    word->setObjectName(QStringLiteral("sidebarBrand"));
    brand->addWidget(word);
    brand->addStretch();
    column->addLayout(brand);

    // Labels inside a button let their clicks through to it.
    auto* search = namedButton(QStringLiteral("sidebarSearch"), this);
    search->setCursor(Qt::PointingHandCursor);
    // A QPushButton takes its size from its own text and icon, not from a layout set on it, so the
    // height is given here.
    search->setFixedHeight(38);
    // HexArgb keeps the half alpha in the colour's text; plain name() would write an opaque
    // colour.
    search->setStyleSheet(
        QStringLiteral("QPushButton#sidebarSearch { background: %1; border: none;"
                       " border-radius: 10px; margin: 0; padding: 0; }")
            .arg(withAlpha(scheme.surfaceContainerHighest, 0.5).name(QColor::HexArgb)));
    auto* searchRow = paddedRow(search, {12, 0, 12, 0}, 8);
    searchRow->addWidget(fixedIconLabel(QStringLiteral("search"), muted, 18, search));
    searchRow->addWidget(
        textLabel(QStringLiteral("Her şeyi ara..."), theme.font(13), muted, search));
    searchRow->addStretch();
    searchRow->addWidget(
        textLabel(QStringLiteral("Ctrl+F"), theme.font(11), withAlpha(muted, 0.7), search));
    auto* searchBox = new QHBoxLayout;
    searchBox->setContentsMargins(12, 0, 12, 8);
    searchBox->addWidget(search);
    column->addLayout(searchBox);
    connect(search, &QPushButton::clicked, this, &AppSidebar::searchRequested);

    m_list->setObjectName(QStringLiteral("sidebarList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SidebarDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(
        QStringLiteral("QListView { background: transparent; }"
                       "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical"
                       " { height: 0; }")
            .arg(scheme.outlineVariant.name()));
    m_list->viewport()->setAutoFillBackground(false);
    // The list alone has a stretch factor, so it takes the spare height and the help row stays at
    // the bottom.
    column->addWidget(m_list, 1);
    connect(m_list, &QListView::pressed, this, [this](const QModelIndex& index) {
        // A copied id outlives a change of the rows, which a QModelIndex would not; a press on no
        // row leaves it empty.
        m_pressedId = index.data(SidebarModel::IdRole).toString();
    });
    // The release opens what was pressed, even when the rows moved under the pointer between.
    m_list->viewport()->installEventFilter(this);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(scheme.outlineVariant.name()));
    column->addWidget(divider);

    auto* help = namedButton(QStringLiteral("sidebarHelp"), this);
    help->setCursor(Qt::PointingHandCursor);
    help->setFixedHeight(46);
    help->setStyleSheet(QStringLiteral(
        "QPushButton#sidebarHelp { background: transparent; border: none; margin: 0; }"));
    auto* helpRow = paddedRow(help, {20, 0, 12, 0}, 12);
    helpRow->addWidget(fixedIconLabel(QStringLiteral("help_outline"), muted, 19, help));
    helpRow->addWidget(textLabel(QStringLiteral("Yardım"), theme.font(14, 500), muted, help));
    helpRow->addStretch();
    column->addWidget(help);
    connect(help, &QPushButton::clicked, this, &AppSidebar::helpRequested);
}

bool AppSidebar::isPointerOver() const
{
    return m_list->viewport()->underMouse();
}

bool AppSidebar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Leave) {
        m_pressedId.clear();
        // Held rows go in before pointerLeft(), so a receiver that answers with setGroups() is
        // shown at once and not overwritten by older rows.
        endPress();
        emit pointerLeft();
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        // From here setGroups() parks its rows. This holds for any mouse button, while only the
        // left one opens a destination.
        m_pressing = true;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // Taking the id also clears it, so one press opens at most one destination; it is taken
        // before endPress() may replace the rows.
        const QString id = std::exchange(m_pressedId, QString());
        endPress();
        // Releasing outside the list cancels the click: after a press on a row and a drag out over
        // the brand line nothing is emitted.
        if (release->button() == Qt::LeftButton && !id.isEmpty() &&
            m_list->viewport()->rect().contains(release->position().toPoint())) {
            emit destinationChosen(id);
        }
    }
    // The base filter returns false, so the view still gets these events itself.
    return QWidget::eventFilter(watched, event);
}

void AppSidebar::setGroups(const QList<SidebarGroup>& groups, const QString& currentId)
{
    if (m_pressing) {
        // Only the latest hand-over is kept: with A and then B during one press, the release shows
        // B alone.
        m_held = Rows{groups, currentId};
        return;
    }
    showRows({groups, currentId});
}

void AppSidebar::endPress()
{
    m_pressing = false;
    // m_held is emptied before the rows are shown, so a later press does not bring them back.
    if (std::optional<Rows> held = std::exchange(m_held, std::nullopt)) {
        showRows(*held);
    }
}

void AppSidebar::showRows(const Rows& rows)
{
    keepScrollThrough(m_list, [this, &rows] { m_model->setGroups(rows.groups, rows.currentId); });
}

void AppSidebar::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = AppTheme::current().scheme;
    QPainter painter(this);
    paintEdgedGround(painter, rect(), scheme.surface, Qt::RightEdge,
                     withAlpha(scheme.outline, 0.5));
}
