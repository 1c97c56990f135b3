/*
 * Paints one row as a project card, taking the Project through a callback and the second text line
 * from the model's column 1. The card's ground and lead are placed first, then the badge, and the
 * texts last, because they fill what is left between lead and badge.
 */
#include "screens/projects/project_tile_delegate.h"

#include <QPainter>

#include "models/project.h"
#include "screens/projects/project_status_style.h"
#include "theme/app_theme.h"
#include "widgets/selection_state.h"
#include "widgets/tile_painter.h"

ProjectTileDelegate::ProjectTileDelegate(ProjectAt projectAt, SelectionState* selection,
                                         QObject* parent)
    : QStyledItemDelegate(parent), m_projectAt(std::move(projectAt)), m_selection(selection)
{}

QSize ProjectTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void ProjectTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const Project* found = m_projectAt(index);
    // An index without a project stays blank. Returning before save() keeps save and restore
    // paired.
    if (!found) {
        return;
    }
    const Project& project = *found;
    const QColor color = ProjectStatusStyle::color(project.status);
    // A null selection simply means that selection mode is off.
    const bool selecting = m_selection && m_selection->isActive();

    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, QStringLiteral("work"), color, selecting,
                      selecting && m_selection->isSelected(project.id.value_or(0)));

    qreal textRight = card.right() - TilePainter::kPadding;
    // Without a badge the texts may run up to the card's padding; with one they end 12 pixels
    // before it.
    if (!selecting) {
        const QRectF badge =
            TilePainter::badge(painter, card, textRight, projectStatusLabel(project.status), color,
                               AppTheme::current().font(11, 700));
        textRight = badge.left() - 12;
    }
    TilePainter::texts(painter, card, lead.right() + 14, textRight, project.name,
                       index.siblingAtColumn(1).data().toString());
    painter->restore();
}
