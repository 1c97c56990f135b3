#include "widgets/still_shadow_effect.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

StillShadowEffect::StillShadowEffect(QWidget* widget, QObject* parent)
    : QGraphicsDropShadowEffect(parent), m_widget(widget)
{
    if (m_widget) {
        watch(m_widget);
    }
    connect(this, &QGraphicsDropShadowEffect::colorChanged, this, [this] { invalidate(); });
    connect(this, &QGraphicsDropShadowEffect::offsetChanged, this, [this] { invalidate(); });
    connect(this, &QGraphicsDropShadowEffect::blurRadiusChanged, this, [this] { invalidate(); });
}

void StillShadowEffect::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

bool StillShadowEffect::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            watch(child);
        }
        invalidate();
        break;
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LanguageChange:
        invalidate();
        break;
    default:
        break;
    }
    return QGraphicsDropShadowEffect::eventFilter(watched, event);
}

void StillShadowEffect::draw(QPainter* painter)
{
    const QTransform world = painter->worldTransform();
    const bool wholeShift = world.type() <= QTransform::TxTranslate &&
                            world.dx() == std::round(world.dx()) &&
                            world.dy() == std::round(world.dy());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const bool noShadow = blurRadius() <= 0 && offset().isNull();
    if (!m_widget || !wholeShift || ratio != 1.0 || noShadow) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    // Where the stock effect draws: the widget's rectangle on the device, grown by the shadow.
    const QRect area = boundingRectFor(world.mapRect(QRectF(m_widget->rect()))).toAlignedRect();
    if (area.isEmpty()) {
        return;
    }
    if (m_picture.size() != area.size()) {
        m_picture = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        QPainter into(&m_picture);
        // The stock drawing places itself on the device with no world transform; the window
        // brings that place to the picture's corner.
        into.setWindow(area);
        into.setViewport(QRect(QPoint(0, 0), area.size()));
        QGraphicsDropShadowEffect::draw(&into);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(area.topLeft(), m_picture);
    painter->restore();
}
