#pragma once

#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>

// The widget drawn at an opacity, as QGraphicsOpacityEffect draws it, but only the part of it
// being painted goes through the offscreen picture: the stock effect renders the whole widget
// every frame, and a long page in a scroll area is mostly out of sight.
class ExposedOpacityEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // `widget` is the one the effect is set on.
    explicit ExposedOpacityEffect(QWidget* widget, QObject* parent = nullptr);

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<QWidget> m_widget;
    double m_opacity = 1.0;
    QPixmap m_picture;
};
