/*
 * Declares a widget that keeps only a size and a painter object, and leaves the drawing and the
 * colour comparison to that object.
 */
#pragma once

#include <QWidget>

#include "theme/orvo_mark_painter.h"

// The small brand mark, `size` × `size`.
class OrvoMark : public QWidget {
    Q_OBJECT
public:
    explicit OrvoMark(double size = 22, QColor color = Qt::white, QWidget* parent = nullptr);

    void setColor(QColor color);
    QColor color() const { return m_painter.color(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_size;
    OrvoMarkPainter m_painter;
};
