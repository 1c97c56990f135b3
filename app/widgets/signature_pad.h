#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>

class QPainter;

// A white surface to sign on with the mouse or a pen. Each drag is a stroke of black lines.
class SignaturePad : public QWidget {
    Q_OBJECT
public:
    using Stroke = QList<QPointF>;

    explicit SignaturePad(QWidget* parent = nullptr);

    const QList<Stroke>& strokes() const { return m_strokes; }
    // The pad as a PNG (white background, one image pixel per logical pixel); none when
    // nothing was drawn or the pad is not on screen.
    std::optional<QByteArray> exportPng() const;
    void clear();

signals:
    void strokesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void paintStrokes(QPainter& painter) const;
    void startStroke(const QPointF& point);
    void extendStroke(const QPointF& point);

    QList<Stroke> m_strokes;
    bool m_dragging = false;
};
