/*
 * Paints an equipment card straight onto the view: ground, badge, optional end icon, then the two
 * texts in the width left over. The texts come from the model's first two columns, the mark from
 * the function given to the constructor.
 */
#include "screens/ekipman/ekipman_tile_delegate.h"

#include <QPainter>

#include "engine/equipment_marks.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kTrailingIcon = 26;
// Material orange.
const QColor kMarkOrange(0xFF, 0x98, 0x00);

}  // namespace

// markAt is called on each paint and must hold a function; an empty std::function would throw
// there.
EkipmanTileDelegate::EkipmanTileDelegate(MarkAt markAt, QObject* parent)
    : QStyledItemDelegate(parent), m_markAt(std::move(markAt))
{}

QString EkipmanTileDelegate::trailingIcon(const EquipmentMark& mark)
{
    // Maintenance outranks the warranty.
    if (mark.bakimZamani) {
        return QStringLiteral("build_circle");
    }
    if (mark.garantiDisi) {
        return QStringLiteral("warning_amber");
    }
    return {};
}

QSize EkipmanTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The gap is counted twice, once above and once below the card.
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void EkipmanTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const EquipmentMark* found = m_markAt(index);
    // Copied into a value, so a row without a mark takes the same path with a default one.
    const EquipmentMark mark = found ? *found : EquipmentMark{};
    const ColorScheme& scheme = AppTheme::current().scheme;

    // The view paints its other rows with the same painter, so its state is restored at the end.
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, QStringLiteral("handyman"),
                      mark.garantiDisi ? QColor(Qt::gray) : scheme.primary, false, false);

    // The right limit of the texts. Starting at 384, an icon takes 358 to 384 and the limit moves
    // to 348; without an icon it stays at 384.
    qreal textRight = card.right() - TilePainter::kPadding;
    const QString icon = trailingIcon(mark);
    if (!icon.isEmpty()) {
        const QRectF place(textRight - kTrailingIcon, card.center().y() - kTrailingIcon / 2.0,
                           kTrailingIcon, kTrailingIcon);
        painter->drawPixmap(place.toRect(),
                            MaterialIcons::pixmap(icon, kMarkOrange, kTrailingIcon));
        textRight = place.left() - 10;
    }
    TilePainter::texts(painter, card, lead.right() + 14, textRight, index.data().toString(),
                       index.siblingAtColumn(1).data().toString());
    painter->restore();
}
