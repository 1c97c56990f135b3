#pragma once

#include <QByteArray>
#include <QWidget>

class QPushButton;
class SignaturePad;

// "Müşteri İmzası": a pad the customer signs on. "Kaydet" hands the drawing over as a PNG and
// closes the page; without a stroke it asks for one. Leaving by the back arrow gives nothing.
class SignatureCaptureScreen : public QWidget {
    Q_OBJECT
public:
    explicit SignatureCaptureScreen(QWidget* parent = nullptr);

    SignaturePad* pad() const { return m_pad; }

signals:
    // The PNG, just before the page closes.
    void captured(const QByteArray& png);

private:
    void save();

    SignaturePad* m_pad;
    QPushButton* m_save;
    bool m_saving = false;
};
