/*
 * Draws one palette row and fixes its height and the place of its star. After the icon on the
 * left, painting goes from the right edge inwards: the star of a destination, then the group or
 * help text, and the title gets the width that remains, shortened if it does not fit. The star's
 * rectangle comes from a static function that the palette also uses to recognise clicks.
 */
#include "screens/palette/palette_delegate.h"

#include <QPainter>

#include "screens/palette/command_palette_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"

void PaletteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool help = index.data(CommandPaletteModel::IsHelpRole).toBool();
    // The view draws its rows with one painter, so the pen, brush and font set here must not leak
    // into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Insetting by 2 above and below leaves 4 pixels between the highlights of neighbouring rows.
    const QRect row = option.rect.adjusted(6, 2, -6, -2);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(theme.scheme.primaryContainer, 0.55));
        painter->drawRoundedRect(row, 8, 8);
    }
    const QColor iconColor = selected ? theme.scheme.primary : theme.scheme.onSurfaceVariant;
    const QRect iconRect(row.left() + 10, row.center().y() - 10, 20, 20);
    painter->drawPixmap(
        iconRect,
        MaterialIcons::pixmap(index.data(CommandPaletteModel::IconRole).toString(), iconColor, 20));

    // Takes the full item rectangle and not the inset row, because the click test passes
    // visualRect(), which is the full one too.
    const QRect star = starRect(option.rect);
    int right = row.right() - 8;
    if (!help) {
        const bool favorite = index.data(CommandPaletteModel::FavoriteRole).toBool();
        painter->drawPixmap(
            QRect(star.center().x() - 9, star.center().y() - 9, 18, 18),
            MaterialIcons::pixmap(favorite ? QStringLiteral("star") : QStringLiteral("star_border"),
                                  favorite ? Shade::amber600 : theme.scheme.onSurfaceVariant, 18));
        // From here `right` is the limit for the side text; on help rows it stays near the row's
        // edge.
        right = star.left() - 4;
    }
    painter->setFont(theme.font(12));
    painter->setPen(theme.scheme.onSurfaceVariant);
    const QString side =
        help ? QStringLiteral("Yardım") : index.data(CommandPaletteModel::GroupRole).toString();
    // Measured after setFont(), since the metrics follow the painter's current font.
    const int sideWidth = painter->fontMetrics().horizontalAdvance(side);
    painter->drawText(QRect(right - sideWidth, row.top(), sideWidth, row.height()),
                      Qt::AlignVCenter | Qt::AlignRight, side);

    // With a help row 500 wide and a side text of 40, the title starts at 47 and is 386 wide, so
    // it ends at 433, 12 pixels before the side text at 445.
    const QRect textRect(iconRect.right() + 12, row.top(),
                         right - sideWidth - 12 - iconRect.right() - 12, row.height());
    drawElidedText(painter, textRect, index.data().toString(), theme.font(14, help ? 400 : 600),
                   theme.scheme.onSurface);
    painter->restore();
}

QSize PaletteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

QRect PaletteDelegate::starRect(const QRect& rowRect)
{
    // As tall as the row, so a click above or below the 18-pixel icon still counts as the star.
    return {rowRect.right() - 6 - kStarWidth, rowRect.top(), kStarWidth, rowRect.height()};
}
