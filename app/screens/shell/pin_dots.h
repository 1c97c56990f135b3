#pragma once

#include <QWidget>

// A row of four round marks: the first `filled` ones in the primary colour, the rest outlined.
class PinDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCount = 4;

    explicit PinDots(QWidget* parent = nullptr);

    int filled() const { return m_filled; }
    void setFilled(int filled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_filled = 0;
};
