/*
 * Draws a round button in the lower left corner of its host and opens the help centre when
 * clicked. An event filter on the host places it again after a resize or an added child, which
 * keeps it in its corner and above its siblings.
 */
#include "screens/help/help_center_button.h"

#include <QEvent>
#include <QPainter>

#include "screens/help/help_center_sheet.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/tile_painter.h"

HelpCenterButton::HelpCenterButton(QWidget* host) : QPushButton(host)
{
    setObjectName(QStringLiteral("helpCenterButton"));
    setToolTip(QStringLiteral("Yardım"));
    setAccessibleName(QStringLiteral("Yardım"));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves, which the darker shade in
    // paintEvent() needs.
    setAttribute(Qt::WA_Hover);
    setFixedSize(kSize, kSize);
    // The host is also the parent whose height place() reads, so it must not be null.
    host->installEventFilter(this);
    place();
    connect(this, &QPushButton::clicked, this, [this] { HelpCenterSheet::showOver(this); });
}

bool HelpCenterButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        place();
    }
    return QPushButton::eventFilter(watched, event);
}

void HelpCenterButton::place()
{
    // In a host 600 pixels high the top edge lands at 536: 600 less the margin of 16 and the
    // height of 48.
    move(kMargin, parentWidget()->height() - kMargin - height());
    // Content added to the host later must not cover the button.
    raise();
}

void HelpCenterButton::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = theme.scheme.secondaryContainer;
    if (isDown() || underMouse()) {
        fill = fill.darker(108);
    }
    // The translucent shadow is drawn first and reaches 2 pixels lower than the fill, so a thin
    // rim of it stays visible below.
    TilePainter::dot(&painter, QRectF(rect()).adjusted(1, 2, -1, 0), QColor(0, 0, 0, 40));
    TilePainter::dot(&painter, QRectF(rect()).adjusted(1, 1, -1, -2), fill);
    constexpr int icon = 24;
    painter.drawPixmap((width() - icon) / 2, (height() - icon) / 2 - 1,
                       MaterialIcons::pixmap(QStringLiteral("help_outline"),
                                             theme.scheme.onSecondaryContainer, icon));
}
