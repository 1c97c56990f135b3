#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPointer>
#include <QSize>

#include <functional>

// QGraphicsDropShadowEffect for a widget whose look stays as built: the widget and its shadow
// are blurred into a picture once per size, not at every paint. Under a fading page the stock
// effect blurred at every frame, on Qt's image threads too. A change of the widget or of a
// child (text, layout, font, palette, style, size, children) makes the picture again; any
// scaled or turned painter gets the stock drawing.
class StillShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    // `widget` is the one the effect is set on.
    explicit StillShadowEffect(QWidget* widget, QObject* parent = nullptr);

    // Drops the picture: the next paint makes it again.
    void invalidate() { m_picture = QImage(); }

    // The part of the widget's look that follows from its size alone (its ground), named
    // `key`: that part and the shadow under it are drawn once per size for every widget of that
    // key, on a pool thread (`paint` runs there: it may touch no widget), and the rest of the
    // widget is painted over them as usual; until the picture is there the ground is drawn
    // without its shadow. While drawsBackdrop() the widget leaves its ground out. The shadow is
    // a Gaussian one of about the stock effect's reach.
    using Backdrop = std::function<void(QPainter&, const QSize&)>;
    void setBackdrop(const QString& key, Backdrop paint);
    bool drawsBackdrop() const { return m_drawingBackdrop; }
    // Its ground's picture is being drawn; the widget is drawn again when it is there.
    bool backdropWaiting() const;

protected:
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    // The kept picture, or a null one while it is being drawn.
    QImage backdropPicture(const QRect& area, const QPoint& widgetAt);

    QPointer<QWidget> m_widget;
    QImage m_picture;
    QString m_backdropKey;
    Backdrop m_backdrop;
    bool m_drawingBackdrop = false;
};
