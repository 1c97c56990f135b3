/*
 * Paints a row of equally wide items, each a badge with an icon above a label, and reports which
 * one was clicked. itemRect is the one source of the geometry: painting and click handling both
 * use it, so what is drawn and what reacts always agree. The bar does not change its own selection
 * on a click; it emits tapped, and the highlight moves when the owner calls setItems with a new
 * index.
 */
#include "screens/shell/orvo_nav_bar.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "theme/cut_corner_clipper.h"
#include "theme/material_icons.h"
#include "widgets/edged_ground.h"

namespace {

constexpr int kSelectedBadge = 34;
constexpr int kBadge = 26;
constexpr int kLabelGap = 5;

// Black at 22 % laid over the colour.
QColor darkened(const QColor& color)
{
    constexpr double kShade = 0.22;
    // Mixing with black scales each channel by 0.78, so a value of 200 becomes 156. The alpha is
    // not carried over: the result is opaque.
    return QColor::fromRgbF(float(color.redF() * (1 - kShade)),
                            float(color.greenF() * (1 - kShade)),
                            float(color.blueF() * (1 - kShade)));
}

}  // namespace

OrvoNavBar::OrvoNavBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orvoNavBar"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
}

// Replaces the items and the selection together and repaints. The index is only compared while
// painting, so one that matches no item, such as -1, highlights nothing.
void OrvoNavBar::setItems(const QList<OrvoNavItem>& items, int selectedIndex)
{
    m_items = items;
    m_selected = selectedIndex;
    update();
}

QRect OrvoNavBar::itemRect(int index) const
{
    if (m_items.isEmpty()) {
        return {};
    }
    const int count = int(m_items.size());
    // Both edges are worked out from the full width, so rounding leaves neither gaps nor overlaps:
    // 362 px for five items gives edges at 0, 72, 144, 217, 289 and 362.
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return {left, 0, right - left, height()};
}

// The place of the release decides, wherever the press was; a release outside the bar hits no item
// and is ignored.
void OrvoNavBar::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (itemRect(i).contains(event->position().toPoint())) {
            emit tapped(i);
            return;
        }
    }
}

void OrvoNavBar::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = AppTheme::current().scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintEdgedGround(painter, rect(), scheme.surface, Qt::TopEdge, withAlpha(scheme.outline, 0.6));
    for (int i = 0; i < m_items.size(); ++i) {
        paintItem(painter, i);
    }
}

void OrvoNavBar::paintItem(QPainter& painter, int index) const
{
    const AppThemeData& theme = AppTheme::current();
    const OrvoNavItem& item = m_items.at(index);
    const bool selected = index == m_selected;
    const QRect area = itemRect(index);
    const int badge = selected ? kSelectedBadge : kBadge;
    const QFont labelFont = selected ? theme.font(12, 700) : theme.font(11, 500);
    const int labelHeight = QFontMetrics(labelFont).height();
    // Badge, gap and label are centred as one block: with a 15 px label, a selected item starts at
    // (66 - 34 - 5 - 15) / 2 = 6.
    const int top = area.top() + (area.height() - badge - kLabelGap - labelHeight) / 2;
    const QRectF badgeRect(area.center().x() - badge / 2.0, top, badge, badge);

    const CutCornerClipper clipper = selected ? CutCornerClipper(11, 7) : CutCornerClipper(13, 0);
    const QPainterPath shape = clipper.clip(badgeRect.size()).translated(badgeRect.topLeft());
    if (selected) {
        // A soft shadow of the item colour under the badge.
        for (int step = 3; step >= 1; --step) {
            // Painted from the farthest and faintest layer to the nearest: offsets 6, 5 and 4 px
            // with alphas of about 0.04, 0.07 and 0.13, so the shadow fades downwards.
            painter.fillPath(shape.translated(0, 3 + step),
                             withAlpha(item.color, 0.4 / (3.0 * step)));
        }
        QLinearGradient gradient(badgeRect.topLeft(), badgeRect.bottomRight());
        gradient.setColorAt(0, item.color);
        gradient.setColorAt(1, darkened(item.color));
        painter.fillPath(shape, gradient);
    } else {
        painter.fillPath(shape, withAlpha(item.color, 0.12));
    }
    const int icon = selected ? 18 : 15;
    painter.drawPixmap(
        QRectF(badgeRect.center().x() - icon / 2.0, badgeRect.center().y() - icon / 2.0, icon, icon)
            .toRect(),
        MaterialIcons::pixmap(selected ? item.filledIcon : item.outlinedIcon,
                              selected ? QColor(Qt::white) : item.color, icon));
    painter.setFont(labelFont);
    // An alpha of 115 out of 255 makes the unselected label black at about 45 %.
    painter.setPen(selected ? item.color : QColor(0, 0, 0, 115));
    // The label spans the whole item, not just the badge, so a text wider than the badge still has
    // room and stays centred.
    const QRect label(area.left(), int(badgeRect.bottom()) + kLabelGap, area.width(), labelHeight);
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, item.label);
}
