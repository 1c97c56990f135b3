/*
 * Turns a maintenance entry into a painted card and into the texts that describe it. The static
 * subtitle and amount builders need no delegate object, so the vehicle page's model columns use
 * them too and both show the same wording. Painting works from the right edge inwards: the money
 * is measured and drawn first, and the title and subtitle are elided to the width that is left.
 */
#include "screens/filo/bakim_card_delegate.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

#include "models/arac_bakim.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/joined_parts.h"
#include "utils/turkish_format.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kSpanner = 22;

// The Turkish decimal form without needless zeros: 12.500 and 12.500,5.
QString kilometres(double km)
{
    // Rounds to three decimals, so 12.3456 becomes 12346 / 1000 and shows as 12,346; the shortest
    // form then adds no trailing zeros.
    return TurkishFormat::locale().toString(std::round(km * 1000) / 1000, 'f',
                                            QLocale::FloatingPointShortest);
}

}  // namespace

BakimCardDelegate::BakimCardDelegate(BakimAt bakimAt, QObject* parent)
    : QStyledItemDelegate(parent), m_bakimAt(std::move(bakimAt))
{}

QString BakimCardDelegate::subtitle(const AracBakim& bakim)
{
    // Tests whether a reading exists, not its size, so a stored 0 still shows as "0 km".
    const QString km = bakim.km ? kilometres(*bakim.km) + QStringLiteral(" km") : QString();
    return joinPresent({TurkishFormat::formatShortDateMs(bakim.date), km, bakim.note},
                       QStringLiteral("  ·  "));
}

QString BakimCardDelegate::amount(const AracBakim& bakim)
{
    return bakim.cost > 0 ? TurkishFormat::formatMoney(bakim.cost) : QString();
}

QSize BakimCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The card's height plus a gap above and below. VehicleScreen::showLog reckons its own height
    // per row from kCardHeight, so the two must change together.
    return {option.rect.width(), kCardHeight + 2 * TilePainter::kGap};
}

void BakimCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const AracBakim* found = m_bakimAt(index);
    if (!found) {
        return;
    }
    const AracBakim& bakim = *found;
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;

    painter->save();
    // The card the keyboard is on is lit as the one under the mouse.
    QStyleOptionViewItem lit = option;
    // The option is const, so the hover flag goes onto the copy, and only the ground is drawn from
    // it.
    if (option.state & QStyle::State_HasFocus) {
        lit.state |= QStyle::State_MouseOver;
    }
    const QRectF card = TilePainter::ground(painter, lit);

    const QPointF spannerAt(card.left() + TilePainter::kPadding,
                            card.center().y() - kSpanner / 2.0);
    painter->drawPixmap(spannerAt, MaterialIcons::pixmap(QStringLiteral("build"),
                                                         scheme.onSurfaceVariant, kSpanner));

    qreal textRight = card.right() - TilePainter::kPadding;
    const QString money = amount(bakim);
    if (!money.isEmpty()) {
        const QFont moneyFont = theme.font(14, 600);
        const QFontMetrics moneyMetrics(moneyFont);
        const qreal width = moneyMetrics.horizontalAdvance(money);
        painter->setFont(moneyFont);
        painter->setPen(scheme.onSurface);
        painter->drawText(QRectF(textRight - width, card.top(), width, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, money);
        textRight -= width + 12;
    }

    const qreal textLeft = spannerAt.x() + kSpanner + 14;
    const qreal textWidth = textRight - textLeft;
    const QFont titleFont = theme.font(15, 600);
    const QFontMetrics titleMetrics(titleFont);
    drawElidedText(painter, QRectF(textLeft, card.top() + 10, textWidth, titleMetrics.height()),
                   bakim.type, titleFont, scheme.onSurface);
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics metrics(subtitleFont);
    drawElidedText(
        painter,
        QRectF(textLeft, card.top() + 12 + titleMetrics.height(), textWidth, metrics.height()),
        subtitle(bakim), subtitleFont, scheme.onSurfaceVariant);
    painter->restore();
}
