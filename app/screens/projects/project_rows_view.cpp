/*
 * Shows project records as painted rows and reports clicks on the buttons painted in them. The
 * view hands its rows to the model, and the delegate paints and measures them according to the
 * look chosen at construction. The buttons are not widgets: painting, clicks, tooltips and the
 * view's own lookup share one rectangle calculation, so a change there moves them together. A
 * click on an enabled button leaves the delegate as a row number and an action name, which the
 * view passes on as its own signal. The view's height is set when rows are set, from the same row
 * height the delegate reports, so the two must stay in step.
 */
#include "screens/projects/project_rows_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"
#include "widgets/record_list_view.h"
#include "widgets/rows_tall_list.h"

namespace {

// The gap is part of the row's height but stays unpainted under the card.
constexpr int kRowsGap = 6;
// Used both from the card's left edge to the icon and from the icon to the text.
constexpr int kRowsPadding = 12;
constexpr int kRowsIcon = 22;

// The card of a row, without the gap under it.
QRect cardOf(const QRect& rowRect)
{
    return rowRect.adjusted(0, 0, 0, -kRowsGap);
}

// Returns the index of the button under `point`, or -1. Buttons sit side by side without
// overlapping, so the first hit is the only one.
int actionAt(const QRect& rowRect, const ProjectRowsModel::Row& row, const QPoint& point)
{
    const int count = static_cast<int>(row.actions.size());
    for (int i = 0; i < count; ++i) {
        if (ProjectRowsDelegate::actionRect(rowRect, i, count).contains(point)) {
            return i;
        }
    }
    return -1;
}

// Gives null for an invalid index, which has no model, and for an index of another model type such
// as a proxy; callers must check.
const ProjectRowsModel::Row* rowOf(const QModelIndex& index)
{
    const auto* model = dynamic_cast<const ProjectRowsModel*>(index.model());
    return model ? model->recordAt(index) : nullptr;
}

}  // namespace

// The title is the only value offered through a role. The delegate reads whole rows through rowOf
// instead, so the other fields need none.
ProjectRowsModel::ProjectRowsModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const Row& row) { return row.title; }}}, parent)
{}

ProjectRowsModel::Action ProjectRowsModel::editAction()
{
    return {QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Düzenle")};
}

// The name is more than a label: paint picks the error colour by "delete", and click handlers are
// looked up by it.
ProjectRowsModel::Action ProjectRowsModel::deleteAction()
{
    return {QStringLiteral("delete"), QStringLiteral("delete"), QStringLiteral("Sil")};
}

ProjectRowsDelegate::ProjectRowsDelegate(ProjectRowsLook look, QObject* parent)
    : QStyledItemDelegate(parent), m_look(look)
{}

// Changes only the weight, keeping the view font's family and size. Measuring and painting both
// use it, so widths and heights agree.
QFont ProjectRowsDelegate::lineFigureFont(const QFont& font)
{
    QFont figure = font;
    figure.setWeight(QFont::DemiBold);
    return figure;
}

int ProjectRowsDelegate::lineHeight(const QFont& font)
{
    // The tallest of the three wins: with fonts 17 px high the 18 px icon decides, with 22 px the
    // text does.
    return std::max(
        {kLineIcon, QFontMetrics(font).height(), QFontMetrics(lineFigureFont(font)).height()});
}

// With both fonts 16 px high the texts take 16 + 6 + 16 = 38, more than the 22 px icon, and the
// padding of 10 above and below makes 58.
int ProjectRowsDelegate::labelledHeight(const QFont& font)
{
    const int texts =
        QFontMetrics(lineFigureFont(font)).height() + kLineGap + QFontMetrics(font).height();
    return kLabelledPadding.top() + std::max(kRowsIcon, texts) + kLabelledPadding.bottom();
}

int ProjectRowsDelegate::rowHeight(ProjectRowsLook look, const QFont& font)
{
    switch (look) {
    case ProjectRowsLook::lines:
        return lineHeight(font) + kLineGap;
    case ProjectRowsLook::labelled:
        return labelledHeight(font) + kLineGap;
    case ProjectRowsLook::cards:
        break;
    }
    // Cards are 64 + 6 = 70 px whatever the view's font, because paint sets them in theme fonts at
    // fixed offsets.
    return kRowHeight + kRowsGap;
}

// Buttons are counted back from the card's right edge, so the last one stays 6 px from it however
// many there are. In a 400 by 70 row at the origin with two actions, the second covers x 362 to
// 393 and the first 330 to 361, both from y 15.
QRect ProjectRowsDelegate::actionRect(const QRect& rowRect, int action, int count)
{
    const QRect card = cardOf(rowRect);
    const int right = card.right() - 6 - (count - 1 - action) * kActionSize;
    // QRect::right() is the last pixel inside, hence the + 1.
    return QRect(right - kActionSize + 1, card.center().y() - kActionSize / 2, kActionSize,
                 kActionSize);
}

void ProjectRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const ProjectRowsModel::Row* row = rowOf(index);
    if (!row) {
        return;
    }
    if (m_look == ProjectRowsLook::lines) {
        paintLine(painter, option, *row);
        return;
    }
    if (m_look == ProjectRowsLook::labelled) {
        paintLabelled(painter, option, *row);
        return;
    }
    const AppThemeData& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardOf(option.rect);
    QPainterPath path;
    path.addRoundedRect(QRectF(card), 10, 10);
    painter->fillPath(path, scheme.surfaceContainerLow);

    // A row without a colour of its own gets the primary one.
    const QColor iconColor = row->iconColor.isValid() ? row->iconColor : scheme.primary;
    const QRect iconRect(card.left() + kRowsPadding, card.center().y() - kRowsIcon / 2, kRowsIcon,
                         kRowsIcon);
    painter->drawPixmap(iconRect, MaterialIcons::pixmap(row->icon, iconColor, kRowsIcon));

    const int count = static_cast<int>(row->actions.size());
    // `right` is the limit for what is still to be drawn. It starts 6 px before the first button,
    // or 12 px inside the card when there is none, and moves left once the figure is placed.
    int right = count > 0 ? actionRect(option.rect, 0, count).left() - 6 : card.right() - 12;
    for (int i = 0; i < count; ++i) {
        const ProjectRowsModel::Action& action = row->actions.at(i);
        QColor color = action.name == QStringLiteral("delete") ? scheme.error : scheme.primary;
        // Being disabled overrides the colour chosen by name, so a disabled delete is grey too.
        if (!action.enabled) {
            color = withAlpha(scheme.onSurfaceVariant, 0.38);
        }
        const QRect button = actionRect(option.rect, i, count);
        // The icon is drawn 6 px inside its button at 32 - 12 = 20 px, while the full 32 px square
        // takes the click.
        painter->drawPixmap(button.adjusted(6, 6, -6, -6),
                            MaterialIcons::pixmap(action.icon, color, kActionSize - 12));
    }

    if (!row->figure.isEmpty()) {
        const QFont bold = theme.font(14, 700);
        painter->setFont(bold);
        const int width = QFontMetrics(bold).horizontalAdvance(row->figure) + 4;
        painter->setPen(scheme.onSurface);
        painter->drawText(QRect(right - width, card.top(), width, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, row->figure);
        // Leaves 10 px between the figure and the end of the title and subtitle.
        right -= width + 10;
    }

    const int left = iconRect.right() + kRowsPadding;
    // On a narrow card the figure and buttons may use up the room; the width then stops at 0
    // instead of turning negative.
    const int textWidth = std::max(0, right - left);
    const QFont titleFont = theme.font(14, 600);
    const QFont subtitleFont = theme.font(12);
    // The title takes 10 to 29 px and the subtitle 30 to 47 px from the card's top, so a larger
    // theme font needs these offsets and kRowHeight changed together.
    drawElidedText(painter, QRect(left, card.top() + 10, textWidth, 20), row->title, titleFont,
                   scheme.onSurface);
    drawElidedText(painter, QRect(left, card.top() + 30, textWidth, 18), row->subtitle,
                   subtitleFont, scheme.onSurfaceVariant);
    painter->restore();
}

// Draws the icon, title and figure only; the subtitle and actions are left out. The figure keeps
// its full width and the title gives way. On a 300 px line with a 60 px figure, the figure starts
// at 240 and the title at 24, with 240 - 6 - 24 = 210 px before it is cut.
void ProjectRowsDelegate::paintLine(QPainter* painter, const QStyleOptionViewItem& option,
                                    const ProjectRowsModel::Row& row) const
{
    const QRect line(option.rect.left(), option.rect.top(), option.rect.width(),
                     lineHeight(option.font));
    // The colour comes from the view's palette, not the theme, so the line matches the view's
    // other text.
    const QColor text = option.palette.color(QPalette::WindowText);
    painter->save();
    const QRect iconRect(line.left(), line.top() + (line.height() - kLineIcon) / 2, kLineIcon,
                         kLineIcon);
    painter->drawPixmap(iconRect, MaterialIcons::pixmap(row.icon, row.iconColor, kLineIcon));
    const QFont figureFont = lineFigureFont(option.font);
    const int figureWidth = QFontMetrics(figureFont).horizontalAdvance(row.figure);
    const QRect figureRect(line.right() + 1 - figureWidth, line.top(), figureWidth, line.height());
    painter->setPen(text);
    painter->setFont(figureFont);
    painter->drawText(figureRect, Qt::AlignLeft | Qt::AlignVCenter, row.figure);
    const int left = iconRect.right() + 1 + kLineGap;
    const int width = std::max(0, figureRect.left() - kLineGap - left);
    painter->setFont(option.font);
    painter->drawText(QRect(left, line.top(), width, line.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(option.font).elidedText(row.title, Qt::ElideRight, width));
    painter->restore();
}

void ProjectRowsDelegate::paintLabelled(QPainter* painter, const QStyleOptionViewItem& option,
                                        const ProjectRowsModel::Row& row) const
{
    // The card is shorter than the row by kLineGap, which stays unpainted below it.
    const QRect card(option.rect.topLeft(),
                     QSize(option.rect.width(), labelledHeight(option.font)));
    const QRect inside = card.marginsRemoved(kLabelledPadding);
    painter->save();
    QPainterPath ground;
    ground.addRoundedRect(QRectF(card), 12, 12);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(ground, AppTheme::current().scheme.surfaceContainerLow);
    const QRect iconRect(inside.left(), inside.top() + (inside.height() - kRowsIcon) / 2, kRowsIcon,
                         kRowsIcon);
    painter->drawPixmap(iconRect, MaterialIcons::pixmap(row.icon, row.iconColor, kRowsIcon));
    const QFont titleFont = lineFigureFont(option.font);
    const int left = iconRect.right() + 1 + kLineGap;
    const QRect title(left, inside.top(), inside.right() + 1 - left,
                      QFontMetrics(titleFont).height());
    drawElidedText(painter, title, row.title, titleFont,
                   option.palette.color(QPalette::WindowText));
    // The subtitle starts kLineGap under the title. These heights are the ones labelledHeight adds
    // up, so a change here must be made there too.
    drawElidedText(painter,
                   QRect(left, title.bottom() + 1 + kLineGap, title.width(),
                         QFontMetrics(option.font).height()),
                   row.subtitle, option.font, AppTheme::current().scheme.onSurfaceVariant);
    painter->restore();
}

// The index plays no part: rows of one look share one height, which the uniform item sizes set in
// the view rely on.
QSize ProjectRowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), rowHeight(m_look, option.font));
}

// Only a left-button release over a button is consumed; everything else returns false, leaving the
// event to the view.
bool ProjectRowsDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const ProjectRowsModel::Row* row = rowOf(index);
    if (!row || mouse->button() != Qt::LeftButton) {
        return false;
    }
    const int action = actionAt(option.rect, *row, mouse->position().toPoint());
    if (action < 0) {
        return false;
    }
    // A disabled button sends no signal but still consumes the click, so it does not count as a
    // click on the row.
    if (row->actions.at(action).enabled) {
        emit actionClicked(index.row(), row->actions.at(action).name);
    }
    return true;
}

// Shows the tooltip of the button under the pointer, disabled ones included. Elsewhere, or when
// the tooltip is empty, the base class decides.
bool ProjectRowsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const ProjectRowsModel::Row* row = rowOf(index);
    if (row && event->type() == QEvent::ToolTip) {
        const int action = actionAt(option.rect, *row, event->pos());
        if (action >= 0 && !row->actions.at(action).tooltip.isEmpty()) {
            QToolTip::showText(event->globalPos(), row->actions.at(action).tooltip, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// The model and the delegate are children of the view and go with it; setModel and setItemDelegate
// do not take ownership.
ProjectRowsView::ProjectRowsView(const QString& objectName, QWidget* parent, ProjectRowsLook look)
    : QListView(parent), m_model(new ProjectRowsModel(this)), m_look(look)
{
    setObjectName(objectName);
    setModel(m_model);
    auto* delegate = new ProjectRowsDelegate(look, this);
    setItemDelegate(delegate);
    seeThroughList(this);
    setFocusPolicy(Qt::NoFocus);
    scrollsWithPage(this);
    setUniformItemSizes(true);
    setMouseTracking(true);
    connect(delegate, &ProjectRowsDelegate::actionClicked, this, &ProjectRowsView::actionTriggered);
}

void ProjectRowsView::setRows(QList<ProjectRowsModel::Row> rows)
{
    // Counted before the move, which may leave `rows` empty.
    const int count = static_cast<int>(rows.size());
    m_model->setRows(std::move(rows));
    // Lines and labelled cards end without the gap under the last, as in a column of labels.
    const int gap = m_look == ProjectRowsLook::cards ? 0 : ProjectRowsDelegate::kLineGap;
    // Three lines of 18 + 6 px come to 72, and the negative gap makes that 66. The font is read at
    // this call, so the height reflects the font in force now.
    fitToRows(this, count, ProjectRowsDelegate::rowHeight(m_look, font()), -gap);
}

QRect ProjectRowsView::actionRect(int row, const QString& name) const
{
    // An unknown row or name gives an empty rectangle; if a name occurs twice, the first action
    // counts.
    if (row < 0 || row >= m_model->rows().size()) {
        return {};
    }
    const QList<ProjectRowsModel::Action>& actions = m_model->rows().at(row).actions;
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i).name == name) {
            return ProjectRowsDelegate::actionRect(visualRect(m_model->index(row)), i,
                                                   static_cast<int>(actions.size()));
        }
    }
    return {};
}

void ProjectRowsView::wheelEvent(QWheelEvent* event)
{
    // An ignored event travels on to the parent widget. The base handler is not called, as it
    // would scroll the list.
    event->ignore();
}
