#pragma once

#include <QWidget>

class QTimer;

// A turning arc in the primary colour: work is going on.
class BusySpinner : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(int size = 36, QWidget* parent = nullptr);

    // A hidden spinner of `size` named `name` in the middle of `button`, shown while the button's
    // work runs.
    static BusySpinner* over(QWidget* button, int size, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_angle = 0;
};
