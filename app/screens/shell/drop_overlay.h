#pragma once

#include <QWidget>

// The drop hint: the primary colour at 8 % over the area and a bordered card in its centre.
class DropOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DropOverlay(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
