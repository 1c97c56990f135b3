#pragma once

#include <QPixmap>
#include <QWidget>

// The dark header card of the dashboard: the brand, the firm's name and three counts over a
// blueprint grid.
class DashboardHero : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGridStep = 18;

    DashboardHero(int personCount, int documentCount, int typeCount, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
};
