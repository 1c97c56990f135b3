/*
 * Paints one row of the product list in layers: hover fill, divider, pill, then two texts in the
 * space that remains. The pill is placed from the row's right edge, and the text width is then
 * measured back from the pill. The pill is drawn, not a widget, and no click is handled here.
 */
#include "screens/satis/product_row_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kPadding = 12;
constexpr int kPillWidth = 64;
constexpr int kPillHeight = 30;

}  // namespace

ProductRowDelegate::ProductRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The view gives every row its full width; a width here would only widen the content.
    return {1, kRowHeight};
}

void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Filled first, since a later fill would cover the divider and the pill.
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        painter->fillRect(row, theme.scheme.surfaceContainerHigh);
    }
    painter->setPen(theme.scheme.outlineVariant);
    painter->drawLine(row.bottomLeft() + QPoint(kPadding, 0), row.bottomRight());

    const QRect pill(row.right() - kPadding - kPillWidth, row.center().y() - kPillHeight / 2,
                     kPillWidth, kPillHeight);
    QPainterPath pillPath;
    pillPath.addRoundedRect(QRectF(pill), kPillHeight / 2.0, kPillHeight / 2.0);
    painter->fillPath(pillPath, theme.scheme.primary);
    painter->setPen(theme.scheme.onPrimary);
    painter->setFont(theme.font(13, 600));
    painter->drawText(pill, Qt::AlignCenter, QStringLiteral("Ekle"));

    // The text stops one padding short of the pill. In a row 300 wide starting at 0, the pill
    // starts at 223, so the text starts at 12 and is 223 - 24 = 199 wide.
    const QRect text(row.left() + kPadding, row.top() + 8, pill.left() - 2 * kPadding - row.left(),
                     row.height() - 16);
    TilePainter::pinnedTexts(painter, text, index.data().toString(), theme.font(14, 500),
                             index.siblingAtColumn(1).data().toString());
    painter->restore();
}
