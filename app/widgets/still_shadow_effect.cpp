#include "widgets/still_shadow_effect.h"

#include <QCache>
#include <QChildEvent>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// The ground alone, as an item, for the stock effect to blur its shadow.
class BackdropItem : public QGraphicsItem {
public:
    BackdropItem(QSize size, StillShadowEffect::Backdrop paint)
        : m_size(size), m_paint(std::move(paint))
    {}
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), QSizeF(m_size)); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        m_paint(*painter, m_size);
    }

private:
    QSize m_size;
    StillShadowEffect::Backdrop m_paint;
};

// A dashboard rebuilt after each change of data made a new card and blurred it again.
QCache<QString, QImage>& backdropPictures()
{
    static QCache<QString, QImage> pictures(8);
    return pictures;
}

}  // namespace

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

void StillShadowEffect::setBackdrop(const QString& key, Backdrop paint)
{
    m_backdropKey = key;
    m_backdrop = std::move(paint);
    invalidate();
}

QImage StillShadowEffect::backdropPicture(const QRect& area, const QPoint& widgetAt) const
{
    const QSize size = m_widget->size();
    const QString key = QStringLiteral("%1/%2x%3/%4/%5,%6/%7/%8,%9")
                            .arg(m_backdropKey)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color().rgba())
                            .arg(offset().x())
                            .arg(offset().y())
                            .arg(blurRadius())
                            .arg(area.x() - widgetAt.x())
                            .arg(area.y() - widgetAt.y());
    if (const QImage* kept = backdropPictures().object(key)) {
        return *kept;
    }
    QGraphicsScene scene;
    auto* item = new BackdropItem(size, m_backdrop);
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(color());
    shadow->setOffset(offset());
    shadow->setBlurRadius(blurRadius());
    item->setGraphicsEffect(shadow);
    scene.addItem(item);
    auto* picture = new QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture->fill(Qt::transparent);
    {
        QPainter into(picture);
        const QRectF source(QPointF(area.topLeft() - widgetAt), QSizeF(area.size()));
        scene.render(&into, QRectF(QPointF(0, 0), QSizeF(area.size())), source);
    }
    const QImage made = *picture;
    backdropPictures().insert(key, picture);
    return made;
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
    if (m_backdrop) {
        // The ground and its shadow from the pictures kept per size; the widget's content over
        // them as it paints itself.
        const QPoint widgetAt = world.map(QPoint(0, 0));
        const QImage picture = backdropPicture(area, widgetAt);
        QPoint contentAt;
        m_drawingBackdrop = true;
        const QPixmap content = sourcePixmap(Qt::DeviceCoordinates, &contentAt, NoPad);
        m_drawingBackdrop = false;
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawImage(area.topLeft(), picture);
        painter->drawPixmap(contentAt, content);
        painter->restore();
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
