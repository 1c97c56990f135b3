/*
 * Paints a whole module tile in one paintEvent, without child widgets: ground, icon box with
 * shadow, label, then the badge. The sizes follow from the tile's shorter side through iconBoxSide
 * and labelPointSize, so the tile scales with the grid that sets its geometry. The setters only
 * store state and ask for a repaint.
 */
#include "screens/dashboard/module_tile.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

#include "screens/dashboard/dashboard_card.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_clipper.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/pill_badge.h"
#include "widgets/tile_painter.h"

namespace {
constexpr int kBadgeInset = 8;
}  // namespace

ModuleTile::ModuleTile(const QColor& color, const QString& symbol, const QString& label,
                       QWidget* parent)
    : TapCard(parent), m_color(color), m_symbol(symbol), m_label(label)
{
    setObjectName(QStringLiteral("moduleTile"));
    // The label is painted rather than held in a child widget, so assistive tools need it as the
    // accessible name.
    setAccessibleName(label);
}

void ModuleTile::setLocked(bool locked)
{
    m_locked = locked;
    update();
}

void ModuleTile::setCount(int count)
{
    m_count = count;
    update();
}

double ModuleTile::iconBoxSide(double side)
{
    // A side of 160 gives 64. Below 115 the box stays at 46, above 210 at 84.
    return std::clamp(0.4 * side, 46.0, 84.0);
}

double ModuleTile::labelPointSize(double side)
{
    return std::clamp(0.088 * side, 12.5, 16.0);
}

QString ModuleTile::badgeText() const
{
    // A lock hides the count, in the same order of precedence as in paintEvent; the stored count
    // stays and shows again after unlocking.
    return m_locked || m_count <= 0 ? QString() : TurkishFormat::formatCount(m_count);
}

void ModuleTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().base());
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 14, 14);

    const double s = std::min(width(), height());
    const double b = iconBoxSide(s);
    const QFont labelFont = DashboardCard::sized(font(), labelPointSize(s), QFont::DemiBold);
    const double labelHeight = QFontMetricsF(labelFont).height();
    // Box, gap and one label line are centred together. A second line isn't counted, so it runs on
    // below without moving the box.
    const double contentHeight = b + 0.19 * b + labelHeight;
    const QRectF box((width() - b) / 2, (height() - contentHeight) / 2, b, b);

    // The box's shadow, then the box: the colour darkening towards the bottom right.
    painter.setBrush(withAlpha(m_color, 0.38 / 3));
    const QPainterPath clip = CutCornerClipper(0.31 * b, 0.17 * b).clip(box.size());
    // Three faint copies, shifted down by 1.6, 3.2 and 4.8 pixels, build up a soft edge without a
    // blur effect. They must come before the box, which covers their upper part.
    for (int i = 1; i <= 3; ++i) {
        painter.drawPath(clip.translated(box.topLeft() + QPointF(0, 1.6 * i)));
    }
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(1, QColor(int(m_color.red() * 0.76), int(m_color.green() * 0.76),
                                  int(m_color.blue() * 0.76)));
    painter.setBrush(gradient);
    painter.drawPath(clip.translated(box.topLeft()));
    // Cut to whole pixels for the pixmap request, while the position keeps its fractions so the
    // symbol stays centred.
    const int symbol = int(0.5 * b);
    painter.drawPixmap(QPointF(box.center().x() - symbol / 2.0, box.center().y() - symbol / 2.0),
                       MaterialIcons::pixmap(m_symbol, Qt::white, symbol));

    painter.setFont(labelFont);
    painter.setPen(palette().text().color());
    // A long label takes a second line rather than being cut.
    painter.drawText(QRectF(4, box.bottom() + 0.19 * b, width() - 8, 2 * labelHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);

    if (m_locked) {
        // The 11-pixel padlock sits in the middle of the 20-pixel dot: (20 − 11) / 2 = 4.5.
        const QRectF badge(width() - kBadgeInset - 20, kBadgeInset, 20, 20);
        TilePainter::dot(&painter, badge, QColor(0, 0, 0, 222));
        painter.drawPixmap(badge.topLeft() + QPointF(4.5, 4.5),
                           MaterialIcons::pixmap(QStringLiteral("lock"), Qt::white, 11));
    } else if (m_count > 0) {
        const QFont countFont = DashboardCard::sized(font(), 11, QFont::Bold);
        const QString text = badgeText();
        // The minimum equals the badge's height, so a short number gets a badge as wide as it is
        // high; longer ones widen it to the left, the right edge staying at the inset.
        const double w = std::max(18.0, QFontMetricsF(countFont).horizontalAdvance(text) + 8);
        paintPillBadge(&painter, QRectF(width() - kBadgeInset - w, kBadgeInset, w, 18), text,
                       QColor(0xE5, 0x39, 0x35), Qt::white, countFont);
    }
}
