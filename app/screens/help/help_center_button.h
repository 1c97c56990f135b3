#pragma once

#include <QPushButton>

// The round help button that floats 16 pixels from the left and the bottom edge of its host;
// pressing it opens the help centre.
class HelpCenterButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kSize = 48;
    static constexpr int kMargin = 16;

    explicit HelpCenterButton(QWidget* host);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
};
