/*
 * Draws an arc whose start angle a timer moves on; the show and hide events start and stop that
 * timer, so a hidden spinner costs no ticks.
 */
#include "widgets/busy_spinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

#include "theme/app_theme.h"

BusySpinner::BusySpinner(int size, QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("busySpinner"));
    setFixedSize(size, size);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 360 / 8 = 45 ticks of 16 ms make a full turn in about 0.72 s.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

BusySpinner* BusySpinner::over(QWidget* button, int size, const QString& name)
{
    // The layout is installed on the button itself, so the button must not have one already.
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new BusySpinner(size, button);
    spinner->setObjectName(name);
    spinner->hide();
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return spinner;
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppTheme::current().scheme.primary, 4.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    // Qt counts sixteenths of a degree counter-clockwise; the negated start makes the arc turn
    // clockwise.
    painter.drawArc(box, -m_angle * 16, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}
