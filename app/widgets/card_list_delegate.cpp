/*
 * Paints one card from the model's roles and turns a left release on its end control into
 * trailingClicked. paint works from the right edge inwards: the end control first, then the action
 * text, and the title and subtitle get what is left. trailingRect is shared by paint and
 * editorEvent, so the area that answers a click is the one the control is drawn in. The item's
 * enabled flag decides both the dimmed look and whether a release is handled here.
 */
#include "widgets/card_list_delegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/card_list_model.h"

namespace {

constexpr int kPadding = 16;
constexpr int kIconSize = 26;
constexpr int kMarkSize = 22;
constexpr int kSpinnerSize = 18;
// A disabled control is drawn at this share of its colour, as Material's disabled state.
constexpr double kDisabledOpacity = 0.38;

// Menu takes the default branch; paint handles Spinner and None itself and never asks for their
// mark.
QString markFor(CardListModel::Trailing trailing)
{
    switch (trailing) {
    case CardListModel::Trailing::Delete:
        return QStringLiteral("delete_outline");
    case CardListModel::Trailing::Chevron:
        return QStringLiteral("chevron_right");
    default:
        return QStringLiteral("more_vert");
    }
}

}  // namespace

CardListDelegate::CardListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect CardListDelegate::trailingRect(const QRect& cardRect)
{
    // QRect::right() is the last pixel inside, hence the + 1. For a card 400 wide at x = 0 the
    // control starts at 399 - 8 - 40 + 1 = 352 and ends at 391, which leaves 8 px to the edge.
    return {cardRect.right() - kPadding / 2 - kTrailingSize + 1,
            cardRect.center().y() - kTrailingSize / 2, kTrailingSize, kTrailingSize};
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height does not depend on the index, which the list's uniform item sizes rely on.
    return {option.rect.width(), kCardHeight};
}

void CardListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
    const QRect card = option.rect;
    // The view passes the same painter from card to card, so pen, font and hints are put back at
    // the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(theme.cardBorder.outerPath(QRectF(card)), theme.cardBackground);
    theme.cardBorder.paint(*painter, QRectF(card));

    const QRect icon(card.left() + kPadding, card.center().y() - kIconSize / 2, kIconSize,
                     kIconSize);
    // An unset colour arrives as an invalid variant and falls back to the theme's primary.
    const QVariant iconColor = index.data(CardListModel::IconColorRole);
    painter->drawPixmap(icon, MaterialIcons::pixmap(index.data(CardListModel::IconRole).toString(),
                                                    iconColor.isValid() ? iconColor.value<QColor>()
                                                                        : theme.scheme.primary,
                                                    kIconSize));

    const auto kind =
        static_cast<CardListModel::Trailing>(index.data(CardListModel::TrailingRole).toInt());
    // Without an end control an empty rectangle stands in, so the text can run on: in a 400 px
    // card it ends at 391 - 8 = 383 instead of 352 - 8 = 344.
    const QRect trailing = kind == CardListModel::Trailing::None
                               ? QRect(card.right() - kPadding / 2, card.top(), 0, card.height())
                               : trailingRect(card);
    int textRight = trailing.left() - 8;
    const QString action = index.data(CardListModel::ActionRole).toString();
    if (!action.isEmpty()) {
        const QFont actionFont = theme.font(14, 600);
        // The 16 px are 8 on each side of the text; a label 40 px wide takes 56 and moves the end
        // of the title 64 px to the left.
        const int actionWidth = QFontMetrics(actionFont).horizontalAdvance(action) + 16;
        const QRect actionRect(textRight - actionWidth, card.center().y() - 16, actionWidth, 32);
        painter->setFont(actionFont);
        painter->setPen(enabled ? theme.scheme.primary
                                : withAlpha(theme.scheme.primary, kDisabledOpacity));
        painter->drawText(actionRect, Qt::AlignCenter, action);
        textRight = actionRect.left() - 8;
    }
    const int textLeft = icon.right() + kPadding;
    const QRect text(textLeft, card.top() + 12, textRight - textLeft, card.height() - 24);
    QFont titleFont = theme.font(15, 600);
    painter->setFont(titleFont);
    painter->setPen(theme.scheme.onSurface);
    const QFontMetrics titleMetrics(titleFont);
    // Cut to the width left over after the end control and the action, so a long title never runs
    // under them.
    const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                  Qt::ElideRight, text.width());
    const QString subtitle = index.data(CardListModel::SubtitleRole).toString();
    // A card without a subtitle centres its title.
    painter->drawText(text, Qt::AlignLeft | (subtitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop),
                      title);
    if (!subtitle.isEmpty()) {
        const QFont subtitleFont = theme.font(12);
        painter->setFont(subtitleFont);
        painter->setPen(theme.scheme.onSurfaceVariant);
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignBottom,
            QFontMetrics(subtitleFont).elidedText(subtitle, Qt::ElideRight, text.width()));
    }

    if (kind == CardListModel::Trailing::None) {
        // Nothing at the end.
    } else if (kind == CardListModel::Trailing::Spinner) {
        QPen pen(theme.scheme.primary, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        const QRectF arc(trailing.center().x() - kSpinnerSize / 2.0,
                         trailing.center().y() - kSpinnerSize / 2.0, kSpinnerSize, kSpinnerSize);
        // Starts at twelve o'clock and goes three quarters round counter-clockwise, ending at
        // three o'clock. Both angles are constants, so a repaint draws the same arc.
        painter->drawArc(arc, 90 * 16, 270 * 16);
    } else {
        const QColor color = enabled ? theme.scheme.onSurfaceVariant
                                     : withAlpha(theme.scheme.onSurfaceVariant, kDisabledOpacity);
        const QRect mark(trailing.center().x() - kMarkSize / 2,
                         trailing.center().y() - kMarkSize / 2, kMarkSize, kMarkSize);
        painter->drawPixmap(mark, MaterialIcons::pixmap(markFor(kind), color, kMarkSize));
    }
    painter->restore();
}

bool CardListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Everything but a release on an enabled card keeps the base class's handling.
    if (event->type() != QEvent::MouseButtonRelease || !index.flags().testFlag(Qt::ItemIsEnabled)) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto kind =
        static_cast<CardListModel::Trailing>(index.data(CardListModel::TrailingRole).toInt());
    // A chevron is left out here although it is drawn in the same place, so a click on it stays an
    // ordinary click on the card.
    if (mouse->button() != Qt::LeftButton || kind == CardListModel::Trailing::Spinner ||
        kind == CardListModel::Trailing::None || kind == CardListModel::Trailing::Chevron ||
        !trailingRect(option.rect).contains(mouse->position().toPoint())) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    emit trailingClicked(index, mouse->globalPosition().toPoint());
    // Marks the event as handled; the view still emits clicked() afterwards, which CardListView
    // has to sort out.
    return true;
}
