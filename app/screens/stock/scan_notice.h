#pragma once

#include <QWidget>

class QVBoxLayout;

// The centre of a scan page on this desktop: a large grey scanner icon over a notice that
// scanning needs a phone's camera. A page may add its own controls under the notice.
class ScanNotice : public QWidget {
    Q_OBJECT
public:
    explicit ScanNotice(const QString& text, QWidget* parent = nullptr);

    // Puts `widget` under the notice, centred.
    void addBelow(QWidget* widget);

private:
    QVBoxLayout* m_column;
};
