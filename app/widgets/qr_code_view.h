#pragma once

#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

// A text as a QR code: black square modules, the smallest version that holds it, error
// correction level L, a quiet margin of 10 inside the 220 × 220 square.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 220;
    static constexpr int kMargin = 10;

    explicit QrCodeView(const QString& data, QWidget* parent = nullptr);

    const QString& data() const { return m_data; }
    // Modules per side; 0 when the text could not be encoded.
    int moduleCount() const { return m_width; }
    int version() const { return m_version; }
    bool isDark(int x, int y) const { return m_modules.value(y * m_width + x); }
    // The code drawn on white at `side` pixels.
    QImage toImage(int side = kSide) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCode(QPainter& painter, int side) const;

    QString m_data;
    int m_width = 0;
    int m_version = 0;
    QVector<bool> m_modules;
};
