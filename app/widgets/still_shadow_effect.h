#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPointer>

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

protected:
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    QPointer<QWidget> m_widget;
    QImage m_picture;
};
