#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWindow;

// Runs a piece of work once, as soon as a window's first frame is on screen: the turn after
// its first exposure has been painted. A window that the desktop keeps covered is never
// exposed, so after `kLatestMs` the work runs all the same. Lives as a child of the window
// and ends itself once the work has run.
class AfterFirstFrame : public QObject {
public:
    static constexpr int kLatestMs = 1000;

    AfterFirstFrame(QWindow* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWindow* m_window;
    std::function<void()> m_work;
};
