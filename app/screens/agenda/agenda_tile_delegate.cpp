/*
 * Draws the agenda's rows and tells the view how tall they are. sizeHint and paint both branch on
 * the row's kind and read what they need through the model's roles, so the delegate keeps no state
 * of its own. The heights given by sizeHint and the places used by paintTile rest on the same
 * constants and the same test of the person's name; changing one side alone would make content
 * overlap or leave a hole. leadingRect also serves the list's tap test, which ties the drawn done
 * icon to the area that reacts.
 */
#include "screens/agenda/agenda_tile_delegate.h"

#include <QPainter>

#include "engine/agenda_board.h"
#include "screens/agenda/agenda_list_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/pill_badge.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kPadding = 14;
constexpr int kLeadingSize = 40;
constexpr int kLeadingIconSize = 26;
constexpr int kTrailingIconSize = 20;
constexpr int kBadgeHeight = 20;
constexpr int kDotSize = 8;
constexpr int kChipDotInset = 8;
constexpr int kChipGap = 5;
constexpr int kChipEndInset = 8;
constexpr double kBadgeOpacity = 0.15;

using RowKind = AgendaListModel::RowKind;

// A row without the role would read as 0, which is groupHeader.
RowKind kindOf(const QModelIndex& index)
{
    return RowKind(index.data(AgendaListModel::RowKindRole).toInt());
}

// Measures with the painter's present font, so set the font before calling. Line breaks, as a note
// may hold, become spaces so that the text stays on one line before it is cut with an ellipsis.
void drawLine(QPainter* painter, const QRect& rect, const QString& text)
{
    const QFontMetrics metrics(painter->font());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrics.elidedText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                         Qt::ElideRight, rect.width()));
}

}  // namespace

AgendaTileDelegate::AgendaTileDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Uses just the left and top of the rectangle. The list passes the whole row and paintTile the
// card without its gap below, yet both get the same box.
QRect AgendaTileDelegate::leadingRect(const QRect& rowRect)
{
    return {rowRect.left() + kPadding - 6, rowRect.top() + (kTaskHeight - kLeadingSize) / 2,
            kLeadingSize, kLeadingSize};
}

// Tiles add kGap, which paint takes off again; headings have their spacing within their own
// height. A task's height depends on whether it has a person to show, so a change of names needs
// the rows measured again, which the model's reset brings about.
QSize AgendaTileDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    int height = kThreeLineHeight;
    switch (kindOf(index)) {
    case RowKind::groupHeader:
        return {option.rect.width(), kHeaderHeight};
    case RowKind::completedHeader:
        return {option.rect.width(), kCompletedHeaderHeight};
    case RowKind::completedTask:
    case RowKind::entry:
        if (AgendaBoard::Kind(index.data(AgendaListModel::EntryKindRole).toInt()) ==
            AgendaBoard::Kind::task) {
            height = kTaskHeight;
            if (!index.data(AgendaListModel::PersonNameRole).toString().isEmpty()) {
                height += kChipRowHeight;
            }
        }
        break;
    }
    return {option.rect.width(), height + kGap};
}

void AgendaTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    // The painter is shared between rows: without save and restore, a font, pen or brush set for
    // one would leak into the next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (kindOf(index)) {
    case RowKind::groupHeader:
        paintHeader(painter, option.rect, index);
        break;
    case RowKind::completedHeader:
        paintCompletedHeader(painter, option.rect, index);
        break;
    case RowKind::entry:
    case RowKind::completedTask:
        paintTile(painter, option.rect.adjusted(0, 0, 0, -kGap), index);
        break;
    }
    painter->restore();
}

void AgendaTileDelegate::paintHeader(QPainter* painter, const QRect& rect,
                                     const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const auto group = AgendaBoard::Group(index.data(AgendaListModel::GroupRole).toInt());
    QColor ink = theme.scheme.onSurface;
    QColor badge = Shade::grey500;
    if (group == AgendaBoard::Group::gecikmis) {
        ink = Shade::red700;
        badge = Shade::red700;
    } else if (group == AgendaBoard::Group::bugun) {
        ink = theme.scheme.primary;
        badge = theme.scheme.primary;
    }
    const QFont titleFont = theme.font(15, 700);
    const QFontMetrics titleMetrics(titleFont);
    const QString title = index.data(Qt::DisplayRole).toString();
    // This is the top edge of the title's box, not a font baseline; the text is centred in the
    // box.
    const int baseline = rect.top() + 14;
    const QRect titleRect(rect.left() + 4, baseline, titleMetrics.horizontalAdvance(title),
                          titleMetrics.height());
    painter->setFont(titleFont);
    painter->setPen(ink);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);

    const QFont badgeFont = theme.font(11, 700);
    const QString count = QString::number(index.data(AgendaListModel::CountRole).toInt());
    // The pill is never narrower than it is high, so a short count gets a circle: a 5 pixel text
    // gives max(20, 19) = 20, a 16 pixel one gives 30.
    const int badgeWidth =
        std::max(kBadgeHeight, QFontMetrics(badgeFont).horizontalAdvance(count) + 14);
    // The + 1 makes up for QRect rounding the centre of an even height down: a 20 high pill
    // starting 9 above the title's centre has its own centre on the same pixel.
    const QRect pill(titleRect.right() + 10, titleRect.center().y() - kBadgeHeight / 2 + 1,
                     badgeWidth, kBadgeHeight);
    paintPillBadge(painter, pill, count, withAlpha(badge, kBadgeOpacity),
                   group == AgendaBoard::Group::gecikmis || group == AgendaBoard::Group::bugun
                       ? badge
                       : theme.scheme.onSurfaceVariant,
                   badgeFont);
}

void AgendaTileDelegate::paintCompletedHeader(QPainter* painter, const QRect& rect,
                                              const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QFont font = theme.font(14, 600);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(font);
    // Starts 12 below the row's top and is 20 shorter than the row, which leaves 8 free
    // underneath.
    const QRect textRect(rect.left() + 4, rect.top() + 12, metrics.horizontalAdvance(text),
                         rect.height() - 20);
    painter->setFont(font);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    const bool open = index.data(AgendaListModel::OpenRole).toBool();
    const int arrow = 22;
    // The arrow tells what a tap will do: it points up to fold an open section and down to unfold
    // a closed one.
    painter->drawPixmap(
        textRect.right() + 6, textRect.center().y() - arrow / 2,
        MaterialIcons::pixmap(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                              theme.scheme.onSurfaceVariant, arrow));
}

void AgendaTileDelegate::paintTile(QPainter* painter, const QRect& card,
                                   const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const bool task = AgendaBoard::Kind(index.data(AgendaListModel::EntryKindRole).toInt()) ==
                      AgendaBoard::Kind::task;
    // Documents and requests have no DoneRole; the empty value reads as false, so their titles are
    // not struck out.
    const bool done = index.data(AgendaListModel::DoneRole).toBool();
    TilePainter::cardGround(painter, QRectF(card));

    const QString iconName = index.data(AgendaListModel::IconRole).toString();
    const QColor iconColor = index.data(AgendaListModel::IconColorRole).value<QColor>();
    // Icons and text are centred in this band rather than in the card, so a task with a person
    // chip below keeps them at the same height as a task without one.
    const int topBand = task ? kTaskHeight : kThreeLineHeight;
    QRect leading =
        task ? leadingRect(card)
             : QRect(card.left() + kPadding - 6, card.top() + (topBand - kLeadingSize) / 2,
                     kLeadingSize, kLeadingSize);
    // Centres the 26 pixel icon in its 40 pixel box, 7 on each side; the box stays larger to give
    // the tap more room.
    const int inset = (kLeadingSize - kLeadingIconSize) / 2;
    painter->drawPixmap(leading.adjusted(inset, inset, -inset, -inset),
                        MaterialIcons::pixmap(iconName, iconColor, kLeadingIconSize));

    // The end mark: the bell of a task's reminder, the chevron of what opens elsewhere.
    QRect trailing(card.right() - kPadding - kTrailingIconSize,
                   card.top() + (topBand - kTrailingIconSize) / 2, kTrailingIconSize,
                   kTrailingIconSize);
    if (!task) {
        painter->drawPixmap(
            trailing, MaterialIcons::pixmap(QStringLiteral("chevron_right"),
                                            theme.scheme.onSurfaceVariant, kTrailingIconSize));
    } else if (index.data(AgendaListModel::BellRole).toBool()) {
        painter->drawPixmap(
            trailing, MaterialIcons::pixmap(QStringLiteral("notifications"), theme.scheme.primary,
                                            kTrailingIconSize));
    }

    const int textLeft = leading.right() + 10;
    // Room for the end mark is kept even when a task has no bell, so titles end at the same place
    // from tile to tile.
    const int textWidth = trailing.left() - 8 - textLeft;
    QFont titleFont = theme.font(15, 600);
    titleFont.setStrikeOut(done);
    const QFontMetrics titleMetrics(titleFont);
    const QFont lineFont = theme.font(12);
    const QFontMetrics lineMetrics(lineFont);
    const int lines = task ? 1 : 2;
    // The height of title and lines together, with 2 pixels before each line. With a 20 high title
    // and 15 high lines, a task needs 37 and the other tiles 54.
    const int block = titleMetrics.height() + lines * (lineMetrics.height() + 2);
    int top = card.top() + (topBand - block) / 2;
    painter->setFont(titleFont);
    painter->setPen(done ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface);
    drawLine(painter, QRect(textLeft, top, textWidth, titleMetrics.height()),
             index.data(Qt::DisplayRole).toString());
    top += titleMetrics.height() + 2;
    painter->setFont(lineFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    drawLine(painter, QRect(textLeft, top, textWidth, lineMetrics.height()),
             index.data(AgendaListModel::SecondLineRole).toString());
    if (!task) {
        top += lineMetrics.height() + 2;
        drawLine(painter, QRect(textLeft, top, textWidth, lineMetrics.height()),
                 index.data(AgendaListModel::ThirdLineRole).toString());
        return;
    }

    const QString person = index.data(AgendaListModel::PersonNameRole).toString();
    // The same test as in sizeHint, which added kChipRowHeight only for a named person; drawing a
    // chip without it would run out of the card.
    if (person.isEmpty()) {
        return;
    }
    const QFont chipFont = theme.font(11, 500);
    const QFontMetrics chipMetrics(chipFont);
    const int chipHeight = kChipRowHeight - 6;
    // Dot inset, dot, gap, the name and the end inset; a pixel spare against rounding.
    const int chipWidth =
        std::min(textWidth, kChipDotInset + kDotSize + kChipGap +
                                chipMetrics.horizontalAdvance(person) + kChipEndInset + 2);
    // Begins 6 pixels inside the task band and is 6 lower than the chip row, which leaves 12 free
    // above the card's bottom edge.
    const QRect chip(textLeft, card.top() + kTaskHeight - 6, chipWidth, chipHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.scheme.surfaceContainerHigh);
    painter->drawRoundedRect(chip, chipHeight / 2.0, chipHeight / 2.0);
    TilePainter::dot(
        painter, QRect(chip.left() + 8, chip.center().y() - kDotSize / 2 + 1, kDotSize, kDotSize),
        index.data(AgendaListModel::PersonColorRole).value<QColor>());
    // Skips the dot and the gaps around it on the left, 21 pixels in all, and the end inset on the
    // right.
    const QRect nameRect = chip.adjusted(kChipDotInset + kDotSize + kChipGap, 0, -kChipEndInset, 0);
    drawElidedText(painter, nameRect, person, chipFont, theme.scheme.onSurface);
}
