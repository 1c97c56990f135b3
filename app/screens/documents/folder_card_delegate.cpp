/*
 * Paints one folder of the grid as a tile and tells the view how large its cell is. The sizes
 * narrow step by step: the cell gives the card, the card gives the inner area, and the icon takes
 * its left end while the text takes what remains. Name and count come from the index through
 * roles, so the delegate keeps no state of its own beyond its parent, which sizeHint asks for the
 * cell size.
 */
#include "screens/documents/folder_card_delegate.h"

#include <QListView>
#include <QPainter>

#include <algorithm>

#include "screens/documents/folder_grid_model.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/tile_painter.h"
#include "widgets/elided_lines.h"

void FolderCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    // Half the gap comes off each side, so two touching cells leave 6 + 6 = 12 between their
    // cards.
    const QRect card = option.rect.adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
    painter->save();
    TilePainter::cardGround(painter, card);

    // A compact tile: the icon at the left, the name (two lines at most) and the count beside.
    const QRect inner = card.adjusted(14, 12, -14, -12);
    constexpr int kAvatar = 40;
    const QRect avatar(inner.left(), inner.top() + (inner.height() - kAvatar) / 2, kAvatar,
                       kAvatar);
    TilePainter::tintedLead(painter, avatar, QStringLiteral("category"), theme.scheme.primary, 22,
                            0.14);

    const QFont nameFont = theme.font(14, 700);
    const QFont countFont = theme.font(12);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics countMetrics(countFont);
    const int textLeft = avatar.right() + 12;
    // In a cell 200 wide the card has 188, the inner area 160 and the text 108. The floor of 0
    // keeps a very narrow cell from giving a negative width.
    const int textWidth = std::max(0, inner.right() - textLeft);
    const QStringList lines =
        elidedLines(index.data(Qt::DisplayRole).toString(), nameFont, textWidth, 2);
    const int textHeight = int(lines.size()) * nameMetrics.height() + 2 + countMetrics.height();
    // The block is centred by the lines really needed, so a name of one line sits lower than one
    // of two. Text taller than the tile starts at the top edge instead of above it.
    int y = inner.top() + std::max(0, (inner.height() - textHeight) / 2);
    painter->setFont(nameFont);
    painter->setPen(theme.scheme.onSurface);
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth, nameMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        y += nameMetrics.height();
    }
    painter->setFont(countFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(QRect(textLeft, y + 2, textWidth, countMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      TurkishFormat::formatCount(index.data(FolderGridModel::CountRole).toInt()) +
                          QStringLiteral(" belge"));
    painter->restore();
}

QSize FolderCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The view is found through the parent, so the delegate must be created with the list view as
    // its parent to follow its grid. Otherwise the cell is a square of the offered width.
    if (const auto* view = qobject_cast<const QListView*>(parent());
        view && view->gridSize().isValid()) {
        return view->gridSize();
    }
    return {option.rect.width(), option.rect.width()};
}
