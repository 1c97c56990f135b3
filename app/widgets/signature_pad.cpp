/*
 * Collects mouse drags as lists of points and draws them as line segments, with one painting
 * routine for both the screen and the exported PNG, so the two match. A left press opens a stroke,
 * and moves with the button held add points to the last stroke. Each change to the strokes emits
 * strokesChanged() and schedules a repaint.
 */
#include "widgets/signature_pad.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

SignaturePad::SignaturePad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signaturePad"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt no longer clears the background before painting, so paintEvent() has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void SignaturePad::paintStrokes(QPainter& painter) const
{
    QPen pen(Qt::black, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    for (const Stroke& stroke : m_strokes) {
        // Segment i joins points i - 1 and i: three points give two lines.
        for (qsizetype i = 1; i < stroke.size(); ++i) {
            painter.drawLine(stroke[i - 1], stroke[i]);
        }
    }
}

void SignaturePad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintStrokes(painter);
}

void SignaturePad::startStroke(const QPointF& point)
{
    m_dragging = true;
    m_strokes.append(Stroke{point});
    emit strokesChanged();
    update();
}

void SignaturePad::extendStroke(const QPointF& point)
{
    // After clear() in the middle of a drag the button is still down but m_dragging is false, so
    // further moves are dropped until the next press starts a stroke.
    if (!m_dragging || m_strokes.isEmpty()) {
        return;
    }
    m_strokes.last().append(point);
    emit strokesChanged();
    update();
}

void SignaturePad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        startStroke(event->position());
    }
}

void SignaturePad::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        extendStroke(event->position());
    }
}

std::optional<QByteArray> SignaturePad::exportPng() const
{
    if (m_strokes.isEmpty() || !isVisible() || width() <= 0 || height() <= 0) {
        return std::nullopt;
    }
    QImage image(size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintStrokes(painter);
    // The painter lets go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void SignaturePad::clear()
{
    m_strokes.clear();
    m_dragging = false;
    emit strokesChanged();
    update();
}
