#include "screens/projects/project_tile_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include "models/project.h"
#include "screens/projects/project_status_style.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/selection_state.h"

namespace {

constexpr int kGap = 4;
constexpr int kPadding = 14;
constexpr int kLeadRadius = 20;

}  // namespace

ProjectTileDelegate::ProjectTileDelegate(ProjectAt projectAt, SelectionState* selection,
                                         QObject* parent)
    : QStyledItemDelegate(parent), m_projectAt(std::move(projectAt)), m_selection(selection)
{}

QSize ProjectTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * kGap};
}

void ProjectTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const Project* found = m_projectAt(index);
    if (!found) {
        return;
    }
    const Project& project = *found;
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    const QColor color = ProjectStatusStyle::color(project.status);
    const QString label = projectStatusLabel(project.status);
    const bool selecting = m_selection && m_selection->isActive();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);

    const QRectF lead(card.left() + kPadding, card.center().y() - kLeadRadius, 2 * kLeadRadius,
                      2 * kLeadRadius);
    if (selecting) {
        QStyleOptionButton box;
        box.rect = QRect(int(lead.center().x()) - 10, int(lead.center().y()) - 10, 20, 20);
        box.state = QStyle::State_Enabled |
                    (m_selection->isSelected(project.id.value_or(0)) ? QStyle::State_On
                                                                     : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
    } else {
        QColor tint = color;
        tint.setAlphaF(0.15);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawEllipse(lead);
        painter->drawPixmap(lead.center() - QPointF(11, 11),
                            MaterialIcons::pixmap(QStringLiteral("work"), color, 22));
    }

    qreal textRight = card.right() - kPadding;
    if (!selecting) {
        QFont badgeFont = theme.font(11, 700);
        const QFontMetrics badgeMetrics(badgeFont);
        const qreal width = badgeMetrics.horizontalAdvance(label) + 16;
        const QRectF badge(card.right() - kPadding - width,
                           card.center().y() - badgeMetrics.height() / 2.0 - 3, width,
                           badgeMetrics.height() + 6);
        QColor tint = color;
        tint.setAlphaF(0.12);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawRoundedRect(badge, 6, 6);
        painter->setFont(badgeFont);
        painter->setPen(color);
        painter->drawText(badge, Qt::AlignCenter, label);
        textRight = badge.left() - 12;
    }

    const qreal textLeft = lead.right() + 14;
    const qreal textWidth = textRight - textLeft;
    const QFont titleFont = theme.font(16, 600);
    const QFontMetrics titleMetrics(titleFont);
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, card.top() + 12, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(project.name, Qt::ElideRight, int(textWidth)));
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics metrics(subtitleFont);
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(
        QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth, metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(index.siblingAtColumn(1).data().toString(), Qt::ElideRight,
                           int(textWidth)));
    painter->restore();
}
