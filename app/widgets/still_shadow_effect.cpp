#include "widgets/still_shadow_effect.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QCache>
#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "utils/work_pool.h"

namespace {

// One pass of a running mean of 2 * radius + 1 values along each row of `plane`.
void meanAlongRows(std::vector<float>& plane, int width, int height, int radius,
                   std::vector<float>& row)
{
    if (radius <= 0) {
        return;
    }
    const float share = 1.0f / float(2 * radius + 1);
    row.resize(std::size_t(width));
    for (int y = 0; y < height; ++y) {
        float* values = plane.data() + std::size_t(y) * std::size_t(width);
        double sum = 0;
        for (int x = 0; x <= radius && x < width; ++x) {
            sum += values[x];
        }
        for (int x = 0; x < width; ++x) {
            row[std::size_t(x)] = float(sum) * share;
            const int in = x + radius + 1;
            const int out = x - radius;
            sum += (in < width ? values[in] : 0.0f) - (out >= 0 ? values[out] : 0.0f);
        }
        std::copy(row.begin(), row.end(), values);
    }
}

std::vector<float> transposed(const std::vector<float>& plane, int width, int height)
{
    std::vector<float> turned(plane.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            turned[std::size_t(x) * std::size_t(height) + std::size_t(y)] =
                plane[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        }
    }
    return turned;
}

// Three running means in each direction: a Gaussian blur of deviation `sigma`, close enough.
void blur(std::vector<float>& plane, int width, int height, double sigma)
{
    if (sigma <= 0) {
        return;
    }
    constexpr int kPasses = 3;
    // Widths of the means whose sum of variances is sigma squared.
    const double ideal = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const int lowerPasses = int(std::lround(
        (12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
        (-4.0 * lower - 4.0)));
    std::vector<float> row;
    for (int direction = 0; direction < 2; ++direction) {
        for (int pass = 0; pass < kPasses; ++pass) {
            meanAlongRows(plane, width, height, ((pass < lowerPasses ? lower : upper) - 1) / 2,
                          row);
        }
        plane = transposed(plane, width, height);
        std::swap(width, height);
    }
}

// The stock effect's blur radius reaches about four deviations of a Gaussian.
constexpr double kDeviationsInRadius = 4.0;

struct BackdropOrder {
    QSize size;  // the widget's
    QSize area;  // the picture's: the widget grown by its shadow
    QPoint at;   // the widget's corner in the picture
    QColor color;
    QPoint offset;
    qreal radius = 0;
    StillShadowEffect::Backdrop paint;
};

// On a pool thread: the ground over its shadow. Only images and painters on them: no widget, no
// pixmap, no scene.
QImage drawBackdrop(const BackdropOrder& order)
{
    QImage ground(order.area, QImage::Format_ARGB32_Premultiplied);
    ground.fill(Qt::transparent);
    {
        QPainter painter(&ground);
        painter.translate(order.at);
        order.paint(painter, order.size);
    }
    const int width = order.area.width();
    const int height = order.area.height();
    std::vector<float> shade(std::size_t(width) * std::size_t(height), 0.0f);
    for (int y = 0; y < height; ++y) {
        const int from = y - order.offset.y();
        if (from < 0 || from >= height) {
            continue;
        }
        const auto* line = reinterpret_cast<const QRgb*>(ground.constScanLine(from));
        for (int x = 0; x < width; ++x) {
            const int source = x - order.offset.x();
            if (source >= 0 && source < width) {
                shade[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    float(qAlpha(line[source])) / 255.0f;
            }
        }
    }
    blur(shade, width, height, order.radius / kDeviationsInRadius);
    QImage picture(order.area, QImage::Format_ARGB32_Premultiplied);
    const QRgb color = order.color.rgba();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float cover =
                std::clamp(shade[std::size_t(y) * std::size_t(width) + std::size_t(x)], 0.0f, 1.0f);
            const int alpha = int(std::lround(cover * float(qAlpha(color))));
            line[x] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), alpha));
        }
    }
    QPainter painter(&picture);
    painter.drawImage(0, 0, ground);
    return picture;
}

// A ground being drawn on a pool thread. The drawing uses Qt's painting globals, which go
// with the program: the program waits for it as it quits, and again as the application's
// children go.
class BackdropJob : public QFutureWatcher<QImage> {
public:
    using QFutureWatcher::QFutureWatcher;
    ~BackdropJob() override { waitForFinished(); }
};

// Pictures of grounds with their shadows, for every widget of a key and size, and the ones
// being drawn with the effects that wait for them. The window's thread alone touches these.
struct Backdrops {
    // A dashboard rebuilt after each change of data makes a new card: it finds its picture here.
    QCache<QString, QImage> pictures{8};
    QHash<QString, QList<QPointer<StillShadowEffect>>> waiting;
};

Backdrops& backdrops()
{
    static Backdrops kept;
    return kept;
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

QImage StillShadowEffect::backdropPicture(const QRect& area, const QPoint& widgetAt)
{
    const QSize size = m_widget->size();
    const QPoint at = widgetAt - area.topLeft();
    const QPoint shift = offset().toPoint();
    const QString key = QStringLiteral("%1/%2x%3/%4/%5,%6/%7/%8,%9")
                            .arg(m_backdropKey)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color().rgba())
                            .arg(shift.x())
                            .arg(shift.y())
                            .arg(blurRadius())
                            .arg(at.x())
                            .arg(at.y());
    Backdrops& kept = backdrops();
    if (const QImage* picture = kept.pictures.object(key)) {
        return *picture;
    }
    // Blurring takes longer than a frame: it is done on a pool thread, and the effects that
    // asked for it are drawn again when it is there.
    const auto waiting = kept.waiting.find(key);
    if (waiting != kept.waiting.end()) {
        if (!waiting->contains(this)) {
            waiting->append(this);
        }
        return {};
    }
    kept.waiting.insert(key, {this});
    const BackdropOrder order{size, area.size(), at, color(), shift, blurRadius(), m_backdrop};
    // Watched from the application, not from this effect: another card of the key may be
    // waiting when this one is gone.
    QCoreApplication* application = QCoreApplication::instance();
    auto* watcher = new BackdropJob(application);
    connect(application, &QCoreApplication::aboutToQuit, watcher,
            [watcher] { watcher->waitForFinished(); });
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, key] {
        Backdrops& kept = backdrops();
        const QList<QPointer<StillShadowEffect>> effects = kept.waiting.take(key);
        kept.pictures.insert(key, new QImage(watcher->result()));
        watcher->deleteLater();
        for (const QPointer<StillShadowEffect>& effect : effects) {
            if (effect) {
                effect->update();
            }
        }
    });
    watcher->setFuture(
        QtConcurrent::run(&WorkPool::instance(), [order] { return drawBackdrop(order); }));
    return {};
}

bool StillShadowEffect::backdropWaiting() const
{
    for (const auto& effects : backdrops().waiting) {
        if (effects.contains(this)) {
            return true;
        }
    }
    return false;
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
        if (picture.isNull()) {
            // Until its shadow is made the ground stands alone, for a frame or two.
            painter->translate(widgetAt);
            m_backdrop(*painter, m_widget->size());
            painter->resetTransform();
        } else {
            painter->drawImage(area.topLeft(), picture);
        }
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
