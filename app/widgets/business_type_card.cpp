/*
 * Turns a checkable QAbstractButton into a painted card: the base class keeps the checked state
 * and handles clicks, and paintEvent draws everything from that state. heightForWidth and
 * paintEvent both take the description's column from textRect, so the height asked for and the
 * text drawn wrap at the same width. Fonts and colours are read from the current theme on each
 * call.
 */
#include "widgets/business_type_card.h"

#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kPadding = 14;
constexpr int kMark = 24;
constexpr int kSpacing = 12;
constexpr int kLineGap = 4;

}  // namespace

BusinessTypeCard::BusinessTypeCard(BusinessType type, QWidget* parent)
    : QAbstractButton(parent), m_type(type)
{
    setObjectName(QStringLiteral("typeCard_%1").arg(BusinessTypes::name(type)));
    setCheckable(true);
    // Among sibling cards under one parent, checking one unchecks the others.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setText(BusinessTypes::label(type));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QRect BusinessTypeCard::textRect(int width) const
{
    const int left = kPadding + kMark + kSpacing;
    // A 360 px card gives the text 360 - 50 - 14 = 296 px; the height of 10000 only leaves wrapped
    // text room to grow.
    return QRect(left, kPadding, std::max(1, width - left - kPadding), 10000);
}

int BusinessTypeCard::heightForWidth(int width) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect box = textRect(width);
    const QFontMetrics title(theme.font(15, 700));
    const QFontMetrics body(theme.font(13));
    const int bodyHeight =
        body.boundingRect(box, Qt::TextWordWrap, BusinessTypes::description(m_type)).height();
    // The taller of mark and text counts, so a card is never lower than 24 + 28 = 52.
    return std::max(kMark, title.height() + kLineGap + bodyHeight) + 2 * kPadding;
}

QSize BusinessTypeCard::sizeHint() const
{
    const int width = std::max(360, this->width());
    return {width, heightForWidth(width)};
}

void BusinessTypeCard::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& scheme = theme.scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    const qreal edge = chosen ? 2.0 : 1.0;
    // A pen straddles its path, so the box shrinks by half the border to keep the whole stroke
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    const QColor fill = chosen ? withAlpha(scheme.primaryContainer, 0.5) : theme.cardBackground;
    painter.setPen(QPen(chosen ? scheme.primary : scheme.outline, edge));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);

    const QFontMetrics titleMetrics(theme.font(15, 700));
    const QString mark =
        chosen ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked");
    // The mark is centred on the title's line, not on the card.
    painter.drawPixmap(
        kPadding, kPadding + (titleMetrics.height() - kMark) / 2,
        MaterialIcons::pixmap(mark, chosen ? scheme.primary : scheme.outline, kMark));

    const QRect text = textRect(width());
    painter.setPen(scheme.onSurface);
    painter.setFont(theme.font(15, 700));
    painter.drawText(QRect(text.left(), text.top(), text.width(), titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, BusinessTypes::label(m_type));
    painter.setPen(scheme.onSurfaceVariant);
    painter.setFont(theme.font(13));
    painter.drawText(text.adjusted(0, titleMetrics.height() + kLineGap, 0, 0),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     BusinessTypes::description(m_type));
}
