/*
 * Encodes a text once, in the constructor, with libqrencode and keeps its modules as plain
 * booleans. The widget and toImage() both draw through paintCode(), so they show the same code at
 * their own sizes. A width of 0 marks a text that could not be encoded and leaves a white square.
 */
#include "widgets/qr_code_view.h"

#include <QPainter>

#include <cmath>

#include <qrencode.h>

QrCodeView::QrCodeView(const QString& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("qrCodeView"));
    setFixedSize(kSide, kSide);
    const QByteArray bytes = data.toUtf8();
    // Version 0 lets the encoder pick the smallest version; bytes keep any text exact.
    QRcode* code = QRcode_encodeData(static_cast<int>(bytes.size()),
                                     reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                                     QR_ECLEVEL_L);
    // Null on failure, as for a text too long for any version; the members then keep their zeros.
    if (code) {
        m_width = code->width;
        m_version = code->version;
        m_modules.resize(m_width * m_width);
        for (int i = 0; i < m_width * m_width; ++i) {
            // Only the lowest bit holds the module's colour; the others must be masked off.
            m_modules[i] = (code->data[i] & 1) != 0;
        }
        QRcode_free(code);
    }
}

void QrCodeView::paintCode(QPainter& painter, int side) const
{
    painter.fillRect(QRect(0, 0, side, side), Qt::white);
    if (m_width == 0) {
        return;
    }
    const double margin = kMargin * side / double(kSide);
    const double cell = (side - 2 * margin) / m_width;
    // Module edges on whole pixels, so that every module is a sharp square.
    const auto edge = [&](int i) { return static_cast<int>(std::lround(margin + i * cell)); };
    for (int y = 0; y < m_width; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (isDark(x, y)) {
                // A QRect built from two points includes both, hence the -1: the first module
                // covers pixels 10 to 19 and the next starts at 20.
                painter.fillRect(
                    QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)),
                    Qt::black);
            }
        }
    }
}

QImage QrCodeView::toImage(int side) const
{
    // The pixels start uninitialised; paintCode() covers them all with white first.
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    paintCode(painter, side);
    return image;
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCode(painter, kSide);
}
